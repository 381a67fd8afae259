// The language service on small fixture tables, and the shipped tables.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "frame/I18nElement.h"
#include "frame/I18nManager.h"
#include "frame/OVDataManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/LogCapture.h"
#include "platform/prefs/support/TempDir.h"
#include "platform/ui/Text.h"

namespace {

using Orvane::Playkit::I18nElement;
using Orvane::Playkit::I18nManager;
using Orvane::Playkit::OVDataManager;

struct SystemCase {
    const char* system;
    const char* code;
};

void PrintTo(const SystemCase& c, std::ostream* os) { *os << '"' << c.system << '"'; }

class SystemLanguageCode : public testing::TestWithParam<SystemCase> {};

TEST_P(SystemLanguageCode, MapsToTheTablesCode) {
    EXPECT_EQ(I18nManager::CodeOfSystemLanguage(GetParam().system), GetParam().code);
}

// Several system languages borrow a table: uk reads RU and ca reads ES. nb and he map to the codes
// NO and IW, an upper-case DE is accepted, and an unknown or empty name falls back to EN.
INSTANTIATE_TEST_SUITE_P(Languages, SystemLanguageCode,
                         testing::Values(SystemCase{"uk", "RU"}, SystemCase{"fr", "FR"}, SystemCase{"ca", "ES"},
                                         SystemCase{"nb", "NO"}, SystemCase{"he", "IW"}, SystemCase{"DE", "DE"},
                                         SystemCase{"xx", "EN"}, SystemCase{"", "EN"}),
                         [](const testing::TestParamInfo<SystemCase>& param) {
                             return std::string(param.param.system).empty() ? std::string("Unnamed")
                                                                            : std::string(param.param.system);
                         });

// English and French with a French base table; a third table is broken.
class Languages : public testing::Test {
protected:
    // The tables are written before the frame is built, because it loads them while starting. An
    // empty storedLanguage stores nothing, leaving the choice to the first-run rule.
    void Launch(const char* storedLanguage = "FR") {
        assets.Write("I18n/EN.json", R"({"PLAY": "PLAY", "HELLO": "HELLO"})");
        assets.Write("I18n/FR.json", R"({"PLAY": "JOUER", "EMPTY": ""})");
        assets.Write("I18nBase/FR.json", R"({"PLAY": "JOUE", "ONLYBASE": "BASE"})");
        assets.Write("I18n/XX.json", R"({"PLAY": 3})");
        launch = std::make_unique<FrameLaunch>(
            FrameLaunch::Setup{.assetsDir = assets.path(), .beforeLoad = [storedLanguage] {
                                   // The lambda holds the caller's pointer, not a copy, so the
                                   // text must stay alive until the launch has loaded.
                                   if (*storedLanguage) Prefs::SetString("LANGUAGE1", storedLanguage);
                               }});
    }
    I18nManager& i18n() { return *launch->frame().i18nManager; }
    Text* Label(const std::string& text, bool translated = true) {
        GameObject* object = CreateObject("Label");
        Text* label = object->AddComponent<Text>();
        // The text must be in place before the element is added, as the element takes it for its
        // key: Label("PLAY") shows JOUER while French is current.
        label->text = text;
        if (translated) object->AddComponent<I18nElement>();
        return label;
    }

    TempDir assets;
    LogCapture log;
    // Declared last and so destroyed first, while the asset folder and the log capture still
    // exist.
    std::unique_ptr<FrameLaunch> launch;
};

TEST_F(Languages, TheBaseTableFillsGapsAndTheMainTableWins) {
    Launch();
    // Both French tables have PLAY; the main one's JOUER must win over the base's JOUE, while
    // ONLYBASE can only come from the base.
    EXPECT_EQ(i18n().GetString("PLAY"), "JOUER");
    EXPECT_EQ(i18n().GetString("ONLYBASE"), "BASE");
    EXPECT_EQ(i18n().GetString("EMPTY"), "EMPTY") << "an empty translation shows the key";
    EXPECT_EQ(i18n().GetString(""), "");
}

TEST_F(Languages, ABrokenTableIsLeftOutWithOneLine) {
    Launch();
    EXPECT_EQ(i18n().LanguageCount(), 2);
    EXPECT_NE(log.text().find("I18n/XX: the text of \"PLAY\" is not a text"), std::string::npos) << log.text();
}

TEST_F(Languages, AMissingKeyShowsTheKeyAndIsLoggedOnce) {
    Launch();
    EXPECT_EQ(i18n().GetString("HELLO"), "HELLO");
    EXPECT_EQ(i18n().GetString("HELLO"), "HELLO");
    const std::string text = log.text();
    const auto first = text.find("no FR text for \"HELLO\"");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("no FR text for \"HELLO\"", first + 1), std::string::npos);
}

