/*
 * Moves a hired builder between damaged structures and has him repair them, one decision per
 * physics step. FixedUpdate first lets SetWall renew currentBuilding, then either walks toward it
 * or, within reach, calls Build, which passes the stroke on to Building::Repair. The fullHp flag
 * of each Building steers the choice: while one is false the builder looks for the nearest such
 * structure, and once all are true he keeps a single random one.
 */
#include "game/units/Builder.h"

#include <algorithm>

#include "game/shared/ChildPaths.h"
#include "game/shared/Steering.h"
#include "game/shared/StoredKeys.h"
#include "game/shared/Tuning.h"
#include "game/units/Building.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kWorkReach = 1.0f;
constexpr float kSearchReach = 100.0f;
constexpr int kIdleChoices = 10;

}  // namespace

void Builder::Awake() {
    GamePlay* game = GamePlay::instance.get();
    isAlive = true;
    helmet = ChildPaths::kBuilderHelmet.From(gameObject());
    hammer = ChildPaths::kHammer.From(gameObject());
    healthBar = GamePlay::UnitHealthBar(gameObject());
    // Takes the health bar as an argument, so the bar has to be looked up before this call.
    blows.Attach(*this, ChildPaths::kUnitBody.From(gameObject()), GamePlay::kUnitColour, healthBar.get(),
                 [this] { return isAlive; });
    blows.Rise();

    const int world = StoredWorld();
    speed = Tuning::UnitSpeed(world);
    health = fullHealth = Tuning::WorkerHealth(world);

    rb = gameObject().AddComponent<Rigidbody>();
    // FixedUpdate sets position and turn itself; gravity or free rotation would work against it.
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true);
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);

    GameObject* model = ChildPaths::kUnitModel.From(gameObject());
    anim = model ? model->GetComponent<Animator>() : nullptr;
    if (anim) {
        anim->SetBool("Builder", true);
        anim->SetBool("Idle", false);
    }

    if (game) game->builders.emplace_back(&gameObject());
    Show(helmet, true);
}

void Builder::FixedUpdate() {
    blows.FollowOwner();
    // Clears any speed picked up from collisions, so that the builder moves only by the position
    // step below.
    if (rb) rb->SetVelocity(glm::vec3(0.0f));

    SetWall();
    GameObject* target = currentBuilding.get();
    if (!target || !isAlive || !rb) return;

    const glm::vec3 offset = GroundOffset(rb->position(), target->position());
    if (glm::length(offset) < kWorkReach) {
        // A structure beaten down to zero health is inactive and was taken out by RemoveBuilding.
        // It is entered again through AddBuilding and shown before the first stroke.
        if (!target->activeSelf()) {
            if (GamePlay::instance) GamePlay::instance->AddBuilding(*target);
            target->SetActive(true);
        }
        Build();
    } else {
        Show(hammer, false);
        if (anim && anim->GetBool("Work")) anim->SetBool("Work", false);
        // The step scales with time: at speed 2 and a step of 0.02 s he moves 0.04 units.
        rb->SetPosition(rb->position() + Direction(offset) * Time::deltaTime() * speed);
    }
    TurnToward(*rb, offset, Tuning::kTurnRate * Time::deltaTime());
}

void Builder::SetWall() {
    GamePlay* game = GamePlay::instance.get();
    GameObject* structures = game ? game->buildingsParent.get() : nullptr;
    if (!structures) {
        currentBuilding = nullptr;
        return;
    }
    // While something is damaged the old target is dropped and the search below starts afresh.
    // When all is whole the target is kept, otherwise he would set off for a new random place at
    // every step.
    if (!IsAllBuildingsBuilded()) {
        currentBuilding = nullptr;
    } else if (!currentBuilding) {
        // Everything stands whole: idle at one of the first ten structures, picked at random.
        currentBuilding = structures->GetChild(Random::Range(0, kIdleChoices));
    }

    float best = kSearchReach;
    const glm::vec3 here = gameObject().position();
    for (int i = 0; i < structures->childCount(); ++i) {
        GameObject* structure = structures->GetChild(i);
        const Building* building = structure->GetComponent<Building>();
        if (!building || building->fullHp) continue;
        const float distance = glm::length(GroundOffset(here, structure->position()));
        // The comparison is strict: of two equally near structures the earlier child wins, and one
        // 100 units away or more is not taken. If none is nearer, there is no target and he stands
        // still.
        if (distance < best) {
            currentBuilding = structure;
            best = distance;
        }
    }
}

bool Builder::IsAllBuildingsBuilded() const {
    const GamePlay* game = GamePlay::instance.get();
    const GameObject* structures = game ? game->buildingsParent.get() : nullptr;
    if (!structures) return true;
    for (int i = 0; i < structures->childCount(); ++i) {
        // Children without a Building component do not count as damaged, matching the search in
        // SetWall.
        const Building* building = structures->GetChild(i)->GetComponent<Building>();
        if (building && !building->fullHp) return false;
    }
    return true;
}

// Runs at every physics step within reach, also at a whole structure, so the idle builder keeps
// hammering there. FixedUpdate has already checked that currentBuilding is set.
void Builder::Build() {
    if (anim && !anim->GetBool("Work")) anim->SetBool("Work", true);
    Show(hammer, true);
    if (auto* building = currentBuilding->GetComponent<Building>()) building->Repair();
}

const HiredUnit::Role& Builder::role() const {
    // Static because the method returns a reference; one record serves all builders.
    static const Role kBuilder{"Builder", "A BUILDER FELL", &GamePlay::builders, &GamePlay::builderText,
                               &GamePlay::builderLimit};
    return kBuilder;
}

void Builder::PutAwayGear() { Show(hammer, false); }
