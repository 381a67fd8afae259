/*
 * Compares the hero's health with the previous frame's value and shakes the camera on a drop; the
 * initial -1 keeps the first frame from counting.
 */
#include "game/player/HeroHitShake.h"

#include "game/player/PlayerController.h"
#include "platform/render/CameraShake.h"

namespace {
constexpr float kStrength = 0.22f;  // world units
constexpr float kSeconds = 0.25f;
}  // namespace

void HeroHitShake::LateUpdate() {
    const PlayerController* hero = PlayerController::instance.get();
    if (!hero) return;
    if (lastHealth_ >= 0 && hero->health < lastHealth_ && shake) shake->Shake(kStrength, kSeconds);
    lastHealth_ = hero->health;
}
