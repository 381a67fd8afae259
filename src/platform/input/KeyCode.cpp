/*
 * Translates between key codes and the names scripts use, both ways through one table whose
 * positions equal the enum values. Lookup by name scans the table without regard to case, and
 * lookup by code indexes it directly.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace {

// Must stay in the enum's order, since a name's position is cast straight to its KeyCode.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",   "A",      "B",      "C",      "D",       "E",         "F",         "G",          "H",
    "I",      "J",      "K",      "L",      "M",       "N",         "O",         "P",          "Q",
    "R",      "S",      "T",      "U",      "V",       "W",         "X",         "Y",          "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",  "Alpha5",    "Alpha6",    "Alpha7",     "Alpha8",
    "Alpha9", "Escape", "Space",  "Return", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F12",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char may hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // A bare digit is the digit key, as a script writer would type it.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        // The digit codes are consecutive, so "7" gives Alpha0 + 7, which is Alpha7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    }
    // Index 0 is None, which no script presses.
    for (size_t i = 1; i < kNames.size(); ++i) {
        if (SameIgnoringCase(name, kNames[i])) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    // A negative code turns into a huge index and also reads as "None".
    return index < kNames.size() ? kNames[index] : kNames[0];
}
