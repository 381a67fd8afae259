/*
 * Placing the mine turns on the shared decoy state and starts a timed sequence that ends in the
 * blast. The damage goes through each zombie's own ReceiveDamage, so kills follow the normal path.
 */
#include "game/units/Mine.h"

#include <glm/glm.hpp>

#include "game/enemies/Enemy.h"
#include "game/units/MineController.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"

namespace {
constexpr float kFuseSeconds = 15.0f;
constexpr float kBlastRadius = 5.0f;
constexpr int kBlastDamage = 1000;
}  // namespace

void Mine::SetMine() {
    MineController::ActivateMine(gameObject());
    StartSequence(BuildMine());
}

Sequence Mine::BuildMine() {
    if (mineParticle) mineParticle->Play();
    co_await Wait(kFuseSeconds);
    if (mineParticle) mineParticle->Stop();
    if (explosionParticle) explosionParticle->Play();
    // Done before the early return below, so the zombies are released even when there is no
    // GamePlay.
    MineController::DeactivateMine();

    GamePlay* game = GamePlay::instance.get();
    if (!game) co_return;
    const glm::vec3 here = gameObject().position();
    // Backwards, so that each kill (which takes the zombie out of the list) leaves the rest in place.
    const size_t count = game->zombies.size();
    for (size_t i = count; i-- > 0;) {
        // A single blow may shorten the list by more than one, which would leave the index past
        // its end.
        if (i >= game->zombies.size()) continue;
        GameObject* zombie = game->zombies[i].get();
        if (!zombie || glm::distance(zombie->position(), here) >= kBlastRadius) continue;
        if (auto* enemy = zombie->GetComponent<Enemy>()) enemy->ReceiveDamage(kBlastDamage, &gameObject());
    }
}
