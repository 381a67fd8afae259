/*
 * Moves one zombie a step: the board's live positions go in, the nearest is picked by squared
 * distance, and a fraction of the way to it is added to the position. The body looked up in Awake
 * is both read and written when there is one; without a board or a live target the zombie stays
 * put.
 */
#include "Chaser.h"

#include <cmath>
#include <limits>

#include "ChaseRules.h"
#include "TargetBoard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void Chaser::Awake() { body_ = GetComponent<Rigidbody>(); }

void Chaser::FixedUpdate() {
    const TargetBoard* board = board_.get();
    if (!board) return;
    const std::vector<glm::vec2>& targets = board->livePositions();
    if (targets.empty()) return;
    Rigidbody* body = body_.get();
    const glm::vec3 position = body ? body->position() : gameObject().position();

    // Strictly nearer replaces, so the earliest of equally near targets wins. Chosen by select
    // rather than by branch: which target is nearer changes from zombie to zombie unpredictably.
    size_t nearest = 0;
    float nearestSquared = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < targets.size(); ++i) {
        const float dx = targets[i].x - position.x;
        const float dz = targets[i].y - position.z;
        const float squared = dx * dx + dz * dz;
        const bool nearer = squared < nearestSquared;
        nearest = nearer ? i : nearest;
        nearestSquared = nearer ? squared : nearestSquared;
    }
    const float distance = std::sqrt(nearestSquared);
    // Leaving here keeps StrideFraction's precondition and its division clear of zero.
    if (distance <= ChaseRules::kStopDistance) return;

    // At 0.02 s a step the stride is 0.04: from 0.52 away only 0.02 is left to walk, so the zombie
    // lands at 0.5.
    const float fraction = ChaseRules::StrideFraction(distance, Time::deltaTime());
    const glm::vec2 at = targets[nearest];
    const glm::vec3 next = position + glm::vec3(at.x - position.x, 0.0f, at.y - position.z) * fraction;
    if (body) {
        body->SetPosition(next);
    } else {
        gameObject().SetPosition(next);
    }
}
