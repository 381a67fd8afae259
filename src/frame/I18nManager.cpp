/*
 * Translates keys through the tables of I18nResourcesManager, with the language code held by
 * OVDataManager as the one shared state. Awake finds the tables and stores a first language if
 * there is none. After that GetString reads the stored code on each call, so a language change
 * reaches a label only when its UpdateText runs. NextLanguages does both steps, storing the code
 * first and then refreshing the registered labels.
 */
#include "frame/I18nManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "frame/I18nElement.h"
#include "frame/I18nResourcesManager.h"
#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/DeviceInfo.h"

namespace Orvane::Playkit {

namespace {

constexpr const char* kEnglish = "EN";

// ISO 639 codes of the system's languages and the tables' codes for them.
struct LanguageCode {
    const char* system;
    const char* code;
};
constexpr LanguageCode kLanguages[] = {
    {"af", "AF"}, {"ar", "AR"}, {"eu", "ES"}, {"be", "RU"}, {"bg", "BG"}, {"ca", "ES"}, {"zh", "ZH"}, {"cs", "CS"},
    {"da", "DA"}, {"nl", "NL"}, {"en", "EN"}, {"et", "ET"}, {"fo", "FO"}, {"fi", "FI"}, {"fr", "FR"}, {"de", "DE"},
    {"el", "EL"}, {"he", "IW"}, {"iw", "IW"}, {"hu", "HU"}, {"is", "IS"}, {"id", "IN"}, {"in", "IN"}, {"it", "IT"},
    {"ja", "JA"}, {"ko", "KO"}, {"lv", "LV"}, {"lt", "LT"}, {"no", "NO"}, {"nb", "NO"}, {"nn", "NO"}, {"pl", "PL"},
    {"pt", "PT"}, {"ro", "RO"}, {"ru", "RU"}, {"sh", "SH"}, {"sr", "SH"}, {"hr", "SH"}, {"bs", "SH"}, {"sk", "SK"},
    {"sl", "SL"}, {"es", "ES"}, {"sv", "SV"}, {"th", "TH"}, {"tr", "TR"}, {"uk", "RU"}, {"vi", "VI"},
};

}  // namespace

void I18nManager::Awake() {
    BaseManager::Awake();
    if (!i18NResourcesManager) i18NResourcesManager = gameObject().GetComponentInChildren<I18nResourcesManager>(true);
    InitLanguage();
}

std::string I18nManager::CodeOfSystemLanguage(std::string_view language) {
    std::string lower(language);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The whole code must match: "UK" becomes "uk" and gives "RU", while a code with no entry
    // falls through to "EN".
    for (const LanguageCode& entry : kLanguages) {
        if (lower == entry.system) return entry.code;
    }
    return kEnglish;
}

void I18nManager::InitLanguage() {
    const OVDataManager* data = ovManager() ? ovManager()->dataManager.get() : nullptr;
    // A language already stored is kept, so the system's language cannot replace the player's
    // choice on later starts.
    if (!data || data->HasLanguage()) return;
    data->SetLanguage(CodeOfSystemLanguage(DeviceInfo::SystemLanguage()));
}

std::string I18nManager::GetString(std::string_view key) {
    const OVDataManager* data = ovManager() ? ovManager()->dataManager.get() : nullptr;
    if (key.empty() || !data || !i18NResourcesManager) return std::string(key);
    const std::string lang = data->GetLanguage();
    const std::string text = i18NResourcesManager->GetString(key, lang);
    // A miss is a key the table lacks, not a text that reads the same ("No" in Spanish).
    const I18nTable* table = i18NResourcesManager->GetStrings(lang);
    // English is exempt from the miss report; its misses return the text without a log line.
    if (lang != kEnglish && (!table || table->find(key) == table->end())) {
        // A missing table is told once for its language, a missing text once for its key.
        if (!table) {
            if (reported_.insert(lang).second) {
                spdlog::warn("[Playkit] no table for the language {}; texts show as written", Log::Quote(lang));
            }
        } else if (reported_.insert(lang + '\n' + std::string(key)).second) {
            spdlog::warn("[Playkit] no {} text for \"{}\"; showing it as written", Log::Quote(lang), Log::Quote(key));
        }
    }
    return text;
}

std::string I18nManager::GetLanguage() const {
    const OVDataManager* data = ovManager() ? ovManager()->dataManager.get() : nullptr;
    if (!data || !i18NResourcesManager) return kEnglish;
    const std::string stored = data->GetLanguage();
    // A stored code without a table reads as "EN" here, but the stored value itself is left as it
    // is.
    return i18NResourcesManager->GetStrings(stored) ? stored : kEnglish;
}

std::string I18nManager::GetCurrentStrite() const { return I18nResourcesManager::GetSprite(GetLanguage()); }

int I18nManager::LanguageCount() const {
    return i18NResourcesManager ? static_cast<int>(i18NResourcesManager->i18ns.size()) : 0;
}

void I18nManager::NextLanguages() {
    // Covers both a missing resources manager and an empty list, either of which would break the
    // lookup and the modulo below.
    if (LanguageCount() == 0) return;
    const auto& languages = i18NResourcesManager->i18ns;
    const std::string current = GetLanguage();
    const auto at = std::find_if(languages.begin(), languages.end(), [&](const auto& l) { return l.first == current; });
    // With three languages, position 2 steps to 3 % 3 = 0 and wraps to the first; a current
    // language that is not in the list gives -1, which also steps to 0.
    const long position = at == languages.end() ? -1 : at - languages.begin();
    // The code has to be stored before the loop, because each label's UpdateText reads it back
    // through GetString.
    SetLanguage(languages[static_cast<size_t>(position + 1) % languages.size()].first);
    // A copy: a label may come or go while the others refresh.
    const std::vector<Ref<I18nElement>> elements = _elements;
    for (const Ref<I18nElement>& element : elements) {
        if (element) element->UpdateText();
    }
    onChange.Invoke();
}

void I18nManager::SetLanguage(std::string_view lang) {
    if (ovManager() && ovManager()->dataManager) ovManager()->dataManager->SetLanguage(lang);
}

void I18nManager::AddElement(I18nElement* i18n) { _elements.emplace_back(i18n); }

void I18nManager::DelElement(I18nElement* i18n) {
    // Also sweeps out handles whose label is already gone, so the list does not keep dead entries.
    std::erase_if(_elements, [i18n](const Ref<I18nElement>& element) { return !element || element.get() == i18n; });
}

}  // namespace Orvane::Playkit
