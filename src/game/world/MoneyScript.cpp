/*
 * Carries a pickup from release to the hero's balance. Release sets canMove and wakes it; its next
 * Update either starts the flight or files it with GamePlay's grounded pickups, which switch it
 * back on once he is in reach. The flight is two chained tweens, the last of which credits one
 * unit and destroys the object. Piles are handled through static helpers that walk a holder's
 * direct children.
 */
#include "game/world/MoneyScript.h"

#include "game/player/PlayerController.h"
#include "game/player/SoundManager.h"
#include "game/shared/Sounds.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"

bool MoneyScript::IsMoney(const GameObject& pickup) { return pickup.name().starts_with('M'); }

int MoneyScript::MoneyDistance() {
    return PlayerController::instance && PlayerController::instance->hasMagnet() ? 6 : 3;
}

bool MoneyScript::Reaches(glm::vec3 hero, glm::vec3 pickup) { return Reaches(hero, pickup, MoneyDistance()); }

bool MoneyScript::Reaches(glm::vec3 hero, glm::vec3 pickup, int reach) {
    return glm::distance(hero, pickup) < static_cast<float>(reach);
}

int MoneyScript::ReleaseAll(const GameObject& holder) {
    int money = 0;
    for (int i = 0; i < holder.childCount(); ++i) {
        GameObject* pickup = holder.GetChild(i);
        // An inactive pickup is neither released nor counted, so the result may be lower than the
        // number of children.
        MoneyScript* script = pickup->activeSelf() ? pickup->GetComponent<MoneyScript>() : nullptr;
        if (!script) continue;
        script->Release();
        money += IsMoney(*pickup) ? 1 : 0;
    }
    return money;
}

int MoneyScript::MoneyWaiting(const GameObject& holder) {
    int money = 0;
    for (int i = 0; i < holder.childCount(); ++i) {
        const GameObject* pickup = holder.GetChild(i);
        const MoneyScript* script = pickup->GetComponent<MoneyScript>();
        money += script && script->canMove && IsMoney(*pickup) ? 1 : 0;
    }
    return money;
}

void MoneyScript::Release() {
    canMove = true;
    Wake();
}

void MoneyScript::Start() { canMove = false; }

void MoneyScript::Update() {
    if (!canMove) {
        // Nothing to do until released: thousands of coins wait in piles.
        Sleep();
        return;
    }
    if (!PlayerController::instance) return;
    const glm::vec3 hero = PlayerController::instance->gameObject().position();
    if (Reaches(hero, gameObject().position())) {
        FlyToHero();
    } else if (GamePlay::instance) {
        // Out of reach it lies still until GamePlay, first in every frame, wakes it.
        GamePlay::instance->groundedPickups.LayDown(*this);
    }
}

void MoneyScript::FlyToHero() {
    // Cleared before the tweens start, so the next Update sleeps rather than launching a second
    // flight, and MoneyWaiting stops counting this pickup.
    canMove = false;
    if (SoundManager::instance) SoundManager::instance->SetVoice(Sounds::kPickup);
    GameObject& pickup = gameObject();
    Tween::RotateQuat(pickup, Random::rotation(), 0.4f);
    const glm::vec3 here = pickup.position();
    const float x = here.x + Random::Range(-0.5f, 0.5f);
    const float y = Random::Range(1.5f, 2.5f);
    const float z = here.z + Random::Range(-0.5f, 0.5f);
    // The Ref is tested when each tween ends, as the pickup may be gone by then; without a hero it
    // is credited straight away.
    Tween::Move(pickup, glm::vec3(x, y, z), 0.4f).OnComplete([self = Ref<MoneyScript>(this)] {
        if (!self) return;
        if (!PlayerController::instance) {
            self->Credit();
            return;
        }
        // As a child of the hero the pickup follows him while it closes in, ending one unit above
        // his origin in his local space.
        self->gameObject().SetParent(&PlayerController::instance->gameObject(), true);
        Tween::LocalMove(self->gameObject(), glm::vec3(0.0f, 1.0f, 0.0f), 0.3f).OnComplete([self] {
            if (self) self->Credit();
        });
    });
}

void MoneyScript::Credit() {
    if (IsMoney(gameObject())) {
        UIManager::SetMoney(1);
        --GamePlay::CountOfGroundedMoneys;
    } else {
        UIManager::SetGem(1);
    }
    Destroy(&gameObject());
}
