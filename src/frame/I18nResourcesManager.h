#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/AResourcesManager.h"

namespace Orvane::Playkit {

/// One language's texts by key.
using I18nTable = std::map<std::string, std::string, std::less<>>;

/// The language tables: every text resource under "I18n", named by its language code, each
/// completed by the base table of the same name under "I18nBase" (the frame's shared texts). A
/// table that is not a JSON object of texts is left out with one log line naming it.
class I18nResourcesManager : public AResourcesManager {
public:
    static constexpr const char* kTablesPath = "I18n";
    static constexpr const char* kBaseTablesPath = "I18nBase";
    static constexpr const char* kPicturesPath = "Sprites/I18n/";

    /// The loaded languages in load order.
    std::vector<std::pair<std::string, I18nTable>> i18ns;

    /// The table of `lang`, or nullptr.
    const I18nTable* GetStrings(std::string_view lang) const;
    /// The translation, or `key` when the language, the key or its text is missing.
    std::string GetString(std::string_view key, std::string_view lang) const;
    /// The picture of `lang`: its sprite name.
    static std::string GetSprite(std::string_view lang);
    /// The table in a language file's text, or nullopt (logged, naming `fileName`) when it is not
    /// a JSON object of texts.
    static std::optional<I18nTable> ParseTable(std::string_view text, std::string_view fileName);

protected:
    void Awake() override;
};

}  // namespace Orvane::Playkit
