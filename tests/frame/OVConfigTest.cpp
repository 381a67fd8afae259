/*
 * Parses the shipped settings, then copies of them with one field broken, and checks the error
 * text that comes back. Parse reports a problem in its result's error field, which is empty on
 * success. Messages name the file and, where one is at fault, the field, but do not repeat a
 * value, since the settings hold keys.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "frame/OVConfig.h"

namespace {

using Orvane::Playkit::OVConfig;

std::string ShippedText() {
    std::ifstream in(std::string(HOLDOUT_ASSETS_DIR) + "/config/OVConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OVConfig, TheShippedSettingsRead) {
    const OVConfig::Loaded loaded = OVConfig::Parse(ShippedText(), "config/OVConfig.json");
    EXPECT_EQ(loaded.error, "");
    EXPECT_FALSE(loaded.config.AndroidInterstitial.empty());
}

struct BrokenCase {
    const char* name;
    const char* field;           // "" to keep it, the field to change otherwise
    nlohmann::json replacement;  // null removes the field
    const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Each case changes one field of the shipped settings, so the rest of the input stays valid and
// the message can only concern that field.
class BrokenSettings : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettings, NameTheFileAndTheFieldButNoValue) {
    const BrokenCase& c = GetParam();
    nlohmann::json settings = nlohmann::json::parse(ShippedText());
    // A JSON null stands for removal, so these cases cannot test a field whose value is null. The
    // "Missing" case passes nullptr, which converts to it.
    if (c.replacement.is_null()) {
        settings.erase(c.field);
    } else {
        settings[c.field] = c.replacement;
    }
    const OVConfig::Loaded loaded = OVConfig::Parse(settings.dump(), "config/OVConfig.json");
    EXPECT_EQ(loaded.error, c.message);
    // Holds also for the cases that break another field: ABVersion is then valid in the input, yet
    // it is not taken over.
    EXPECT_EQ(loaded.config.ABVersion, OVConfig{}.ABVersion) << "an error keeps the defaults";
}

// The numeric cases sit past what the type can hold or express: 2.5 is no whole number, 1 << 40 is
// 1099511627776 and exceeds a 32-bit int, and 1e300 exceeds a float's largest value of about
// 3.4e38. The 1 for a switch shows that numbers are not read as booleans.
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

TEST(OVConfig, TextThatIsNotOneObjectIsAnError) {
    EXPECT_EQ(OVConfig::Parse("[1, 2]", "c.json").error, "c.json: the settings must be one JSON object");
    // The object is cut off after its first field, so the parser stops with the key's value just
    // behind it. A parser message passed on as it is could quote that value.
    const std::string error = OVConfig::Parse("{\"SdkKey\": \"secret-key\",", "c.json").error;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("c.json:", 0), 0u) << error;
    EXPECT_EQ(error.find("secret-key"), std::string::npos) << error;
}

}  // namespace
