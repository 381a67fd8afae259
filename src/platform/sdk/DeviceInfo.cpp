/*
 * Gathers what the app knows of its device and build. The device id is read from its file and
 * checked, and a missing or malformed one is replaced by fresh random digits, written out before
 * the id is returned. The version is one string for the whole process, while the language is
 * worked out from the environment at every call.
 */
#include "platform/sdk/DeviceInfo.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <cstdlib>
#include <random>

#include "platform/sdk/DataFile.h"

namespace {

std::string appVersion = "0.0.0";

std::string NewDeviceId() {
    // The device id must differ between devices, not repeat per seed: it comes from the system's
    // entropy, never from the game's seeded generator.
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[entropy() % 16];
    return id;
}

bool IsDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::string DeviceInfo::DeviceId(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return NewDeviceId();
    const std::filesystem::path file = dataDir / kDeviceIdFile;
    std::string stored;
    if (DataFile::Read(file, stored)) stored = stored.substr(0, stored.find('\n'));
    // Anything but exactly 32 hex digits, in either case, leads to a new id; an empty string, as a
    // missing file leaves it, does so without the warning.
    if (IsDeviceId(stored)) return stored;
    if (!stored.empty()) spdlog::warn("{} holds no device id; making a new one", file.string());
    const std::string id = NewDeviceId();
    DataFile::WriteAtomically(file, id + "\n");
    return id;
}

const std::string& DeviceInfo::AppVersion() { return appVersion; }

void DeviceInfo::SetAppVersion(std::string version) { appVersion = std::move(version); }

bool DeviceInfo::IsDevelopmentBuild() {
#ifdef HOLDOUT_STORE_BUILD
    return false;
#else
    return true;
#endif
}

std::string DeviceInfo::SystemLanguage() {
    // The same precedence as the C library: LC_ALL, then LC_MESSAGES, then LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string language;
        for (const char* c = value; std::isalpha(static_cast<unsigned char>(*c)); ++c) {
            language += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        // The first variable with a value decides even when it names no language: LC_ALL=C.UTF-8
        // gives "c" and so "", and LANG is not looked at.
        if (language == "c" || language == "posix") return "";
        return language;
    }
    return "";
}
