/*
 * Switches the chase targets on and off by the schedule in ChaseRules and rebuilds the list of
 * live ground positions in each fixed step. CreateTargets must run before the first step, because
 * FixedUpdate indexes the handles up to kTargetCount.
 */
#include "TargetBoard.h"

#include <string>

#include "ChaseRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void TargetBoard::CreateTargets() {
    for (int i = 0; i < ChaseRules::kTargetCount; ++i) {
        GameObject* target = gameObject().scene().CreateObject("Target" + std::to_string(i));
        const glm::vec2 at = ChaseRules::TargetAt(i);
        target->SetPosition({at.x, 0.0f, at.y});
        targets_.emplace_back(target);
    }
    livePositions_.reserve(targets_.size());
}

// The board was created before the chasers, so it runs first in each step.
void TargetBoard::FixedUpdate() {
    // The count starts at 0, so the schedule already applies in the first step.
    if (step_ % ChaseRules::kStepsPerShift == 0) {
        for (int i = 0; i < ChaseRules::kTargetCount; ++i) {
            if (GameObject* target = targets_[static_cast<size_t>(i)].get()) {
                target->SetActive(ChaseRules::TargetActive(i, step_));
            }
        }
    }
    ++step_;

    // Clearing keeps the capacity reserved in CreateTargets, so refilling never reallocates.
    livePositions_.clear();
    for (const Ref<GameObject>& ref : targets_) {
        const GameObject* target = ref.get();
        if (!target || !target->activeInHierarchy()) continue;
        const glm::vec3 at = target->position();
        livePositions_.emplace_back(at.x, at.z);
    }
}
