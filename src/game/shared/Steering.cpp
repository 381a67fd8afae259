#include "game/shared/Steering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

glm::quat HeadingRotation(glm::vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    // With no ground-plane part the heading is along +x: a quarter turn.
    if (length == 0.0f) return {std::numbers::sqrt2_v<float> / 2.0f, 0.0f, std::numbers::sqrt2_v<float> / 2.0f, 0.0f};
    // The turn is half the angle between +z and the heading: its cosine and sine are in proportion
    // to the half-way vector (length + z, x), or equally (x, length - z), which keeps its
    // precision when the heading is near -z.
    const glm::vec2 half = v.z >= 0.0f ? glm::vec2(length + v.z, v.x) : glm::vec2(v.x, length - v.z);
    const float halfLength = glm::length(half);
    return {half.x / halfLength, 0.0f, half.y / halfLength, 0.0f};
}

glm::vec3 GroundOffset(glm::vec3 from, glm::vec3 to) { return {to.x - from.x, 0.0f, to.z - from.z}; }

float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(GroundOffset(a, b)); }

void TurnToward(Rigidbody& body, glm::vec3 direction, float fraction) {
    body.SetRotation(Nlerp(body.rotation(), HeadingRotation(direction), fraction));
}
