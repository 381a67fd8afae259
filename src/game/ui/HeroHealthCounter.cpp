/*
 * Rewrites the plate only when the health, held at 0 or more, changes; the initial -1 matches no
 * such value, so the first number gets written.
 */
#include "game/ui/HeroHealthCounter.h"

#include <algorithm>
#include <string>

#include "game/player/PlayerController.h"
#include "platform/ui/Text.h"

void HeroHealthCounter::LateUpdate() {
    const PlayerController* hero = PlayerController::instance.get();
    if (!hero || !count) return;
    const int health = std::max(hero->health, 0);
    if (health == shown_) return;
    shown_ = health;
    count->text = std::to_string(health);
}
