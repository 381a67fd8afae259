#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

/// The rules of the hot loop, shared by the engine's chasers and the plain-array floor so that
/// both play the same game: 30 targets on a 6 x 5 grid 4 units apart, switched on a schedule,
/// and zombies that walk toward the nearest active one at 2 units/s, stopping 0.5 short.
namespace ChaseRules {

constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr int kTargetCount = kColumns * kRows;
constexpr int kStepsPerShift = 500;
constexpr float kSpeed = 2.0f;  // units per second
constexpr float kStopDistance = 0.5f;

/// Target i on the ground plane, as (x, z).
inline glm::vec2 TargetAt(int i) {
    return {static_cast<float>((i % kColumns) * 4 - 10), static_cast<float>((i / kColumns) * 4 - 8)};
}

/// Every 500 steps, starting at step 0, target i is active exactly when (i + step / 500) mod 7
/// is not 0.
inline bool TargetActive(int i, int step) { return (i + step / kStepsPerShift) % 7 != 0; }

/// What a zombie `distance` (> kStopDistance) from its target moves of that distance this step.
/// Both operands of the min are positive, so it needs none of fmin's care for NaN.
inline float StrideFraction(float distance, float deltaTime) {
    return std::min(kSpeed * deltaTime, distance - kStopDistance) / distance;
}

/// Where the zombies start: from `seed`, an angle in [0, 2π) and a radius in [60, 100] each.
std::vector<glm::vec3> ZombieStarts(uint64_t seed, int count);

/// FNV-1a over the bits of every zombie's ground position, in order: equal only when both runs
/// moved every zombie to the very same float.
uint64_t Checksum(const std::vector<glm::vec2>& groundPositions);

}  // namespace ChaseRules
