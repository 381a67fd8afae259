/*
 * Turns the app's JSON settings file into an OVConfig, treating two kinds of trouble differently.
 * FieldReader copies the fields first, and a missing required field or a wrong type is an error
 * that rejects the entire file, leaving the built-in settings. RangeChecker then runs on settings
 * that were read without error, where a bad value costs only a warning and is replaced or trimmed.
 * Parse reports both kinds to its caller without logging them; Load fetches the text, calls Parse
 * and writes the log lines.
 */
#include "frame/OVConfig.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/resources/Json.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/DeviceInfo.h"

namespace Orvane::Playkit {

namespace {

// Numbers must fit what they are read into: a larger one would be cut down, or become infinite,
// without a word.
bool FitsInt(const nlohmann::json& v) {
    // Unsigned values are compared as uint64_t first, since one above the int64_t maximum would
    // turn negative in the signed read below. For example, 3000000000 is above 2147483647 and is
    // refused here.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    // A number written as 5.0 is held as floating point, so it is refused although its value is
    // whole.
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

bool FitsFloat(const nlohmann::json& v) {
    // The comparison is made in double, before any narrowing: 1e39 is above the float maximum of
    // about 3.4e38 and is refused instead of becoming infinite.
    return v.is_number() && std::abs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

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
            name, "a whole number that fits an int", [](const nlohmann::json& v) { return FitsInt(v); }, out);
    }
    void Float(const char* name, float& out) {
        Read(
            name, "a finite number that fits a float", [](const nlohmann::json& v) { return FitsFloat(v); }, out);
    }
    void Text(const char* name, std::string& out) {
        Read(
            name, "a text", [](const nlohmann::json& v) { return v.is_string(); }, out);
    }
    void Texts(const char* name, std::vector<std::string>& out) {
        const auto isTexts = [](const nlohmann::json& v) {
            // An empty array passes, so a list may be given with no entries.
            if (!v.is_array()) return false;
            for (const auto& entry : v) {
                if (!entry.is_string()) return false;
            }
            return true;
        };
        Read(name, "a list of texts", isTexts, out);
    }

    const std::string& error() const { return error_; }

    // An optional object whose every field is optional: the simulated network's settings.
    void AdNetwork(const char* name, AdNetworkSettings& out) {
        const auto it = object_.find(name);
        // When the block is absent, out keeps the values it came with, which in Parse are the
        // built-in ones.
        if (!error_.empty() || it == object_.end()) return;
        if (!it->is_object()) {
            error_ = fmt::format("{}: field \"{}\" must be an object", file_, name);
            return;
        }
        // Handles one optional number of the block. It shares error_ with the other readers, so
        // after the first problem the remaining calls change nothing and the first message
        // survives.
        const auto number = [&](const char* field, double& value) {
            const auto f = it->find(field);
            if (!error_.empty() || f == it->end()) return;
            // Whole numbers are accepted as well as fractions; only the type and finiteness are
            // settled here, and the ranges wait for CheckRanges.
            if (!f->is_number() || !std::isfinite(f->get<double>())) {
                error_ = fmt::format("{}: field \"{}.{}\" must be a finite number", file_, name, field);
            } else {
                value = f->get<double>();
            }
        };
        number("initSeconds", out.initSeconds);
        number("fillRate", out.fillRate);
        number("loadSecondsMin", out.loadSecondsMin);
        number("loadSecondsMax", out.loadSecondsMax);
        number("displayFailRate", out.displayFailRate);
        number("interstitialSeconds", out.interstitialSeconds);
        number("interstitialSkipSeconds", out.interstitialSkipSeconds);
        number("rewardedSeconds", out.rewardedSeconds);
        number("bannerRefreshSeconds", out.bannerRefreshSeconds);
        number("clickRate", out.clickRate);
        number("interstitialRevenueMedian", out.interstitialRevenueMedian);
        number("rewardedRevenueMedian", out.rewardedRevenueMedian);
        number("bannerRevenueMedian", out.bannerRevenueMedian);
        number("revenueSpread", out.revenueSpread);
        if (const auto f = it->find("countryCode"); error_.empty() && f != it->end()) {
            if (f->is_string())
                out.countryCode = f->get<std::string>();
            else
                error_ = fmt::format("{}: field \"{}.countryCode\" must be a text", file_, name);
        }
        if (const auto f = it->find("consentApplies"); error_.empty() && f != it->end()) {
            if (f->is_boolean())
                out.consentApplies = f->get<bool>();
            else
                error_ = fmt::format("{}: field \"{}.consentApplies\" must be true or false", file_, name);
        }
    }

