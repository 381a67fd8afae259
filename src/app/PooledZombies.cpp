/*
 * Revives zombies in pool order until `count` is reached or the pool runs out; without a spawner
 * it brings none.
 */
#include "app/PooledZombies.h"

#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "platform/core/GameObject.h"

int SpawnPooledZombies(int count) {
    EnemyController* spawner = EnemyController::instance.get();
    if (!spawner) return 0;
    // Reincarnate takes each zombie out of the pool, so walk a copy.
    const std::vector<Ref<Enemy>> pool = spawner->deadZombies;
    int spawned = 0;
    for (const Ref<Enemy>& ref : pool) {
        if (spawned >= count) break;
        Enemy* zombie = ref.get();
        // An empty reference is skipped and does not use up any of `count`.
        if (!zombie) continue;
        zombie->gameObject().SetActive(true);
        zombie->Reincarnate();
        ++spawned;
    }
    return spawned;
}
