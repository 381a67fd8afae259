// The hero's health: blows, healing in the base, death and revival at the base.
#include "game/player/PlayerController.h"

#include <algorithm>
#include <string>

#include "game/player/UpgradeWeapons.h"
#include "game/shared/ChildPaths.h"
#include "game/ui/Notices.h"
#include "game/ui/PopUpScript.h"
#include "game/units/Hostage.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/sdk/Haptics.h"

namespace {

constexpr int kShieldOfferHealth = 50;
constexpr int kShieldOffer = 1;
constexpr float kRevivalSeconds = 4.0f;

}  // namespace

// A shield turns the blow into one of 0 points but still passes it through Blows, so the outcome
// is decided there in either case. A missed blow brings no vibration and no offer.
void PlayerController::ReceiveDamage(int damageTaken) {
    // The shield offer goes by the health before the blow: a hit from 60 down to 45 brings none,
    // the next one does.
    const int before = health;
    const Blows::Outcome blow = blows.Take(health, fullHealth, hasShield_ ? 0 : damageTaken);
    if (blow == Blows::Outcome::Missed) return;
    Haptics::LightImpact();
    // Low on health, the hero is offered a shield (unless he has one).
    if (!hasShield_ && before <= kShieldOfferHealth && PopUpScript::instance) {
        PopUpScript::instance->ActivateRewards(kShieldOffer);
    }
    if (blow == Blows::Outcome::Felled) Die();
}

void PlayerController::Heal() {
    // At full health nothing changes, so the bar is not redrawn.
    if (health == fullHealth) return;
    health = std::min(health + hpRegen, fullHealth);
    blows.ShowHealth(fullHealth, health);
}

// Takes the hero out of play, starts the revival and then releases his followers. What is switched
// off here, the body's physics and the capsule, is switched on again by Reincarnate, so the two
// must be changed together.
void PlayerController::Die() {
    blows.Fall();
    if (handAnim) {
        handAnim->SetBool("Stop", true);
        handAnim->SetBool("Die", true);
        handAnim->SetTrigger("Dead");
    }
    if (rb) rb->SetKinematic(true);
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    dead = true;
    StartSequence(Reincarnate());
    // Given the same duration that Reincarnate waits, so the notice and the revival agree.
    Notices::HeroFell(kRevivalSeconds);

    GamePlay* game = GamePlay::instance.get();
    // The hero's own death is complete by now; only the followers need GamePlay.
    if (!game) return;
    // Every follower becomes an unrescued hostage again where it stands.
    for (const Ref<GameObject>& follower : game->savedHostages) {
        GameObject* hostage = follower.get();
        if (!hostage) continue;
        GameObject* model = ChildPaths::kUnitModel.From(*hostage);
        if (auto* animator = model ? model->GetComponent<Animator>() : nullptr) {
            animator->SetBool("Idle", false);
            animator->SetBool("Walk", false);
        }
        // Fetched before the new component is added, so that the one destroyed below is the old
        // one. The fresh Hostage starts from its initial state.
        Hostage* old = hostage->GetComponent<Hostage>();
        hostage->AddComponent<Hostage>();
        if (old) Destroy(old);
    }
    // Emptied only after the loop that walks it; the revived hero starts with no followers.
    game->savedHostages.clear();
}

Sequence PlayerController::Reincarnate() {
    // Everything after this wait runs in one go, so no frame sees a half-revived hero.
    co_await Wait(kRevivalSeconds);
    if (handAnim) {
        handAnim->SetBool("Die", false);
        // Triggers are named from 1: weapon index 0 fires "1".
        handAnim->SetTrigger(std::to_string(UpgradeWeapons::weaponIndex + 1));
    }
    health = fullHealth;
    dead = false;
    if (rb) rb->SetKinematic(false);
    const GamePlay* game = GamePlay::instance.get();
    if (game && game->bases) {
        const glm::vec3 base = game->bases->position();
        gameObject().SetPosition(base);
        if (rb) rb->SetPosition(base);
    }
    blows.Rise();
    // Enabled only once the hero stands at the base, so that he makes no contacts where he fell.
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
}
