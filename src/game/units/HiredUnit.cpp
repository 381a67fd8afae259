/*
 * Carries a hired unit from its last blow back to a hidden hostage. ReceiveDamage lets `blows`
 * work out the hit and goes on to Die only when it fells the unit. Die settles the roster and
 * counter at once, and ReturnAsHostage swaps the components after the wait. The subclass supplies
 * its roster, counter and animator flag through role().
 */
#include "game/units/HiredUnit.h"

#include "game/player/PlayerController.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/units/Hostage.h"
#include "game/units/HostageController.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"

void HiredUnit::ReceiveDamage(int damage) {
    if (blows.Take(health, fullHealth, damage) != Blows::Outcome::Felled) return;
    Notices::NoteOver(GameTexts::Say(role().fallNotice), gameObject().position(), Notices::kLoss);
    Die();
}

void HiredUnit::Die() {
    // Falling twice would leave the roster twice and ask for two hostages.
    if (!isAlive) return;
    blows.Fall();
    isAlive = false;
    // Runs with isAlive already false but the unit still in its roster.
    OnFall();
    const Role& kind = role();
    if (GamePlay* game = GamePlay::instance.get()) {
        std::vector<Ref<GameObject>>& roster = game->*kind.roster;
        std::erase(roster, Ref<GameObject>(&gameObject()));
        PlayerController::SetText(*kind.counter, static_cast<int>(roster.size()), *kind.limit);
    }
    if (anim) anim->SetBool("Die", true);
    StartSequence(ReturnAsHostage());
}

Sequence HiredUnit::ReturnAsHostage() {
    co_await Wait(kFallenSeconds);
    GameObject& self = gameObject();
    PutAwayGear();
    Show(helmet, false);
    if (anim) {
        for (const char* flag : {role().animatorFlag, "Walk", "Work", "Carry", "Die", "Idle"})
            anim->SetBool(flag, false);
    }
    self.AddComponent<Hostage>();
    if (rb) Destroy(rb.get());
    if (HostageController::instance) HostageController::instance->SetTimeToSpawn(kRespawnSeconds);
    Destroy(this);
    // Hidden last, once the Hostage component is on: the spawner picks from inactive objects, and
    // the attempt asked for above comes 5 s from now.
    self.SetActive(false);
}

void HiredUnit::Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
