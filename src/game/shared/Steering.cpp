#include "game/shared/Steering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

glm::quat YawRotation(float degrees) { return EulerToQuat(glm::vec3(0.0f, degrees, 0.0f)); }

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

glm::vec3 GroundOffset(glm::vec3 from, glm::vec3 to) { return {to.x - from.x, 0.0f, to.z - from.z}; }

float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(GroundOffset(a, b)); }

void TurnToward(Rigidbody& body, glm::vec3 direction, float fraction) {
    body.SetRotation(Nlerp(body.rotation(), YawRotation(YawOf(direction)), fraction));
}
