#pragma once

#include <cstdint>
#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/random/RandomGenerator.h"

/// The game's view of the current engine's random generator (see `RandomGenerator`).
class Random {
public:
    /// Restarts the sequence from `seed`: the same seed gives the same run.
    static void InitState(uint64_t seed);
    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform in [min, max); `min` when max <= min.
    static int Range(int min, int max);
    /// Uniform over all rotations.
    static glm::quat rotation();
    /// Uniform over the disc of radius 1.
    static glm::vec2 insideUnitCircle();
    /// Uniform over the surface of the unit sphere.
    static glm::vec3 onUnitSphere();
};
