/*
 * Turns the named events of the shooting clips into MoveBullet calls on the hero, doing nothing
 * while there is no hero.
 */
#include "game/player/Shot.h"

#include "game/player/PlayerController.h"

void Shot::HitPistol() {
    if (PlayerController::instance) PlayerController::instance->MoveBullet(5.0f);
}

void Shot::HitShotgun() {
    if (!PlayerController::instance) return;
    // One shotgun event makes five separate MoveBullet calls.
    for (int i = 0; i < 5; ++i) PlayerController::instance->MoveBullet(15.0f);
}

void Shot::HitRifle() {
    if (PlayerController::instance) PlayerController::instance->MoveBullet(10.0f);
}

void Shot::HitBazooka() {
    if (PlayerController::instance) PlayerController::instance->MoveBullet(10.0f);
}

// Names must match exactly and others are ignored, so a renamed clip event needs the same change
// here.
void Shot::OnAnimationEvent(std::string_view eventName) {
    if (eventName == "HitPistol") {
        HitPistol();
    } else if (eventName == "HitShotgun") {
        HitShotgun();
    } else if (eventName == "HitRifle") {
        HitRifle();
    } else if (eventName == "HitBazooka") {
        HitBazooka();
    }
}
