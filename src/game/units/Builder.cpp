#include "game/units/Builder.h"

#include <algorithm>

#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

void Builder::Awake() {
    const int world = Prefs::GetInt("World", 0);
    health = 200 + 50 * world;
    isAlive = true;
    if (GamePlay* gamePlay = GamePlay::instance.get()) gamePlay->builders.push_back(&gameObject());
}

void Builder::ReceiveDamage(int damage) {
    // A fallen unit takes no more blows.
    if (!isAlive) return;
    health -= damage;
    if (health <= 0) Die();
}

void Builder::Die() {
    isAlive = false;
    GamePlay* gamePlay = GamePlay::instance.get();
    if (!gamePlay) return;
    auto& builders = gamePlay->builders;
    builders.erase(std::remove(builders.begin(), builders.end(), &gameObject()), builders.end());
}
