#include "game/world/ChestReward.h"

#include "game/player/PlayerController.h"
#include "game/shared/ChildPaths.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

void ChestReward::OpenChest() { StartSequence(Chest()); }

Sequence ChestReward::Chest() {
    if (!chestPrefab || !PlayerController::instance) co_return;
    const glm::vec3 spot = PlayerController::instance->gameObject().position() + glm::vec3(0.0f, 0.0f, 2.0f);
    const Ref<GameObject> chest = Instantiate(*chestPrefab, spot, EulerToQuat(180.0f * gameObject().up()));
    co_await Wait(1.5f);

    // Its coins lie on the ground as dropped ones do, from their release until they reach the hero
    // or go with the hidden chest: counted like them, they no longer take the count below zero.
    if (GameObject* pickups = chest ? ChildPaths::kChestCoins.From(*chest) : nullptr) {
        GamePlay::CountOfGroundedMoneys += MoneyScript::ReleaseAll(*pickups);
    }
    co_await Wait(3.0f);
    if (!chest) co_return;
    if (const GameObject* left = ChildPaths::kChestCoins.From(*chest)) {
        GamePlay::CountOfGroundedMoneys -= MoneyScript::MoneyWaiting(*left);
    }
    // Freed, not only hidden: a break every 40 s would otherwise pile up a hidden chest each time.
    Destroy(chest.get());
}
