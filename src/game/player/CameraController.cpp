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
    fittedOffset_ = offset;
    if (player) gameObject().SetPosition(player->position() + FitScreen());
}

glm::vec3 CameraController::FitScreen() {
    Camera* camera = GetComponent<Camera>();
    const glm::vec3 forward = gameObject().forward();
    const glm::vec3 side = gameObject().right();
    // Fitted to the trailing offset, so that an ad break's dolly still brings the camera closer.
    const float back = -glm::dot(fittedOffset_, forward);  // how deep the hero stands in the view
    if (!camera || field.empty() || back <= 0.0f) return offset;
    // A point of the field stays on screen while its sideways distance over its depth is within
    // the tangent of half the lens's width; standing back by `k` adds `k * back` to every depth.
    float across = 0.0f;  // tangent of the half-angle the field needs from where the camera trails
    for (const glm::vec3& point : field) {
        const float depth = glm::dot(point, forward) + back;
        if (depth > 0.0f) across = std::max(across, std::abs(glm::dot(point, side)) / depth);
    }
    const float aspect = camera->aspect();
    const float widest = std::tan(glm::radians(kWidestFieldOfView * 0.5f));
    const float lens = std::clamp(across / aspect, std::tan(glm::radians(kFieldOfView * 0.5f)), widest);
    camera->fieldOfView = glm::degrees(2.0f * std::atan(lens));
    const float halfWidth = lens * aspect;  // tangent of half the lens's width
    float standBack = 1.0f;
    for (const glm::vec3& point : field) {
        const float depthNeeded = std::abs(glm::dot(point, side)) / halfWidth;
        standBack = std::max(standBack, (depthNeeded - glm::dot(point, forward)) / back);
    }
    return offset * standBack;
}

void CameraController::FixedUpdate() {
    if (!player) return;
    const glm::vec3 current = gameObject().position();
    const glm::vec3 goal = player->position() + FitScreen();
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
