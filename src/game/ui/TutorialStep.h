#pragma once

/// The tutorial steps, stored under "Tutorial": each names the state of play when it is reached.
/// The step only rises during play; steps up to `kSecondHostageFollows` replay at every launch.
namespace TutorialStep {

inline constexpr int kNotBegun = -1;
inline constexpr int kHostageWaits = 0;          // a hostage is placed on the map
inline constexpr int kHostageFollows = 1;        // it was rescued and follows the hero
inline constexpr int kBuilderHired = 2;          // a builder pad was used
inline constexpr int kSecondHostageFollows = 3;  // a hostage follows again; miner pads work
inline constexpr int kMinerHired = 4;            // a miner pad was used; the waves run
inline constexpr int kMoneyEarned = 5;           // money above 9; the hero-upgrade shop may open
inline constexpr int kWorldHostageWaits = 6;     // in world 1 a hostage waits at zombie place 3
inline constexpr int kWorldHostageFollows = 7;   // that hostage follows the hero
inline constexpr int kSoldierHired = 8;          // a soldier pad was used; the weapon shop may open
inline constexpr int kOver = 9;                  // the arrow never shows again

}  // namespace TutorialStep
