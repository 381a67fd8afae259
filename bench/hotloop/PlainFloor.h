#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "ChaseRules.h"

/// The hot loop's scan with nothing of the engine around it: zombies and targets in plain arrays
/// of floats, the same rules (`ChaseRules`) and the same float operations in the same order, so it
/// ends on the same positions as the engine's chasers. The floor the engine's scan is measured
/// against.
struct FloorRun {
    std::vector<double> stepMs;
    uint64_t checksum = 0;
};

/// Zombie by zombie, built with the compiler's vectoriser off.
FloorRun RunScalarFloor(const std::vector<glm::vec3>& starts, int steps, float deltaTime);
/// Block by block of zombies, the targets outside and the zombies inside, without a branch: the
/// layout for the vector units, which the compiler uses where the target's instructions allow.
FloorRun RunBlockedFloor(const std::vector<glm::vec3>& starts, int steps, float deltaTime);

/// The active targets of one step, in grid order, as plain arrays.
struct ActiveTargets {
    float x[ChaseRules::kTargetCount] = {};
    float z[ChaseRules::kTargetCount] = {};
    int count = 0;

    void Publish(int step) {
        count = 0;
        for (int t = 0; t < ChaseRules::kTargetCount; ++t) {
            if (!ChaseRules::TargetActive(t, step)) continue;
            const glm::vec2 at = ChaseRules::TargetAt(t);
            x[count] = at.x;
            z[count] = at.y;
            ++count;
        }
    }
};

/// The zombies' ground positions as two plain arrays, x and z, the layout both floors scan.
inline std::pair<std::vector<float>, std::vector<float>> GroundArrays(const std::vector<glm::vec3>& starts) {
    std::vector<float> xs(starts.size()), zs(starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        xs[i] = starts[i].x;
        zs[i] = starts[i].z;
    }
    return {std::move(xs), std::move(zs)};
}

inline uint64_t FloorChecksum(const std::vector<float>& xs, const std::vector<float>& zs) {
    std::vector<glm::vec2> ground(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) ground[i] = {xs[i], zs[i]};
    return ChaseRules::Checksum(ground);
}
