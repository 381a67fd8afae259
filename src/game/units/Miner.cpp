#include "game/units/Miner.h"

#include <algorithm>

#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

void Miner::Awake() {
    const int world = Prefs::GetInt("World", 0);
    health = 200 + 50 * world;
    isAlive = true;
    isWorking = true;
    if (GamePlay* gamePlay = GamePlay::instance.get()) gamePlay->miners.push_back(&gameObject());
}

// Stand-in: the gem trip is still to come; the miner stays where it is.
void Miner::GoMining() {}

void Miner::ReceiveDamage(int damage) {
    // A fallen miner takes no more blows (it would free its stack place twice).
    if (!isAlive) return;
    health -= damage;
    if (health <= 0) Die();
}

void Miner::Die() {
    isAlive = false;
    GamePlay* gamePlay = GamePlay::instance.get();
    if (!gamePlay) return;
    if (isWorking) --gamePlay->plannedGems;
    auto& miners = gamePlay->miners;
    miners.erase(std::remove(miners.begin(), miners.end(), &gameObject()), miners.end());
}
