#pragma once

/// The game's sound table: the index of each effect among the clips of the game's `SoundManager`,
/// as the content makes them. Weapon w has a shot and a chosen sound of its own.
namespace Sounds {

inline constexpr int kShot = 0;          // + the weapon's index: its shot
inline constexpr int kWeaponChosen = 6;  // + the weapon's index: two rising blips as it is chosen
inline constexpr int kRescued = 12;      // a hostage follows the hero
inline constexpr int kHired = 13;        // a follower becomes a miner, builder or soldier
inline constexpr int kConfirm = 14;      // a purchase, a choice, a toggle
inline constexpr int kGemPaid = 15;      // a gem lands on a pad
inline constexpr int kPadDone = 16;      // a pad is paid in full
inline constexpr int kPickup = 17;       // a coin or gem reaches the hero
inline constexpr int kPanel = 18;        // a panel opens
inline constexpr int kCount = 19;

}  // namespace Sounds
