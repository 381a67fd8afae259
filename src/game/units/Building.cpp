/*
 * Tracks a structure's health between repair strokes and damage, and keeps fullHp, by which
 * Builder picks its work.
 */
#include "game/units/Building.h"

#include <algorithm>

#include "game/shared/StoredKeys.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"

void Building::Awake() {
    fullHealthPoint = 140 + 70 * StoredWorld();
    fullHp = false;
}

void Building::Repair() {
    if (health < fullHealthPoint) {
        health += StoredWorld() + 1;
        if (!gameObject().activeSelf()) gameObject().SetActive(true);
    } else {
        // Strokes can overshoot, so the maximum moves up to match: in world 2, 279 of 280 becomes
        // 282, and the next stroke makes 282 the full value.
        fullHealthPoint = health;
        fullHp = true;
    }
}

void Building::ReceiveDamage(int damage) {
    health -= damage;
    if (health <= 0) {
        health = 0;
        if (GamePlay::instance) GamePlay::instance->RemoveBuilding(gameObject());
        gameObject().SetActive(false);
    }
    if (health != fullHealthPoint) fullHp = false;
}
