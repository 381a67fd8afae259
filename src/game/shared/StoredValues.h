#pragma once

/// The store's values that the rules count on, held to their valid range. A tampered or damaged
/// store, or a script, may hold anything; the game reads these values in many places, so they are
/// brought into range once, as the scene loads and before anything reads them.
namespace StoredValues {

/// The most coins a kill may drop, however high the stored income.
inline constexpr int kMaxIncome = 100;
/// The highest level of an upgrade or a weapon.
inline constexpr int kMaxLevel = 1'000;
/// The fastest the hero may walk, in units per second.
inline constexpr float kMaxSpeed = 50.0f;
/// The most health the hero may have.
inline constexpr int kMaxHealth = 1'000'000;

/// Clamps the world index to the map's `worldCount` worlds, the chosen weapon to the
/// `weaponCount` weapons, the balances and levels to 0 or more, and the hero's income, speed and
/// health to what the game can play; logs one warning line for each value it changes.
void Clamp(int worldCount, int weaponCount);

/// `a + b`, held within the range of int: a balance that would pass the largest value stays there.
int SaturatingAdd(int a, int b);

}  // namespace StoredValues
