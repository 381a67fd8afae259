/*
 * Feeds zombies from a waiting pool into the game in timed waves. Start fills the pool from the
 * scene's zombies, and CallZombies launches an endless sequence that sends a wave, then works out
 * the next wait. Zombies that die rejoin the pool at the back and are used again.
 */
#include "game/enemies/EnemyController.h"

#include "game/enemies/Enemy.h"
#include "game/shared/StoredKeys.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"

namespace {

/// True when every structure of the current world stands (also when it has none).
bool AllStructuresStand() {
    const GamePlay* gamePlay = GamePlay::instance.get();
    const GameObject* structures = gamePlay ? gamePlay->buildingsParent.get() : nullptr;
    if (!structures) return true;
    for (int i = 0; i < structures->childCount(); ++i) {
        if (!structures->GetChild(i)->activeSelf()) return false;
    }
    return true;
}

}  // namespace

void EnemyController::Awake() { instance = this; }

void EnemyController::Start() {
    const GamePlay* gamePlay = GamePlay::instance.get();
    const GameObject* zombies = gamePlay ? gamePlay->zombieParent.get() : nullptr;
    if (!zombies) return;
    for (int i = 0; i < zombies->childCount(); ++i) {
        if (Enemy* enemy = zombies->GetChild(i)->GetComponent<Enemy>()) deadZombies.push_back(enemy);
    }
}

void EnemyController::CallZombies() {
    if (isZombiesComing) return;
    isZombiesComing = true;
    StartSequence(SetIntervalAttack(0.0f));
}

Sequence EnemyController::SetIntervalAttack(float time) {
    float wait = time;
    for (;;) {
        co_await Wait(wait);
        // In world 2 this gives 5 zombies unless the map sets a size.
        SetWave(waveSize.value_or(StoredWorld() + 3));
        // Waves come faster once the whole base stands.
        const float world = static_cast<float>(StoredWorld());
        // World 2 waits 8 s with all structures standing, otherwise 8.4 s; in world 0 both are 9
        // s. A structure finished during a wait only affects the next one.
        wait = waveWait.value_or(AllStructuresStand() ? 9.0f - 0.5f * world : 9.0f - 0.3f * world);
    }
}

void EnemyController::SetWave(int zombieCount) {
    for (int i = 0; i < zombieCount; ++i) {
        if (deadZombies.empty()) return;
        // The entry is not removed here: Reincarnate takes the zombie out of the pool, which
        // brings the next one to the front.
        if (Enemy* enemy = deadZombies.front().get()) {
            SetZombie(*enemy);
        } else {
            // A destroyed zombie cannot leave the pool by itself.
            deadZombies.erase(deadZombies.begin());
        }
    }
}

void EnemyController::SetZombie(Enemy& enemy) {
    enemy.gameObject().SetActive(true);
    enemy.Reincarnate();
}
