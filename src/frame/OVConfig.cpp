#include "frame/OVConfig.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/resources/Json.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/DeviceInfo.h"

namespace Orvane::Playkit {

namespace {

// Reads each field in turn and keeps the first problem; the messages name fields, never values.
class FieldReader {
public:
    FieldReader(const nlohmann::json& object, std::string_view fileName) : object_(object), file_(fileName) {}

    void Bool(const char* name, bool& out) {
        Read(
            name, "true or false", [](const nlohmann::json& v) { return v.is_boolean(); }, out);
    }
    void Int(const char* name, int& out) {
        Read(
            name, "a whole number", [](const nlohmann::json& v) { return v.is_number_integer(); }, out);
    }
    void Float(const char* name, float& out) {
        Read(
            name, "a number", [](const nlohmann::json& v) { return v.is_number(); }, out);
    }
    void Text(const char* name, std::string& out) {
        Read(
            name, "a text", [](const nlohmann::json& v) { return v.is_string(); }, out);
    }
    void Texts(const char* name, std::vector<std::string>& out) {
        const auto isTexts = [](const nlohmann::json& v) {
            if (!v.is_array()) return false;
            for (const auto& entry : v) {
                if (!entry.is_string()) return false;
            }
            return true;
        };
        Read(name, "a list of texts", isTexts, out);
    }

    const std::string& error() const { return error_; }

private:
    template <class Check, class T>
    void Read(const char* name, const char* kind, Check check, T& out) {
        if (!error_.empty()) return;
        const auto it = object_.find(name);
        if (it == object_.end()) {
            error_ = fmt::format("{}: field \"{}\" is missing", file_, name);
        } else if (!check(*it)) {
            error_ = fmt::format("{}: field \"{}\" must be {}", file_, name, kind);
        } else {
            out = it->template get<T>();
        }
    }

    const nlohmann::json& object_;
    std::string_view file_;
    std::string error_;
};

}  // namespace

OVConfig::Loaded OVConfig::Parse(std::string_view text, std::string_view fileName) {
    Loaded loaded;
    const Json::Result json = Json::Parse(text, fileName);
    if (!json) {
        loaded.error = json.error;
        return loaded;
    }
    if (!json.value.is_object()) {
        loaded.error = fmt::format("{}: the settings must be one JSON object", fileName);
        return loaded;
    }
    OVConfig read;
    FieldReader field(json.value, fileName);
    field.Bool("Vibration", read.Vibration);
    field.Bool("SoundEffect", read.SoundEffect);
    field.Bool("SoundMusic", read.SoundMusic);
    field.Int("ABVersion", read.ABVersion);
    field.Text("ABForcedSample", read.ABForcedSample);
    field.Texts("ABSamples", read.ABSamples);
    field.Bool("ABDebugLog", read.ABDebugLog);
    field.Bool("BannerDisplayOnInit", read.BannerDisplayOnInit);
    field.Float("InterstitialInterval", read.InterstitialInterval);
    field.Int("activeLogs", read.activeLogs);
    field.Text("AndroidInterstitial", read.AndroidInterstitial);
    field.Text("AndroidRewarded", read.AndroidRewarded);
    field.Text("AndroidBanner", read.AndroidBanner);
    field.Text("SdkKey", read.SdkKey);
    field.Text("PrivacyPolicyUrl", read.PrivacyPolicyUrl);
    field.Bool("Attribution", read.Attribution);
    field.Text("gameOvId", read.gameOvId);
    loaded.error = field.error();
    if (loaded.error.empty()) loaded.config = std::move(read);
    return loaded;
}

OVConfig OVConfig::Load() {
    const std::string fileName = std::string(kPath) + ".json";
    const auto asset = Resources::LoadText(kPath);
    Loaded loaded = asset ? Parse(asset->text, fileName)
                          : Loaded{{}, fmt::format("{}: the app's settings file is missing", fileName)};
    if (!loaded.error.empty()) spdlog::error("[Playkit][CONFIG] {}; using the built-in settings", loaded.error);
    return std::move(loaded.config);
}

std::string OVConfig::deviceKey() {
    return DeviceInfo::DeviceId(Engine::HasCurrent() ? Engine::Current().config().dataDir : std::filesystem::path());
}

void OVConfig::LogWarning(std::string_view message) { spdlog::warn("[Playkit][CONFIG]{}", message); }

}  // namespace Orvane::Playkit
