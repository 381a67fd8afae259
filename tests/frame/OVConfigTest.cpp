/*
 * Checks how OVConfig::Parse treats good and bad settings text. The table-driven cases start from
 * the shipped file, change the JSON tree, turn it back into text and parse that, so each differs
 * from working settings only where intended. A missing or wrongly typed field gives an error and
 * the defaults, while a value out of range or a list too long gives a warning and keeps the rest.
 * Messages name the file and the field but must not reveal a value such as SdkKey.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "frame/OVConfig.h"

namespace {

using Orvane::Playkit::OVConfig;

// If the file cannot be opened the text is empty, and json::parse in the tests that change the
// settings throws on it.
std::string ShippedText() {
    std::ifstream in(std::string(HOLDOUT_ASSETS_DIR) + "/config/OVConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OVConfig, TheShippedSettingsRead) {
    const OVConfig::Loaded loaded = OVConfig::Parse(ShippedText(), "config/OVConfig.json");
    EXPECT_EQ(loaded.error, "");
    EXPECT_TRUE(loaded.warnings.empty());
    EXPECT_FALSE(loaded.config.AndroidInterstitial.empty());
}

struct BrokenCase {
    const char* name;
    const char* field;           // "" to keep it, the field to change otherwise
    nlohmann::json replacement;  // null removes the field
    const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenSettings : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettings, NameTheFileAndTheFieldButNoValue) {
    const BrokenCase& c = GetParam();
    nlohmann::json settings = nlohmann::json::parse(ShippedText());
    // Null is the mark for removal, so a field explicitly set to null cannot be tried through this
    // table.
    if (c.replacement.is_null()) {
        settings.erase(c.field);
    } else {
        settings[c.field] = c.replacement;
    }
    const OVConfig::Loaded loaded = OVConfig::Parse(settings.dump(), "config/OVConfig.json");
    EXPECT_EQ(loaded.error, c.message);
    // One field is sampled for the whole config. Even when SdkKey is the broken field, the valid
    // shipped ABVersion must not slip into the result.
    EXPECT_EQ(loaded.config.ABVersion, OVConfig{}.ABVersion) << "an error keeps the defaults";
}

// 918273645 is a valid number but not a text, and its message must not quote it. int64_t{1} << 40
// is 1099511627776, past the largest 32-bit int, 2147483647; 1e300 is finite as a double but far
// above a float's largest value, about 3.4e38. A list fails for one wrong element, as in {"A", 3}.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenSettings,
    testing::Values(BrokenCase{"Missing", "ABVersion", nullptr, "config/OVConfig.json: field \"ABVersion\" is missing"},
                    BrokenCase{"KeyOfTheWrongType", "SdkKey", 918273645,
                               "config/OVConfig.json: field \"SdkKey\" must be a text"},
                    BrokenCase{"FractionalCount", "ABVersion", 2.5,
                               "config/OVConfig.json: field \"ABVersion\" must be a whole number that fits an int"},
                    BrokenCase{"CountPastAnInt", "ABVersion", int64_t{1} << 40,
                               "config/OVConfig.json: field \"ABVersion\" must be a whole number that fits an int"},
                    BrokenCase{"IntervalPastAFloat", "InterstitialInterval", 1e300,
                               "config/OVConfig.json: field \"InterstitialInterval\" must be a finite number that "
                               "fits a float"},
                    BrokenCase{"SampleNotAText", "ABSamples", nlohmann::json::array({"A", 3}),
                               "config/OVConfig.json: field \"ABSamples\" must be a list of texts"},
                    BrokenCase{"SwitchAsNumber", "Vibration", 1,
                               "config/OVConfig.json: field \"Vibration\" must be true or false"}),
    [](const testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

// A value of the right type outside its range: one warning names the file and the field, the
// built-in value takes its place and every other setting is kept.
struct RangeCase {
    const char* name;
    nlohmann::json patch;  // merged into the shipped settings
    const char* field;     // the field the warning names
    // Widens the field to double, so settings of different numeric types share one comparison with
    // the built-in value.
    std::function<double(const OVConfig&)> read;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class OutOfRange : public testing::TestWithParam<RangeCase> {};

TEST_P(OutOfRange, IsWarnedAndReplacedByTheBuiltInValue) {
    const RangeCase& c = GetParam();
    nlohmann::json settings = nlohmann::json::parse(ShippedText());
    // Merging goes down into nested objects, so {"AdNetwork": {"fillRate": 2}} changes that rate
    // alone and leaves the other AdNetwork fields as shipped; a plain assignment would replace the
    // whole object.
    settings.merge_patch(c.patch);
    const OVConfig::Loaded loaded = OVConfig::Parse(settings.dump(), "config/OVConfig.json");
    EXPECT_EQ(loaded.error, "");
    // One warning is expected even when a patch sets two fields, and the check is fatal because
    // the lines below read warnings[0].
    ASSERT_EQ(loaded.warnings.size(), 1u);
    // rfind from position 0 can match only at the start, so 0 means the warning begins with this
    // text; the closing quote keeps a longer field name from passing.
    EXPECT_EQ(loaded.warnings[0].rfind(std::string("config/OVConfig.json: field \"") + c.field + "\"", 0), 0u)
        << loaded.warnings[0];
    EXPECT_EQ(c.read(loaded.config), c.read(OVConfig{})) << "the built-in value";
    EXPECT_EQ(loaded.config.SdkKey, settings["SdkKey"].get<std::string>()) << "the other settings are kept";
    EXPECT_EQ(loaded.warnings[0].find(loaded.config.SdkKey), std::string::npos) << "no secret in the warning";
}

// The return type is spelled out because the lambda would otherwise deduce a plain
// AdNetworkSettings and copy it on each read.
const auto kAds = [](const OVConfig& c) -> const AdNetworkSettings& { return c.AdNetwork; };

// The nested pair lists become JSON objects. fillRate is tried on both sides of its range, with 2
// and -1, and zero is refused for bannerRefreshSeconds and loadSecondsMin. LoadMinAboveMax is a
// conflict between two fields, 5 against 4: the single warning names loadSecondsMin, and that
// field goes back to its built-in value.
INSTANTIATE_TEST_SUITE_P(Fields, OutOfRange,
                         testing::Values(RangeCase{"FillRateAboveOne",
                                                   {{"AdNetwork", {{"fillRate", 2}}}},
                                                   "AdNetwork.fillRate",
                                                   [](const OVConfig& c) { return kAds(c).fillRate; }},
                                         RangeCase{"FillRateBelowZero",
                                                   {{"AdNetwork", {{"fillRate", -1}}}},
                                                   "AdNetwork.fillRate",
                                                   [](const OVConfig& c) { return kAds(c).fillRate; }},
                                         RangeCase{"ClickRateAboveOne",
                                                   {{"AdNetwork", {{"clickRate", 5}}}},
                                                   "AdNetwork.clickRate",
                                                   [](const OVConfig& c) { return kAds(c).clickRate; }},
                                         RangeCase{"BannerRefreshEveryFrame",
                                                   {{"AdNetwork", {{"bannerRefreshSeconds", 0}}}},
                                                   "AdNetwork.bannerRefreshSeconds",
                                                   [](const OVConfig& c) { return kAds(c).bannerRefreshSeconds; }},
                                         RangeCase{"LoadMinAboveMax",
                                                   {{"AdNetwork", {{"loadSecondsMin", 5}, {"loadSecondsMax", 4}}}},
                                                   "AdNetwork.loadSecondsMin",
                                                   [](const OVConfig& c) { return kAds(c).loadSecondsMin; }},
                                         RangeCase{"NoLoadTime",
                                                   {{"AdNetwork", {{"loadSecondsMin", 0}}}},
                                                   "AdNetwork.loadSecondsMin",
                                                   [](const OVConfig& c) { return kAds(c).loadSecondsMin; }},
                                         RangeCase{"SkipAfterTheEnd",
                                                   {{"AdNetwork", {{"interstitialSkipSeconds", 7}}}},
                                                   "AdNetwork.interstitialSkipSeconds",
                                                   [](const OVConfig& c) { return kAds(c).interstitialSkipSeconds; }},
                                         RangeCase{"NegativeRevenue",
                                                   {{"AdNetwork", {{"bannerRevenueMedian", -0.1}}}},
                                                   "AdNetwork.bannerRevenueMedian",
                                                   [](const OVConfig& c) { return kAds(c).bannerRevenueMedian; }},
                                         RangeCase{"NegativeInterval",
                                                   {{"InterstitialInterval", -30}},
                                                   "InterstitialInterval",
                                                   [](const OVConfig& c) { return c.InterstitialInterval; }},
                                         RangeCase{"UnknownLogs",
                                                   {{"activeLogs", 64}},
                                                   "activeLogs",
                                                   [](const OVConfig& c) { return c.activeLogs; }}),
                         [](const testing::TestParamInfo<RangeCase>& param) { return param.param.name; });

TEST(OVConfig, ListsPastTheirLimitKeepTheirFirstEntries) {
    nlohmann::json settings = nlohmann::json::parse(ShippedText());
    settings["Privacies"] = nlohmann::json::array();
    for (int i = 0; i < 50'000; ++i)
        settings["Privacies"].push_back({{"label", "P" + std::to_string(i)}, {"link", "https://example.com/p"}});
    // The parenthesised constructor gives kMaxSamples + 1 copies of Group, one past the limit, so
    // an off-by-one in the cut would show. The 50,000 partners above go far beyond theirs.
    settings["ABSamples"] = std::vector<std::string>(OVConfig::kMaxSamples + 1, "Group");
    const OVConfig::Loaded loaded = OVConfig::Parse(settings.dump(), "config/OVConfig.json");
    // One warning for each list, however many entries were cut.
    EXPECT_EQ(loaded.warnings.size(), 2u);
    ASSERT_EQ(loaded.config.Privacies.size(), OVConfig::kMaxPrivacies);
    // The labels carry their index, so P0 at the front shows that the list was cut at its end.
    EXPECT_EQ(loaded.config.Privacies[0].label, "P0");
    EXPECT_EQ(loaded.config.ABSamples.size(), OVConfig::kMaxSamples);
}

TEST(OVConfig, TextThatIsNotOneObjectIsAnError) {
    EXPECT_EQ(OVConfig::Parse("[1, 2]", "c.json").error, "c.json: the settings must be one JSON object");
    // The text breaks off after the comma. A JSON parser's own error can quote the last input it
    // read, so the message must be free of the key's value.
    const std::string error = OVConfig::Parse("{\"SdkKey\": \"secret-key\",", "c.json").error;
    EXPECT_EQ(error.rfind("c.json:", 0), 0u) << error;
    EXPECT_EQ(error.find("secret-key"), std::string::npos) << error;
}

}  // namespace