    // An optional list of partners, each with a label, a link and an optional display flag.
    void Privacies(const char* name, std::vector<Privacy>& out) {
        const auto it = object_.find(name);
        if (!error_.empty() || it == object_.end()) return;
        // The order of the tests matters: contains must come before the [] access, which on a
        // const object requires the key to exist. Checking the type of "display" here also keeps
        // p.value below from throwing on a mismatch.
        const auto isPartner = [](const nlohmann::json& p) {
            return p.is_object() && p.contains("label") && p["label"].is_string() && p.contains("link") &&
                   p["link"].is_string() && (!p.contains("display") || p["display"].is_boolean());
        };
        // One bad entry refuses the entire list, so a partner is not dropped without a message.
        if (!it->is_array() || !std::all_of(it->begin(), it->end(), isPartner)) {
            // The doubled braces are the format library's escape for literal ones.
            error_ =
                fmt::format("{}: field \"{}\" must be a list of {{\"label\", \"link\", \"display\"}}", file_, name);
            return;
        }
        // A list in the file replaces the built-in one and is not added to it, so an empty list
        // leaves no partners.
        out.clear();
        for (const auto& p : *it)
            out.push_back({p["label"].get<std::string>(), p["link"].get<std::string>(), p.value("display", true)});
    }

private:
    // The shared path of the required fields. It does nothing once an error is held, treats
    // absence as an error, and writes out only after the check has passed, so the typed get cannot
    // meet a wrong type.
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

    // Both this reference and the view below borrow from the caller, so the JSON value and the
    // file name must outlive the reader.
    const nlohmann::json& object_;
    std::string_view file_;
    std::string error_;
};

// The ranges of the values a deployment sets. A value outside its range is named in a warning and
// the built-in one is used: a fill rate of 2 or a banner that refreshes every frame would play a
// different game from the one the settings describe.
class RangeChecker {
public:
    RangeChecker(std::string_view fileName, std::vector<std::string>& warnings)
        : file_(fileName), warnings_(warnings) {}

    // Both bounds are inclusive: a fill rate of exactly 1 passes, while 1.5 is reported and
    // replaced by builtIn. All three limits share the type of the value, which is why callers cast
    // or write 0.0f for a float field.
    template <class T>
    void Check(const char* field, T& value, T low, T high, T builtIn) {
        if (value >= low && value <= high) return;
        Warn(field, fmt::format("must be from {} to {}", low, high));
        value = builtIn;
    }
    // Entries are cut from the end, so the order in the file decides which ones stay.
    template <class T>
    void Limit(const char* field, std::vector<T>& list, size_t most) {
        if (list.size() <= most) return;
        Warn(field, fmt::format("holds more than {} entries; the first {} are used", most, most));
        list.resize(most);
    }
    void Warn(const char* field, const std::string& problem) {
        warnings_.push_back(fmt::format("{}: field \"{}\" {}", file_, field, problem));
    }

private:
    std::string_view file_;
    std::vector<std::string>& warnings_;
};

// A day, in seconds: the longest wait any of these settings describes.
constexpr double kDay = 86400.0;
// Real networks refresh a banner every 10 s at the most often; faster would only fill the session.
constexpr double kFastestBannerRefresh = 10.0;
// The shortest load, ad or delay the network can play: one frame.
constexpr double kOneFrame = 1.0 / 60.0;
// A median revenue of a dollar an impression is far beyond any network.
constexpr double kMaxRevenueMedian = 1.0;
// Log-normal spread: e^(3 sigma) at 5 is already three million times the median.
constexpr double kMaxRevenueSpread = 5.0;

void CheckRanges(OVConfig& config, std::string_view fileName, std::vector<std::string>& warnings) {
    RangeChecker range(fileName, warnings);
    // A default-constructed OVConfig supplies the fallbacks, so the built-in values are defined in
    // one place and a changed default is picked up here.
    const OVConfig builtIn;
    // The upper bound is the int maximum, so only a negative version can fail.
    range.Check("ABVersion", config.ABVersion, 0, std::numeric_limits<int>::max(), builtIn.ABVersion);
    range.Check("InterstitialInterval", config.InterstitialInterval, 0.0f, static_cast<float>(kDay),
                builtIn.InterstitialInterval);
    // The upper bound is all the log flags joined, the largest number that any combination of them
    // can form.
    range.Check("activeLogs", config.activeLogs, 0, PKResourceLoad | PKRequests | MediationSdk, builtIn.activeLogs);
    range.Limit("ABSamples", config.ABSamples, OVConfig::kMaxSamples);
    range.Limit("Privacies", config.Privacies, OVConfig::kMaxPrivacies);

    AdNetworkSettings& ads = config.AdNetwork;
    const AdNetworkSettings ad;
    range.Check("AdNetwork.initSeconds", ads.initSeconds, 0.0, kDay, ad.initSeconds);
    range.Check("AdNetwork.fillRate", ads.fillRate, 0.0, 1.0, ad.fillRate);
    range.Check("AdNetwork.loadSecondsMin", ads.loadSecondsMin, kOneFrame, kDay, ad.loadSecondsMin);
    range.Check("AdNetwork.loadSecondsMax", ads.loadSecondsMax, kOneFrame, kDay, ad.loadSecondsMax);
    // Runs after both ends have passed their own checks, because a replaced value can also cross
    // the other end. With a minimum of 5 and a maximum of 2, each is in range alone, yet the pair
    // is not usable. Both are reset, since resetting one could leave it still crossing the other.
    if (ads.loadSecondsMin > ads.loadSecondsMax) {
        range.Warn("AdNetwork.loadSecondsMin", "must not pass loadSecondsMax; both built-in values are used");
        ads.loadSecondsMin = ad.loadSecondsMin;
        ads.loadSecondsMax = ad.loadSecondsMax;
    }
    range.Check("AdNetwork.displayFailRate", ads.displayFailRate, 0.0, 1.0, ad.displayFailRate);
    range.Check("AdNetwork.interstitialSeconds", ads.interstitialSeconds, kOneFrame, kDay, ad.interstitialSeconds);
    // The upper bound is the ad's own length, so interstitialSeconds must be checked first. For a
    // 3-second ad, a skip time of 5 fails; the fallback is capped by min as well, so it cannot
    // pass 3 even if the built-in skip time is longer.
    range.Check("AdNetwork.interstitialSkipSeconds", ads.interstitialSkipSeconds, 0.0, ads.interstitialSeconds,
                std::min(ad.interstitialSkipSeconds, ads.interstitialSeconds));
    range.Check("AdNetwork.rewardedSeconds", ads.rewardedSeconds, kOneFrame, kDay, ad.rewardedSeconds);
    range.Check("AdNetwork.bannerRefreshSeconds", ads.bannerRefreshSeconds, kFastestBannerRefresh, kDay,
                ad.bannerRefreshSeconds);
    range.Check("AdNetwork.clickRate", ads.clickRate, 0.0, 1.0, ad.clickRate);
    // Each tuple carries a pointer to its median, so Check writes a replacement into the config
    // itself and not into the tuple's copy.
    for (const auto& [field, median, builtInMedian] :
         {std::tuple{"AdNetwork.interstitialRevenueMedian", &ads.interstitialRevenueMedian,
                     ad.interstitialRevenueMedian},
          std::tuple{"AdNetwork.rewardedRevenueMedian", &ads.rewardedRevenueMedian, ad.rewardedRevenueMedian},
          std::tuple{"AdNetwork.bannerRevenueMedian", &ads.bannerRevenueMedian, ad.bannerRevenueMedian}})
        range.Check(field, *median, 0.0, kMaxRevenueMedian, builtInMedian);
    range.Check("AdNetwork.revenueSpread", ads.revenueSpread, 0.0, kMaxRevenueSpread, ad.revenueSpread);
}

}  // namespace

