#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/BaseManager.h"
#include "platform/ui/UiEvent.h"

namespace Orvane::Playkit {

class I18nElement;
class I18nResourcesManager;

/// The language service: translates texts by key into the stored language, picks the first-run
/// language from the system's, and cycles through the loaded languages, refreshing every label.
class I18nManager : public BaseManager {
public:
    /// The key whose text in each table is that language's own name ("Deutsch").
    static constexpr const char* LANGUAGE_NAME = "LANGUAGE_NAME";

    Ref<I18nResourcesManager> i18NResourcesManager;
    /// Fired after `NextLanguages` changed the language.
    UiEvent<> onChange;

    /// The translation of `key` in the stored language; `key` itself when there is none (the
    /// first miss of each language and key is logged once).
    std::string GetString(std::string_view key);
    /// The stored language when its table is loaded, else "EN".
    std::string GetLanguage() const;
    /// The picture of the current language.
    std::string GetCurrentStrite() const;
    /// Moves to the next loaded language and refreshes every label.
    void NextLanguages();
    /// Stores the language; labels are not refreshed.
    void SetLanguage(std::string_view lang);
    void AddElement(I18nElement* i18n);
    void DelElement(I18nElement* i18n);
    /// On the first run, stores the language of the system.
    void InitLanguage();
    /// How many languages are loaded.
    int LanguageCount() const;

    /// The code of a system language ("uk" from the locale) in the tables' codes ("RU"); "EN"
    /// for English and for any language without a code.
    static std::string CodeOfSystemLanguage(std::string_view language);

protected:
    void Awake() override;

private:
    std::vector<Ref<I18nElement>> _elements;
    std::set<std::string, std::less<>> reported_;  // language (no table) or language + '\n' + key of the misses logged
};

}  // namespace Orvane::Playkit
