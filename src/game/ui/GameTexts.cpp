/*
 * Looks up a text by key and can put a number into it; with no language service the key itself
 * serves as the text.
 */
#include "game/ui/GameTexts.h"

#include "frame/I18nManager.h"
#include "frame/OVManager.h"

std::string GameTexts::Say(std::string_view key) {
    using Orvane::Playkit::OVManager;
    if (!OVManager::instance || !OVManager::instance->i18nManager) return std::string(key);
    return OVManager::instance->i18nManager->GetString(key);
}

std::string GameTexts::Say(std::string_view key, int number) {
    std::string text = Say(key);
    // Only the first "{n}" is replaced.
    const size_t at = text.find("{n}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}
