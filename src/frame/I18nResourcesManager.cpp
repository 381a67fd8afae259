/*
 * Builds the language tables once, in Awake, and answers lookups from them. Each main table is
 * parsed, completed from the base table with the same code, and appended to the list, whose order
 * is also the order in which the language manager cycles. Lookups never fail: whatever cannot be
 * translated comes back as its key.
 */
#include "frame/I18nResourcesManager.h"

#include <spdlog/spdlog.h>

#include "platform/resources/Json.h"

namespace Orvane::Playkit {

// One entry that is not a text rejects the whole table, and the loop stops at the first one, so
// the log names a single problem.
std::optional<I18nTable> I18nResourcesManager::ParseTable(std::string_view text, std::string_view fileName) {
    const Json::Result json = Json::Parse(text, fileName);
    std::string problem = json.error;
    if (problem.empty() && !json.value.is_object()) problem = std::string(fileName) + ": not a JSON object of texts";
    I18nTable table;
    for (auto it = json.value.begin(); problem.empty() && json.value.is_object() && it != json.value.end(); ++it) {
        if (!it.value().is_string()) {
            problem = std::string(fileName) + ": the text of \"" + it.key() + "\" is not a text";
        } else {
            table.emplace(it.key(), it.value().get<std::string>());
        }
    }
    if (!problem.empty()) {
        spdlog::error("[Playkit] language table left out, its texts show in English: {}", problem);
        return std::nullopt;
    }
    return table;
}

void I18nResourcesManager::Awake() {
    AResourcesManager::Awake();
    const ResourceDictionary<TextAsset> bases = LoadDictionary<TextAsset>(kBaseTablesPath);
    for (const auto& [code, asset] : LoadDictionary<TextAsset>(kTablesPath)) {
        std::optional<I18nTable> table = ParseTable(asset->text, asset->path);
        if (!table) continue;
        for (const auto& [baseCode, baseAsset] : bases) {
            // A base table without a main table of the same code is never used, so it adds no
            // language. A base that fails to parse leaves the main table as it is.
            if (baseCode != code) continue;
            // The main table's entries win; the base only fills what it lacks.
            if (std::optional<I18nTable> base = ParseTable(baseAsset->text, baseAsset->path)) table->merge(*base);
        }
        i18ns.emplace_back(code, std::move(*table));
    }
}

const I18nTable* I18nResourcesManager::GetStrings(std::string_view lang) const {
    for (const auto& [code, table] : i18ns) {
        // Points into the list, so the pointer holds only until the list changes.
        if (code == lang) return &table;
    }
    return nullptr;
}

std::string I18nResourcesManager::GetString(std::string_view key, std::string_view lang) const {
    const I18nTable* table = GetStrings(lang);
    if (!table) return std::string(key);
    const auto it = table->find(key);
    // An empty translation counts as missing, so a label shows its key rather than nothing.
    return it == table->end() || it->second.empty() ? std::string(key) : it->second;
}

std::string I18nResourcesManager::GetSprite(std::string_view lang) { return kPicturesPath + std::string(lang); }

}  // namespace Orvane::Playkit
