#include "game/enemies/Enemy.h"

#include <algorithm>
#include <limits>

#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/shared/ChildPaths.h"
#include "game/shared/Steering.h"
#include "game/shared/StoredKeys.h"
#include "game/units/Builder.h"
#include "game/units/Building.h"
#include "game/units/MineController.h"
#include "game/units/Miner.h"
#include "game/units/Warrior.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace {

void RemoveFrom(std::vector<Ref<GameObject>>& list, const GameObject& object) {
    auto found = std::find(list.begin(), list.end(), &object);
    if (found != list.end()) list.erase(found);
}

}  // namespace

void Enemy::Start() {
    ReadWorldValues();
    hitDistance = 2.5f;
    GameObject* body = ChildPaths::kZombieBody.From(gameObject());
    if (const MeshRenderer* renderer = body ? body->GetComponent<MeshRenderer>() : nullptr) {
        currentColor = renderer->material().GetColor(Material::kBaseColor);
    }
    blows.Attach(*this, body, currentColor, nullptr, [this] { return !dead; });
    rb = GetComponent<Rigidbody>();
    anim = GetComponent<Animator>();
    sphereCollider = GetComponent<CapsuleCollider>();
    gameObject().SetActive(false);
}

void Enemy::FixedUpdate() {
    SetAim();
    MoveAim();
}

void Enemy::OnAnimationEvent(std::string_view eventName) {
    if (eventName == "Hit") Hit();
}

void Enemy::SetAim() {
    if (MineController::isMineActive) {
        if (aim != MineController::MineTransform) aim = MineController::MineTransform;
        return;
    }
    GamePlay* gamePlay = GamePlay::instance.get();
    if (!gamePlay) return;
    GameObject& self = gameObject();
    minDistance = 1000.0f;
    gamePlay->ClosestBuilding(*this);
    // Workers, soldiers and the hero win over a building that is less than half a unit nearer.
    minDistance += 0.5f;
    gamePlay->ClosestObject(*this, gamePlay->miners);
    gamePlay->ClosestObject(*this, gamePlay->builders);
    gamePlay->ClosestObject(*this, gamePlay->soldiers);

    const PlayerController* hero = PlayerController::instance.get();
    if (!hero || hero->dead) return;
    // The living hero is always taken within 3 units, even when something else is nearer.
    const float toHero = GroundDistance(hero->gameObject().position(), self.position());
    if (toHero < minDistance || toHero < 3.0f) aim = &hero->gameObject();
}

void Enemy::MoveAim() {
    Rigidbody* body = rb.get();
    const GameObject* target = aim.get();
    if (dead || !target || !body) return;
    body->SetVelocity(glm::vec3(0.0f));
    const glm::vec3 at = body->position();
    const glm::vec3 toTarget = GroundOffset(at, target->position());
    const float dt = Time::deltaTime();

    TurnToward(*body, toTarget, 10.0f * dt);
    // No stop at striking range: the zombie presses on and the bodies keep the two apart.
    body->SetPosition(at + Direction(toTarget) * dt * speed);
    AttackAim();
}

void Enemy::AttackAim() {
    // Drawn to a decoy mine, the zombie keeps whatever pose it had.
    if (MineController::isMineActive) return;
    const GameObject* target = aim.get();
    if (!target) return;
    const bool inReach = GroundDistance(target->position(), gameObject().position()) < hitDistance;
    SetPose("Attack", inReach);
    SetPose("Run", !inReach);
}

void Enemy::Hit() {
    GameObject* target = aim.get();
    if (!target) return;
    if (GroundDistance(target->position(), gameObject().position()) > hitDistance) return;

    if (auto* hero = target->GetComponent<PlayerController>()) {
        hero->ReceiveDamage(damage);
    } else if (auto* miner = target->GetComponent<Miner>()) {
        miner->ReceiveDamage(damage);
    } else if (auto* building = target->GetComponent<Building>()) {
        building->ReceiveDamage(damage);
    } else if (auto* builder = target->GetComponent<Builder>()) {
        builder->ReceiveDamage(damage);
    } else if (auto* warrior = target->GetComponent<Warrior>()) {
        warrior->ReceiveDamage(damage);
    } else {
        // A decoy mine, or a worker that has turned back into a hostage: look again.
        SetAim();
    }
}

void Enemy::ReceiveDamage(int amount, const GameObject* bullet) {
    // A zombie already down takes no more hits (two bullets in one step would bury it twice);
    // zombies carry no health bar.
    if (blows.Take(health, 0, amount) != Blows::Outcome::Felled) return;

    Die(bullet);
    waitToDie = StartSequence(WaitToDie());
    const glm::vec3 fallenAt = gameObject().position();
    for (int coin = 0; coin < PlayerController::income; ++coin) GamePlay::CreateMoney(fallenAt);
}

