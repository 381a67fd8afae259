/*
 * Repairs stored numbers in place, one helper per number type. An absent key stays absent, so its
 * reader's own default still applies, and a value already in range is not written again.
 */
#include "game/shared/StoredValues.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "game/shared/StoredKeys.h"
#include "platform/core/Saturating.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

void ClampInt(std::string_view key, int minimum, int maximum) {
    if (!Prefs::HasKey(key)) return;
    const int value = Prefs::GetInt(key, minimum);
    const int clamped = std::clamp(value, minimum, maximum);
    if (clamped == value) return;
    spdlog::warn("store: \"{}\" was {}, outside {} to {}; using {}", key, value, minimum, maximum, clamped);
    Prefs::SetInt(key, clamped);
}

void ClampFloat(std::string_view key, float minimum, float maximum) {
    if (!Prefs::HasKey(key)) return;
    const float value = Prefs::GetFloat(key, minimum);
    // Tested before the clamp because comparisons with NaN are false: std::clamp would hand it
    // back and it would be stored again.
    if (std::isnan(value)) {
        spdlog::warn("store: \"{}\" was not a number; using the default", key);
        Prefs::DeleteKey(key);
        return;
    }
    const float clamped = std::clamp(value, minimum, maximum);
    if (clamped == value) return;
    spdlog::warn("store: \"{}\" was {}, outside {} to {}; using {}", key, value, minimum, maximum, clamped);
    Prefs::SetFloat(key, clamped);
}

}  // namespace

namespace StoredValues {

void Clamp(int worldCount, int weaponCount) {
    // Indices end one below the count, so 8 worlds allow 0 to 7. The inner max keeps the upper
    // bound at 0 for an empty list, as std::clamp needs minimum <= maximum.
    ClampInt(StoredKeys::kWorld, 0, std::max(worldCount - 1, 0));
    ClampInt(StoredKeys::kWeapon, 0, std::max(weaponCount - 1, 0));
    for (const char* balance : {StoredKeys::kMoney, StoredKeys::kGem}) ClampInt(balance, 0, kMaxInt);
    ClampInt(StoredKeys::kIncome, 0, kMaxIncome);
    // Health starts at 1, so a stored 0 becomes 1.
    ClampInt(StoredKeys::kHealth, 1, kMaxHealth);
    ClampFloat(StoredKeys::kSpeed, 0.0f, kMaxSpeed);
    for (const char* level : {StoredKeys::kIncomeLevel, StoredKeys::kSpeedLevel, StoredKeys::kHealthLevel})
        ClampInt(level, 0, kMaxLevel);
    for (int weapon = 0; weapon < weaponCount; ++weapon) ClampInt(StoredKeys::WeaponLevel(weapon), 0, kMaxLevel);
}

// The leading :: picks the global function; without it this one would call itself without end.
int SaturatingAdd(int a, int b) { return ::SaturatingAdd(a, b); }

}  // namespace StoredValues
