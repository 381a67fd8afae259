/*
 * Derives the shake from its start time and the game clock whenever `offset` is asked, so nothing
 * is updated per frame.
 */
#include "platform/render/CameraShake.h"

#include <cmath>

#include "platform/core/Time.h"

namespace {
constexpr float kWobbles = 38.0f;  // radians a second: a quick jolt, not a sway
}

void CameraShake::Shake(float strength, float seconds) {
    if (seconds <= 0.0f || strength <= 0.0f) return;
    if (glm::length(offset()) > 0.0f) {
        const float left = 1.0f - static_cast<float>(Time::timeAsDouble() - start_) / seconds_;
        // Compares with what remains: strength 1 over 2 s has 0.5 left after 1 s, so 0.4 is
        // ignored and 0.6 takes over.
        if (strength_ * left > strength) return;
    }
    strength_ = strength;
    seconds_ = seconds;
    start_ = Time::timeAsDouble();
}

glm::vec3 CameraShake::offset() const {
    if (seconds_ <= 0.0f) return glm::vec3(0.0f);
    const float age = static_cast<float>(Time::timeAsDouble() - start_);
    if (age < 0.0f || age >= seconds_) return glm::vec3(0.0f);
    const float reach = strength_ * (1.0f - age / seconds_);
    const float phase = age * kWobbles;
    // The added 1.0 makes y non-zero at age 0, so `Shake` recognises a shake started this instant.
    return reach * glm::vec3(std::sin(phase), std::sin(phase * 1.3f + 1.0f) * 0.6f, 0.0f);
}
