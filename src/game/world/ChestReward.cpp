#include "game/world/ChestReward.h"

#include "game/player/PlayerController.h"
#include "game/world/ChildPaths.h"
#include "game/world/MoneyScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

void ChestReward::OpenChest() { StartSequence(Chest()); }

Sequence ChestReward::Chest() {
    if (!chestPrefab || !PlayerController::instance) co_return;
    const glm::vec3 spot = PlayerController::instance->gameObject().position() + glm::vec3(0.0f, 0.0f, 2.0f);
    const Ref<GameObject> chest = Instantiate(*chestPrefab, spot, EulerToQuat(180.0f * gameObject().up()));
    co_await Wait(1.5f);

    GameObject* pickups = chest ? ChildPaths::kChestCoins.From(*chest) : nullptr;
    if (pickups) MoneyScript::ReleaseAll(*pickups);
    co_await Wait(3.0f);
    if (chest) chest->SetActive(false);
}
