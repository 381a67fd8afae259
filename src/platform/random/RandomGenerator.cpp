#include "platform/random/RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/scalar_constants.hpp>

void RandomGenerator::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    NextUInt32();
    state_ += seed;
    NextUInt32();
}

uint32_t RandomGenerator::NextUInt32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

float RandomGenerator::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(NextUInt32() >> 8u) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    // In double, so that max - min cannot overflow; the clamp keeps rounding inside the range.
    const double t = static_cast<double>(Value());
    const auto value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

uint32_t RandomGenerator::Below(uint32_t bound) {
    // 2^32 mod bound outputs at the bottom would make the low results more likely.
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const uint32_t value = NextUInt32();
        if (value >= threshold) return value % bound;
    }
}

glm::quat RandomGenerator::Rotation() {
    // Shoemake's uniform unit quaternion from three uniform numbers.
    const float u = Value();
    const float angle1 = glm::two_pi<float>() * Value();
    const float angle2 = glm::two_pi<float>() * Value();
    const float a = std::sqrt(1.0f - u);
    const float b = std::sqrt(u);
    return {b * std::cos(angle2), a * std::sin(angle1), a * std::cos(angle1), b * std::sin(angle2)};
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
    // Rejection from the square is exactly uniform and needs 1.27 tries on average.
    for (;;) {
        const glm::vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (point.x * point.x + point.y * point.y <= 1.0f) return point;
    }
}

glm::vec3 RandomGenerator::OnUnitSphere() {
    // Archimedes: the height is uniform on a sphere, and so is the angle around it.
    const float z = Range(-1.0f, 1.0f);
    const float angle = glm::two_pi<float>() * Value();
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}
