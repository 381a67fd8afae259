#include "game/player/CameraController.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kFollowRate = 10.0f;
constexpr float kDollyFactor = 1.5f;
constexpr float kBadgeGrowSeconds = 0.7f;
constexpr float kBadgeSeconds = 1.0f;
constexpr float kFieldOfView = 60.0f;  // vertical, degrees: the lens of a screen wide enough
// Wider than this, the ground at the screen's edges stretches visibly; the camera stands back.
constexpr float kWidestFieldOfView = 70.0f;

}  // namespace

void CameraController::Awake() {
    if (!instance) instance = this;
}

void CameraController::Start() {
    if (player) gameObject().SetPosition(player->position() + FitScreen());
}

glm::vec3 CameraController::FitScreen() {
    Camera* camera = GetComponent<Camera>();
    const float distance = glm::length(offset);
    if (!camera || fieldHalfWidth <= 0.0f || distance <= 0.0f) return offset;
    const float across = fieldHalfWidth / distance;  // tangent of the half-angle the field needs
    const float aspect = camera->aspect();
    const float widest = std::tan(glm::radians(kWidestFieldOfView * 0.5f));
    const float lens = std::clamp(across / aspect, std::tan(glm::radians(kFieldOfView * 0.5f)), widest);
    camera->fieldOfView = glm::degrees(2.0f * std::atan(lens));
    return offset * std::max(1.0f, across / (lens * aspect));
}

void CameraController::FixedUpdate() {
    if (!player) return;
    const glm::vec3 current = gameObject().position();
    const glm::vec3 goal = player->position() + FitScreen();
    gameObject().SetPosition(current + (goal - current) * std::clamp(Time::deltaTime() * kFollowRate, 0.0f, 1.0f));
}

void CameraController::DollyIn() {
    StartSequence(AdBreakAnimUI());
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