void Enemy::Die(const GameObject* bullet) {
    GameObject& self = gameObject();
    blows.Fall();

    // A zombie struck down in the middle of a knock-back hop drops to the ground it walks on, so
    // that its body and its coins lie where the hero can reach them.
    if (Rigidbody* body = rb.get()) Tween::Kill(*body);
    glm::vec3 position = self.position();
    position.y = groundHeight;
    self.SetPosition(position);

    // The body is thrown back, away from whatever dealt the blow.
    const glm::vec3 away = bullet ? Direction(GroundOffset(bullet->position(), position)) : glm::vec3(0.0f);
    const float throwDistance = Random::Range(2.0f, 5.0f);
    deathJump = Tween::Jump(self, position + glm::vec3(0.0f, 0.1f, 0.0f) + away * throwDistance, 0.3f, 1, 0.7f);

    dead = true;
    if (EnemyController* controller = EnemyController::instance.get()) controller->deadZombies.push_back(this);
    if (GamePlay* gamePlay = GamePlay::instance.get()) RemoveFrom(gamePlay->zombies, self);

    if (Animator* animator = anim.get()) {
        animator->SetBool("Die1", true);
        animator->SetBool("ReturnRun", false);
    }
    if (Rigidbody* body = rb.get()) body->SetKinematic(true);
    if (CapsuleCollider* capsule = sphereCollider.get()) capsule->SetEnabled(false);
}

void Enemy::Reincarnate() {
    // A zombie taken from the pool before its body was cleared away stays in play: the rest of its
    // death (the throw back, the hiding) is called off.
    if (waitToDie) StopSequence(waitToDie);
    waitToDie = {};
    deathJump.Kill(false);
    StartSequence(StartAnim());

    GamePlay* gamePlay = GamePlay::instance.get();
    const PlayerController* hero = PlayerController::instance.get();
    const glm::vec3 heroAt = hero ? hero->gameObject().position() : glm::vec3(0.0f);
    glm::vec3 spawnPoint(0.0f);
    if (const GameObject* places = gamePlay ? gamePlay->zombiePlacesParent.get() : nullptr) {
        float farthest = -std::numeric_limits<float>::infinity();
        for (int i = 0; i < places->childCount(); ++i) {
            const glm::vec3 place = places->GetChild(i)->position();
            const float distance = glm::distance(place, heroAt);
            if (distance > farthest) {
                farthest = distance;
                spawnPoint = place;
            }
        }
    }

    if (EnemyController* controller = EnemyController::instance.get()) {
        auto& pool = controller->deadZombies;
        auto found = std::find(pool.begin(), pool.end(), this);
        if (found != pool.end()) pool.erase(found);
    }
    if (gamePlay) gamePlay->zombies.push_back(&gameObject());

    blows.Rise();
    if (Rigidbody* body = rb.get()) body->SetKinematic(false);
    ReadWorldValues();
    health = 50 + 30 * StoredWorld();

    const float r0 = Random::Range(0.0f, 1.0f);
    const float r1 = Random::Range(0.0f, 1.0f);
    const float r2 = Random::Range(1.0f, 3.0f);
    const glm::vec3 position = spawnPoint + Direction(glm::vec3(r0, 0.0f, r1)) * r2;
    groundHeight = position.y;
    if (Rigidbody* body = rb.get()) {
        body->SetPosition(position);
    } else {
        gameObject().SetPosition(position);
    }

    dead = false;
    if (Animator* animator = anim.get()) {
        animator->SetBool("Die1", false);
        animator->SetBool("ReturnRun", true);
    }
    if (CapsuleCollider* capsule = sphereCollider.get()) capsule->SetEnabled(true);
}

void Enemy::SetPose(std::string_view name, bool value) {
    Animator* animator = anim.get();
    if (animator && animator->GetBool(name) != value) animator->SetBool(name, value);
}

void Enemy::ReadWorldValues() {
    const int world = StoredWorld();
    speed = 2.0f * (1.0f + 0.03f * static_cast<float>(world));
    damage = 15 + 5 * world;
}

Sequence Enemy::StartAnim() {
    // Each zombie of a wave starts its animation at its own moment, so they do not move in step.
    co_await Wait(Random::Range(0.0f, 1.0f));
    if (Animator* animator = anim.get()) animator->SetEnabled(true);
}

Sequence Enemy::WaitToDie() {
    co_await Wait(2.0f);
    if (Animator* animator = anim.get()) animator->SetEnabled(false);
    gameObject().SetActive(false);
}