// Fields are read into a separate object and moved into the result only at the end. On any error
// the returned config is therefore the untouched default, never a mix of file values and built-in
// ones.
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
    // The reader refers to json.value, so json has to stay alive until the last field is read.
    // Keys that none of the calls below name are ignored.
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
    field.AdNetwork("AdNetwork", read.AdNetwork);
    field.Privacies("Privacies", read.Privacies);
    // One look after the last field is enough: the first problem blocks the later reads and stays
    // in error_.
    loaded.error = field.error();
    if (!loaded.error.empty()) return loaded;
    // Ranges are checked only on a complete read, so an error and range warnings do not come back
    // together.
    CheckRanges(read, fileName, loaded.warnings);
    loaded.config = std::move(read);
    return loaded;
}

OVConfig OVConfig::Load() {
    const std::string fileName = std::string(kPath) + ".json";
    const auto asset = Resources::LoadText(kPath);
    // A missing file is given the same shape as a failed parse, a default config with an error, so
    // the logging and return below serve both cases.
    Loaded loaded = asset ? Parse(asset->text, fileName)
                          : Loaded{{}, fmt::format("{}: the app's settings file is missing", fileName), {}};
    if (!loaded.error.empty()) spdlog::error("[Playkit][CONFIG] {}; using the built-in settings", loaded.error);
    for (const std::string& warning : loaded.warnings) spdlog::warn("[Playkit][CONFIG] {}", warning);
    // The explicit move is needed because a member of a local is not moved on return by itself;
    // without it the settings would be copied.
    return std::move(loaded.config);
}

std::string OVConfig::deviceKey() {
    // Engine::Current() is asked only when an engine exists; otherwise the device id is requested
    // with an empty path.
    return DeviceInfo::DeviceId(Engine::HasCurrent() ? Engine::Current().config().dataDir : std::filesystem::path());
}

void OVConfig::LogWarning(std::string_view message) { spdlog::warn("[Playkit][CONFIG]{}", message); }

}  // namespace Orvane::Playkit
