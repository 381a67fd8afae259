#pragma once

#include <string>

/// Every key of the preference store that the game reads or writes. Keys are case-sensitive; the
/// built ones are a fixed prefix and the decimal index with no separator ("Price" and 3: "Price3").
/// Each read names its own default.
namespace StoredKeys {

inline constexpr const char* kWorld = "World";                // world index, 0 for the first world
inline constexpr const char* kMoney = "Money";                // money balance
inline constexpr const char* kGem = "Gem";                    // gem balance
inline constexpr const char* kTutorial = "Tutorial";          // tutorial step, see TutorialStep
inline constexpr const char* kSoundActive = "SoundActive";    // 1 = silent, 0 = playing
inline constexpr const char* kHapticActive = "HapticActive";  // 1 = off, 0 = on
inline constexpr const char* kWeapon = "Weapon";              // the chosen weapon, 0 to 5

// The hero's stored upgrades: value, level shown on its button, price of the next one.
inline constexpr const char* kHealth = "Health";
inline constexpr const char* kHealthLevel = "HealthLevel";
inline constexpr const char* kHealthPrice = "HealthPrice";
inline constexpr const char* kSpeed = "Speed";
inline constexpr const char* kSpeedLevel = "SpeedLevel";
inline constexpr const char* kSpeedPrice = "SpeedPrice";
inline constexpr const char* kIncome = "Income";
inline constexpr const char* kIncomeLevel = "IncomeLevel";
inline constexpr const char* kIncomePrice = "IncomePrice";

/// Remaining price of the World pad that is child `padIndex` of its parent; 0 when paid.
std::string Price(int padIndex);
/// Level of weapon `weapon` (a different key from `kWeapon`: "Weapon0" is weapon 0's level).
std::string WeaponLevel(int weapon);
/// 1 once the reward pile that is child `pileIndex` of its parent has been claimed.
std::string Reward(int pileIndex);
/// 1 once the World pad that is child `padIndex` of its parent (one without "NewWorld") is complete.
std::string WorldPadComplete(int padIndex);
// A Tower pad keeps its completion under its own object name.

}  // namespace StoredKeys

/// The stored world index, as every rule that grows with progress reads it (0 when absent).
int StoredWorld();
/// The stored tutorial step, as most of its readers see it (0 when absent).
int StoredTutorialStep();
