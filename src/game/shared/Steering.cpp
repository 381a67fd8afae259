#include "game/shared/Steering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

glm::vec3 Direction(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

float YawOf(glm::vec3 v) { return 90.0f - glm::degrees(std::atan2(v.z, v.x)); }

glm::vec2 HalfTurn(float along, float across) {
    float length = std::sqrt(along * along + across * across);
    if (!(length > 1e-15f && length < 1e15f)) {
        // The squares of very small or very large parts lose their bits, and only the direction
        // counts: such a vector is scaled to a length near 1 first.
        const float largest = std::max(std::abs(along), std::abs(across));
        if (largest == 0.0f) return {1.0f, 0.0f};
        along /= largest;
        across /= largest;
        length = std::sqrt(along * along + across * across);
    }
    // The cosine and sine of the half angle are in proportion to the half-way vector
    // (length + along, across), or equally (across, length - along), which keeps its precision
    // for a turn of nearly half round.
    const glm::vec2 half = along >= 0.0f ? glm::vec2(length + along, across) : glm::vec2(across, length - along);
    return half / glm::length(half);
}

glm::quat HeadingRotation(glm::vec3 v) {
    // With no ground-plane part the heading is along +x: a quarter turn.
    const glm::vec2 half = v.x == 0.0f && v.z == 0.0f ? HalfTurn(0.0f, 1.0f) : HalfTurn(v.z, v.x);
    return {half.x, 0.0f, half.y, 0.0f};
}

glm::vec3 GroundOffset(glm::vec3 from, glm::vec3 to) { return {to.x - from.x, 0.0f, to.z - from.z}; }

std::optional<float> LengthBelow(glm::vec3 v, float limit) {
    const float squared = glm::dot(v, v);
    // In double the square of a float is exact, and a square that reaches the limit's cannot
    // have a root that rounds below the limit.
    if (static_cast<double>(squared) >= static_cast<double>(limit) * static_cast<double>(limit)) return std::nullopt;
    const float length = std::sqrt(squared);
    if (!(length < limit)) return std::nullopt;
    return length;
}

float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(GroundOffset(a, b)); }

void TurnToward(Rigidbody& body, glm::vec3 direction, float fraction) {
    body.SetRotation(Nlerp(body.rotation(), HeadingRotation(direction), fraction));
}
