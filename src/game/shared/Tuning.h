#pragma once

/// The game's tuning numbers that more than one rule turns on, named once.
namespace Tuning {

/// How fast everything that turns (the hero, soldiers, builders, machine guns) swings toward
/// where it walks or aims: the blend factor per second.
inline constexpr float kTurnRate = 10.0f;

/// A hired unit's walking speed in units per second in world `world`: 2, and a fifth more each
/// world.
constexpr float UnitSpeed(int world) { return 2.0f * (1.0f + 0.2f * static_cast<float>(world)); }
/// A miner's or builder's health in world `world`.
constexpr int WorkerHealth(int world) { return 200 + 50 * world; }
/// A soldier's health in world `world`.
constexpr int SoldierHealth(int world) { return 160 + 40 * world; }

}  // namespace Tuning
