// Every text the frame, the consent dialog and the ad screens show has a line in each language's
// table, and the English line is the text as written.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/I18nElement.h"
#include "frame/I18nManager.h"
#include "frame/I18nResourcesManager.h"
#include "frame/SwitchLook.h"
#include "frame/ads/AdPlaceholderView.h"
#include "frame/ads/AdsManager.h"
#include "frame/ads/GdprManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

namespace {

using namespace Orvane::Playkit;

// The keys of every text of the frame root: its translated labels (read before any of them shows,
// so still as built), the consent dialog's texts and what the switches and the ad screens write.
std::set<std::string> FrameTextKeys(const OVManager& frame) {
    std::set<std::string> keys;
    for (const I18nElement* element : frame.gameObject().GetComponentsInChildren<I18nElement>(true))
        keys.insert(element->key());
    for (const Text* text : frame.gameObject().GetComponentsInChildren<Text>(true)) {
        if (text->gameObject().GetComponent<I18nElement>()) keys.insert(text->text);
    }
    keys.erase("");
    for (const std::string& key : frame.adsManager->gdprManager->textKeys()) keys.insert(key);
    for (const char* key : AdPlaceholderView::kTexts) keys.insert(key);
    keys.insert({SwitchLook::kOnText, SwitchLook::kOffText, I18nManager::LANGUAGE_NAME});
    return keys;
}

TEST(FrameTexts, EveryTextIsInEveryTable) {
    FrameLaunch launch({.beforeLoad = [] { Prefs::SetString("LANGUAGE1", "EN"); }});
    const std::set<std::string> keys = FrameTextKeys(launch.frame());
    EXPECT_GT(keys.size(), 30u) << "the settings, the overlay, the dialog and the ad screens";
    const I18nResourcesManager& tables = *launch.frame().i18nManager->i18NResourcesManager;
    for (const char* language : {"EN", "FR", "DE", "ES"}) {
        const I18nTable* table = tables.GetStrings(language);
        ASSERT_NE(table, nullptr) << language;
        for (const std::string& key : keys) {
            const auto line = table->find(key);
            EXPECT_NE(line, table->end()) << language << " has no line for \"" << key << "\"";
            if (line != table->end() && std::string(language) == "EN" && key != I18nManager::LANGUAGE_NAME)
                EXPECT_EQ(line->second, key) << "English is the text as written";
        }
    }
}

}  // namespace
