/*
 * Runs a hired soldier from the physics step and holds the target search and pooled shot that
 * other gunners call as static functions. Awake resolves the rig, adds the body, registers the
 * unit and sets its strength from the stored world. From then on FixedUpdate picks the nearest
 * zombie afresh and either walks closer or adds to a firing clock; a full clock sends one bullet
 * out of the pool. Once isAlive is false, the step does nothing.
 */
#include "game/units/Warrior.h"

#include <algorithm>

#include "game/player/Bullet.h"
#include "game/shared/ChildPaths.h"
#include "game/shared/Steering.h"
#include "game/shared/StoredKeys.h"
#include "game/shared/Tuning.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace {

constexpr float kSearchRange = 100.0f;
constexpr float kStopDistance = 4.0f;
constexpr float kShotInterval = 0.5f;

}  // namespace

GameObject* Warrior::NearestZombie(glm::vec3 from) {
    const GamePlay* game = GamePlay::instance.get();
    if (!game) return nullptr;
    GameObject* nearest = nullptr;
    float best = kSearchRange;
    for (const Ref<GameObject>& entry : game->zombies) {
        GameObject* zombie = entry.get();
        if (!zombie) continue;
        // The limit shrinks with each hit, so one pass is enough: zombies at 30, 12 and 20 units
        // bring it from 100 to 30 to 12, and the third is turned away. With none in range the
        // result stays null.
        if (const std::optional<float> distance = LengthBelow(from - zombie->position(), best)) {
            nearest = zombie;
            best = *distance;
        }
    }
    return nearest;
}

void Warrior::FireBullet(GameObject* pool, const GameObject* muzzle, int damage) {
    // A fired bullet leaves the pool, so child 0 is one that is ready and an empty pool means no
    // shot.
    if (!pool || pool->childCount() == 0) return;
    GameObject* bullet = pool->GetChild(0);
    bullet->SetActive(true);
    if (muzzle) bullet->SetPosition(muzzle->position());
    // Detached, it keeps the facing it had in the pool and flies along it.
    bullet->SetParent(nullptr, true);
    if (auto* shot = bullet->GetComponent<Bullet>()) shot->SetDamage(damage);
    if (GameObject* trail = bullet->GetChild(0)) {
        if (auto* particles = trail->GetComponent<ParticleSystem>()) particles->Play();
    }
}

void Warrior::Awake() {
    GameObject& self = gameObject();
    // The rig paths from the unit's object.
    helmet = ChildPaths::kSoldierHelmet.From(self);
    GamePlay* game = GamePlay::instance.get();
    healthBar = GamePlay::UnitHealthBar(self);
    blows.Attach(*this, ChildPaths::kUnitBody.From(self), GamePlay::kUnitColour, healthBar.get(),
                 [this] { return isAlive; });

    Rigidbody* body = self.AddComponent<Rigidbody>();
    // MoveToEnemy sets position and facing itself, so gravity must not pull the body down nor
    // contacts topple it.
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    rb = body;
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);

    bulletParent = ChildPaths::kUnitBullets.From(self);
    bulletPosition = ChildPaths::kSoldierMuzzle.From(self);
    if (bulletPosition && bulletPosition->parent()) bulletPosition->parent()->SetActive(true);

    if (game) game->soldiers.emplace_back(&self);
    isAlive = true;

    GameObject* model = ChildPaths::kUnitModel.From(self);
    anim = model ? model->GetComponent<Animator>() : nullptr;
    if (anim) {
        anim->SetBool("Warrior", true);
        anim->SetBool("Idle", false);
        anim->SetBool("Work", true);
    }

    const int world = StoredWorld();
    speed = Tuning::UnitSpeed(world);
    // Integer division raises the damage every second world: 10 in worlds 0 and 1, 15 in 2 and 3,
    // 20 in 4.
    damage = 10 + 5 * (world / 2);
    health = fullHealth = Tuning::SoldierHealth(world);

    if (helmet) helmet->SetActive(true);
    blows.Rise();
}

void Warrior::FixedUpdate() {
    if (!isAlive) return;
    blows.FollowOwner();
    MoveToEnemy();
}

void Warrior::SetEnemy() { currentTarget = NearestZombie(gameObject().position()); }

void Warrior::MoveToEnemy() {
    SetEnemy();
    Rigidbody* body = rb.get();
    if (!body) return;
    // Walking goes by position, so speed left over from a collision would add a drift of its own.
    if (body->velocity() != glm::vec3(0.0f)) body->SetVelocity(glm::vec3(0.0f));
    const GameObject* target = currentTarget.get();
    if (!target) {
        SetWork(true);  // no zombie near: it stands in its firing stance
        return;
    }
    const float dt = Time::deltaTime();
    const glm::vec3 toTarget = target->position() - body->position();
    const float distance = glm::length(toTarget);
    // The division below cannot meet a zero, as the distance is above 4 there. At exactly 4
    // neither branch runs and the soldier just turns.
    if (distance > kStopDistance) {
        body->SetPosition(body->position() + toTarget / distance * speed * dt);
        SetWork(false);
    } else if (distance < kStopDistance) {
        HitTarget();
        SetWork(true);
    }
    TurnToward(*body, toTarget, Tuning::kTurnRate * dt);
}

void Warrior::HitTarget() {
    // The clock runs within firing range and keeps its value while the soldier walks, so the first
    // shot after a walk may come sooner than 0.5 s.
    attackInterval += Time::deltaTime();
    if (attackInterval > kShotInterval) {
        attackInterval = 0.0f;
        MoveBullet();
    }
}

void Warrior::MoveBullet() { FireBullet(bulletParent.get(), bulletPosition.get(), damage); }

void Warrior::SetWork(bool work) {
    if (anim && anim->GetBool("Work") != work) anim->SetBool("Work", work);
}

const HiredUnit::Role& Warrior::role() const {
    static const Role kSoldier{"Warrior", "A SOLDIER FELL", &GamePlay::soldiers, &GamePlay::soldierText,
                               &GamePlay::soldierLimit};
    return kSoldier;
}

void Warrior::PutAwayGear() {
    // Hides the object above the muzzle, which Awake shows again.
    if (bulletPosition && bulletPosition->parent()) bulletPosition->parent()->SetActive(false);
}
