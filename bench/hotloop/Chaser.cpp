/*
 * Moves one member of the crowd per physics step: it scans the board's targets, picks the nearest
 * active one in the ground plane and takes one capped stride toward it. Each chaser repeats the
 * whole scan every step, so the work grows with chasers times targets.
 */
#include "Chaser.h"

#include <cmath>
#include <limits>

#include "TargetBoard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void Chaser::Awake() { body_ = GetComponent<Rigidbody>(); }

void Chaser::FixedUpdate() {
    const TargetBoard* board = board_.get();
    if (!board) return;
    const glm::vec3 position = body_ ? body_->position() : gameObject().position();

    // Strictly nearer replaces, so the earliest of equally near targets wins.
    const GameObject* nearest = nullptr;
    float nearestSquared = std::numeric_limits<float>::infinity();
    for (const Ref<GameObject>& ref : board->targets()) {
        const GameObject* target = ref.get();
        if (!target || !target->activeInHierarchy()) continue;
        const glm::vec3 at = target->position();
        const float dx = at.x - position.x;
        const float dz = at.z - position.z;
        const float squared = dx * dx + dz * dz;
        if (squared < nearestSquared) {
            nearest = target;
            nearestSquared = squared;
        }
    }
    if (!nearest) return;
    const float distance = std::sqrt(nearestSquared);
    // Also catches a distance of 0, so the division by it below is never by zero.
    if (distance <= kStopDistance) return;

    // The cap stops the stride at the stop distance: 0.52 away with a 0.02 s step, the speed
    // allows 0.04 but the stride is 0.02.
    const float stride = std::fmin(kSpeed * Time::deltaTime(), distance - kStopDistance);
    const glm::vec3 at = nearest->position();
    const glm::vec3 next = position + glm::vec3(at.x - position.x, 0.0f, at.z - position.z) * (stride / distance);
    if (Rigidbody* body = body_.get()) {
        body->SetPosition(next);
    } else {
        gameObject().SetPosition(next);
    }
}