// A stored language of ten megabytes with no table: told once, and quoted short.
TEST_F(Languages, AHugeLanguageWithoutATableIsLoggedOnceAndShort) {
    const std::string huge(10 << 20, 'Q');
    Launch(huge.c_str());
    for (const char* key : {"PLAY", "HELLO", "OTHER"}) i18n().GetString(key);
    // The stored name is 10 << 20, or 10485760, characters long, so a single full quote would
    // break this limit. It covers the whole log, from loading through the three lookups.
    EXPECT_LT(log.text().size(), 4096u);
}

TEST_F(Languages, AnUnknownStoredLanguageReadsAsEnglish) {
    Launch("IT");
    EXPECT_EQ(i18n().GetLanguage(), "EN");
    EXPECT_EQ(i18n().GetString("PLAY"), "PLAY");
    EXPECT_NE(log.text().find("no table for the language IT"), std::string::npos);
    i18n().NextLanguages();
    // The step counts from the English in effect, not from the stored IT: the order is EN, FR, so
    // the next is FR, and the switch also replaces the stored language.
    EXPECT_EQ(launch->frame().dataManager->GetLanguage(), "FR") << "from English, the next in load order";
}

TEST_F(Languages, CyclingWrapsAroundAndRefreshesEveryLabel) {
    Launch();
    Text* play = Label("PLAY");
    Text* plain = Label("PLAY", false);
    EXPECT_EQ(play->text, "JOUER");
    int changes = 0;
    i18n().onChange.AddListener([&] { ++changes; });
    i18n().NextLanguages();
    EXPECT_EQ(i18n().GetLanguage(), "EN") << "FR is the last loaded; the cycle wraps";
    EXPECT_EQ(play->text, "PLAY");
    EXPECT_EQ(plain->text, "PLAY");
    EXPECT_EQ(changes, 1);
    i18n().NextLanguages();
    EXPECT_EQ(play->text, "JOUER");
    EXPECT_EQ(Label("ONLYBASE")->text, "BASE") << "a new label shows the current language at once";
}

TEST_F(Languages, ARemovedLabelLeavesTheService) {
    Launch();
    Text* gone = Label("PLAY");
    Destroy(&gone->gameObject());
    // Gives the destruction time to complete, so that the switch below would reach a dead label if
    // the service still kept it.
    launch->Run(0.05);
    i18n().NextLanguages();
    EXPECT_EQ(i18n().GetLanguage(), "EN");
}

TEST_F(Languages, AnElementWithoutALabelSaysSo) {
    Launch();
    CreateObject("Bare")->AddComponent<I18nElement>();
    EXPECT_NE(log.text().find("Text component not found for translation"), std::string::npos);
}

TEST(FirstRunLanguage, ComesFromTheSystemOnlyWhileNoneIsStored) {
    const char* saved = getenv("LC_ALL");
    // Copied at once, since the setenv below may invalidate the pointer getenv returned;
    // afterwards saved only serves to tell unset from empty.
    const std::string previous = saved ? saved : "";
    // The language part of uk_UA.UTF-8 is uk, which maps to RU. The variable stays set for the
    // second launch, so the stored DE has to win against it.
    setenv("LC_ALL", "uk_UA.UTF-8", 1);
    {
        FrameLaunch fresh;
        EXPECT_EQ(fresh.frame().dataManager->GetLanguage(), "RU");
    }
    {
        FrameLaunch stored({.beforeLoad = [] { Prefs::SetString("LANGUAGE1", "DE"); }});
        EXPECT_EQ(stored.frame().dataManager->GetLanguage(), "DE");
    }
    if (saved) {
        setenv("LC_ALL", previous.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

// Every text of the game and the frame has a translation in each shipped language.
TEST(ShippedTables, TranslateEveryEnglishText) {
    for (const char* folder : {"I18n", "I18nBase"}) {
        const auto read = [&](const std::string& code) {
            std::ifstream in(std::string(HOLDOUT_ASSETS_DIR) + "/" + folder + "/" + code + ".json");
            // With exceptions off, a missing or malformed file gives a discarded value, which the
            // is_object() checks below turn into a failure that names the folder.
            return nlohmann::json::parse(in, nullptr, false);
        };
        const nlohmann::json english = read("EN");
        ASSERT_TRUE(english.is_object()) << folder;
        for (const char* code : {"FR", "DE", "ES"}) {
            const nlohmann::json table = read(code);
            ASSERT_TRUE(table.is_object()) << folder << "/" << code;
            for (const auto& [key, text] : english.items()) {
                // Has to stop the test here: reading an absent key from a const json object is
                // undefined.
                ASSERT_TRUE(table.contains(key)) << folder << "/" << code << " lacks \"" << key << '"';
                EXPECT_FALSE(table[key].get<std::string>().empty()) << folder << "/" << code << ": " << key;
            }
            // All English keys are present by now, so an equal count means equal key sets; one key
            // more here is one that English lacks.
            EXPECT_EQ(table.size(), english.size()) << folder << "/" << code << " has keys English lacks";
        }
    }
}

}  // namespace
