/*
 * Starts the burst when `dead` turns true; a respawn seen here re-arms it.
 */
#include "game/enemies/DeathBurst.h"

#include "game/enemies/Enemy.h"
#include "platform/render/ParticleSystem.h"

void DeathBurst::LateUpdate() {
    if (!enemy) return;
    if (enemy->dead && !wasDead_ && burst) burst->Play();
    wasDead_ = enemy->dead;
}
