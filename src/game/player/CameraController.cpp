/*
 * Keeps the camera gliding toward the hero's position plus `offset`. The dolly methods only
 * rescale that offset, and FixedUpdate turns the change into a smooth move.
 */
#include "game/player/CameraController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kFollowRate = 10.0f;
constexpr float kDollyFactor = 1.5f;
constexpr float kBadgeGrowSeconds = 0.7f;
constexpr float kBadgeSeconds = 1.0f;

}  // namespace

void CameraController::Awake() {
    if (!instance) instance = this;
}

void CameraController::Start() {
    // Starts at the goal, so the scene does not open with a glide.
    if (player) gameObject().SetPosition(player->position() + offset);
}

void CameraController::FixedUpdate() {
    if (!player) return;
    const glm::vec3 current = gameObject().position();
    const glm::vec3 goal = player->position() + offset;
    // Covers a share of the remaining gap: a 0.02 s step closes 20% of it. The clamp stops steps
    // longer than 0.1 s from overshooting.
    gameObject().SetPosition(current + (goal - current) * std::clamp(Time::deltaTime() * kFollowRate, 0.0f, 1.0f));
}

void CameraController::DollyIn() {
    StartSequence(AdBreakAnimUI());
    // Calls must be paired with DollyOut, because the factor accumulates: a length of 12 becomes
    // 8, and a second call would make it 5.33.
    offset /= kDollyFactor;
}

void CameraController::DollyOut() { offset *= kDollyFactor; }

Sequence CameraController::AdBreakAnimUI() {
    const Ref<GameObject> badge = cupTransform ? cupTransform->parent() : nullptr;
    if (badge) badge->SetActive(true);
    for (GameObject* part : {cupTransform.get(), adBreakText.get()}) {
        if (!part) continue;
        part->SetLocalScale(glm::vec3(0.0f));
        Tween::Scale(*part, 1.0f, kBadgeGrowSeconds).SetEase(Ease::OutQuad);
    }
    co_await Wait(kBadgeSeconds);
    if (badge) badge->SetActive(false);
}
