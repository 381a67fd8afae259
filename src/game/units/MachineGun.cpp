/*
 * Aims and fires a turret in fixed steps. Each step picks the nearest zombie afresh, fires if it
 * is in range, then turns the head and pitches the barrel a fraction of the way toward it. Firing
 * does not wait for the aim to settle, and a target out of range is still tracked. Bullets go
 * through Warrior's shared FireBullet, with the damage worked out in Awake.
 */
#include "game/units/MachineGun.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/shared/ChildPaths.h"
#include "game/shared/Steering.h"
#include "game/shared/StoredKeys.h"
#include "game/shared/Tuning.h"
#include "game/units/Warrior.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

constexpr float kFireRange = 7.0f;
constexpr float kShotInterval = 0.1f;
constexpr float kSpinDegreesPerSecond = 100.0f;
constexpr glm::vec3 kPitchPivotDrop{0.0f, 1.0f, 0.0f};
// A quarter turn down about x.
const glm::quat kHeadLying = EulerToQuat(glm::vec3(-90.0f, 0.0f, 0.0f));

}  // namespace

void MachineGun::Awake() {
    isAlive = true;
    const int world = StoredWorld();
    // Integer division raises the damage every second world: world 3 gives 20 + 5 * 1 = 25, with
    // health 160 + 120 = 280.
    damage = 20 + 5 * (world / 2);
    health = fullHealth = 160 + 40 * world;
}

void MachineGun::FixedUpdate() {
    if (!isAlive) return;
    SetEnemy();
    const GameObject* target = currentTarget.get();
    if (!target) return;  // the gun holds its last pose
    if (glm::distance(target->position(), gameObject().position()) < kFireRange) HitTarget();
    LookAtTarget(*target);
}

void MachineGun::SetEnemy() { currentTarget = Warrior::NearestZombie(gameObject().position()); }

void MachineGun::HitTarget() {
    const float dt = Time::deltaTime();
    // Grows only while a target is in range, and keeps its value between targets. It restarts from
    // 0 without carrying the excess: steps of 0.03 s fire on the fourth, at 0.12.
    attackInterval += dt;
    if (GameObject* barrels = rotateObject.get()) {
        const glm::quat spin = glm::angleAxis(glm::radians(kSpinDegreesPerSecond * dt), glm::vec3(0.0f, 1.0f, 0.0f));
        // Multiplied on the right, so the barrels spin about their own y axis however they are
        // mounted.
        barrels->SetLocalRotation(barrels->localRotation() * spin);
    }
    if (attackInterval > kShotInterval) {
        attackInterval = 0.0f;
        MoveBullet();
    }
}

void MachineGun::LookAtTarget(const GameObject& target) {
    GameObject* head = ChildPaths::kGunHead.From(gameObject());
    const GameObject* pivot = lookPosition.get();
    if (!head || !pivot) return;
    const float t = Tuning::kTurnRate * Time::deltaTime();
    const glm::vec3 aimedAt = target.position();
    const glm::vec3 from = pivot->position();
    // The head lies on its back and aims by turning about its own z through the heading.
    const glm::quat heading = HeadingRotation(aimedAt - from);
    // The quarter turn carries the head's own z onto world up, so the heading's y term, put in the
    // z place, gives the same yaw.
    const glm::quat aim = kHeadLying * glm::quat(heading.w, 0.0f, 0.0f, heading.y);
    head->SetRotation(Nlerp(head->rotation(), aim, t));

    GameObject* barrel = ChildPaths::kGunBarrel.From(gameObject());
    if (!barrel) return;
    // Height is measured from a point 1 unit below the pivot. A target 4 units away on the ground
    // and 4 below that point asks for 45 degrees of pitch.
    const glm::vec3 e = aimedAt - (from - kPitchPivotDrop);
    // Pitched down by the angle the target stands below the pivot.
    const glm::vec2 pitch = HalfTurn(std::sqrt(e.x * e.x + e.z * e.z), -e.y);
    barrel->SetLocalRotation(Nlerp(barrel->localRotation(), glm::quat(pitch.x, pitch.y, 0.0f, 0.0f), t));
}

void MachineGun::MoveBullet() { Warrior::FireBullet(bulletParent.get(), bulletPosition.get(), damage); }
