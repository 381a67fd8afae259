#pragma once

#include <filesystem>
#include <string>

/// Facts about this device and this build of the app.
class DeviceInfo {
public:
    static constexpr const char* kDeviceIdFile = "device-id";

    /// The device's identifier: 32 hex digits made once and kept in "device-id" of `dataDir`, so
    /// every later run reads the same. With no data directory a fresh one is made per call.
    static std::string DeviceId(const std::filesystem::path& dataDir);
    /// The app's version as the build gives it ("0.1.0"); "0.0.0" until the app sets it.
    static const std::string& AppVersion();
    static void SetAppVersion(std::string version);
    /// True unless this is a store build (configured with HOLDOUT_STORE_BUILD).
    static bool IsDevelopmentBuild();
    /// The system's language as its POSIX locale names it ("fr_FR.UTF-8" gives "fr"); "" when the
    /// locale names none ("C", "POSIX" or unset).
    static std::string SystemLanguage();
};
