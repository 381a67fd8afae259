#include "game/ui/ArrowSteering.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "game/player/PlayerController.h"
#include "game/shared/Steering.h"
#include "platform/core/GameObject.h"

void ArrowSteering::Step(GameObject& model, const GameObject& target, float stepSeconds) {
    const PlayerController* hero = PlayerController::instance.get();
    if (!hero) return;
    const glm::vec3 heroAt = hero->gameObject().position();
    const glm::vec3 v = target.position() - heroAt;
    // Height counts in this distance, though the hover point below uses the ground direction
    // alone.
    const bool arrived = glm::length(v) < kArrivedDistance;
    // The two are equal just when the state is wrong (shown on arrival, or hidden while away), so
    // SetActive runs only on a change.
    if (model.activeSelf() == arrived) model.SetActive(!arrived);

    // The arrow keeps moving and turning while hidden at the target, so it is in place when it shows.
    const glm::vec3 point = heroAt + kHoverDistance * Direction({v.x, 0.0f, v.z}) + glm::vec3(0.0f, kHoverHeight, 0.0f);
    // A 0.02 s step closes 0.4 of the remaining gap; from 0.05 s up the arrow lands on the point.
    const float follow = std::clamp(stepSeconds * 20.0f, 0.0f, 1.0f);
    model.SetPosition(model.position() + follow * (point - model.position()));

    const float theta = glm::degrees(std::atan2(v.z, v.x));
    const glm::quat aim = EulerToQuat({0.0f, 0.0f, 270.0f - theta});
    model.SetLocalRotation(Nlerp(model.localRotation(), aim, stepSeconds * 10.0f));
}
