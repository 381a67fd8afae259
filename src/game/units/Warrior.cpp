#include "game/units/Warrior.h"

#include <algorithm>

#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

void Warrior::Awake() {
    const int world = Prefs::GetInt("World", 0);
    health = 160 + 40 * world;
    isAlive = true;
    if (GamePlay* gamePlay = GamePlay::instance.get()) gamePlay->soldiers.push_back(&gameObject());
}

void Warrior::ReceiveDamage(int damage) {
    // A fallen unit takes no more blows.
    if (!isAlive) return;
    health -= damage;
    if (health <= 0) Die();
}

void Warrior::Die() {
    isAlive = false;
    GamePlay* gamePlay = GamePlay::instance.get();
    if (!gamePlay) return;
    auto& soldiers = gamePlay->soldiers;
    soldiers.erase(std::remove(soldiers.begin(), soldiers.end(), &gameObject()), soldiers.end());
}
