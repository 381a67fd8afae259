#pragma once

#include <string>
#include <string_view>

/// The game's own texts in the player's language: the key's translation from the frame's
/// language service, or the key itself when there is none (a test scene without the frame).
class GameTexts {
public:
    static std::string Say(std::string_view key);
    /// The translation with "{n}" replaced by `number` (the countdown, a level, an amount).
    static std::string Say(std::string_view key, int number);
};
