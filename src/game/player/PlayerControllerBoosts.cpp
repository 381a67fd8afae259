// The hero's boosts from the reward pop-ups: magnet, shield and freeze, 30 s of game time each.
#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kBoostSeconds = 30.0f;
constexpr float kGrowSeconds = 1.0f;

}  // namespace

void PlayerController::StartMagnet() { StartSequence(SetMagnet()); }

void PlayerController::StartShield() { StartSequence(SetShield()); }

void PlayerController::StartFreeze() { StartSequence(SetFreeze()); }

void PlayerController::ActivateAndScaleUpGameobject(GameObject* object, glm::vec3 scale) {
    if (!object) return;
    object->SetActive(true);
    object->SetLocalScale(glm::vec3(0.0f));
    Tween::Scale(*object, scale, kGrowSeconds).SetEase(Ease::OutQuad);
}

// Each start runs its own sequence: a second start grows the visual in again, and the first
// sequence still ends the boost 30 s after its own start.
Sequence PlayerController::SetMagnet() {
    ActivateAndScaleUpGameobject(magnet.get(), glm::vec3(30.0f));
    hasMagnet_ = true;
    co_await Wait(kBoostSeconds);
    if (magnet) magnet->SetActive(false);
    hasMagnet_ = false;
}

Sequence PlayerController::SetShield() {
    ActivateAndScaleUpGameobject(shield.get(), glm::vec3(1.0f));
    hasShield_ = true;
    co_await Wait(kBoostSeconds);
    if (shield) shield->SetActive(false);
    hasShield_ = false;
}

Sequence PlayerController::SetFreeze() {
    hasFreeze_ = true;
    co_await Wait(kBoostSeconds);
    hasFreeze_ = false;
}
