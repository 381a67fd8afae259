#pragma once

#include <cstdint>
#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

/// The engine's one seeded random source: PCG32 (XSH RR, 64-bit state) with float and integer
/// mappings of our own, so a seed gives the same game on every compiler and standard library.
class RandomGenerator {
public:
    /// The PCG32 stream every seed uses unless told otherwise.
    static constexpr uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

    explicit RandomGenerator(uint64_t seed, uint64_t stream = kDefaultStream) { Seed(seed, stream); }

    /// Restarts the sequence as PCG32's reference seeding does (pcg32_srandom).
    void Seed(uint64_t seed, uint64_t stream = kDefaultStream);
    /// The next raw 32-bit output.
    uint32_t NextUInt32();

    /// Uniform in [0, 1], both ends included (2^24 evenly spaced values).
    float Value();
    /// Uniform in [min, max], both ends included; the ends may come in either order.
    float Range(float min, float max);
    /// Uniform in [min, max), without bias; `min` when max <= min.
    int Range(int min, int max);
    /// Uniform over all rotations.
    glm::quat Rotation();
    /// Uniform over the disc of radius 1 (edge included).
    glm::vec2 InsideUnitCircle();
    /// Uniform over the surface of the unit sphere.
    glm::vec3 OnUnitSphere();

private:
    // Uniform in [0, bound) for bound > 0, by rejecting the few outputs that would bias it.
    uint32_t Below(uint32_t bound);

    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};
