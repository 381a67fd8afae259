#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/units/HiredUnit.h"

class Animator;
class GameObject;
class Rigidbody;

/// A hired soldier made from the first following hostage: it runs at the nearest zombie, stops
/// within 4 units and shoots pooled bullets every 0.5 s of firing time. A dead soldier lies for
/// 4 s and then turns back into a hidden hostage.
class Warrior : public HiredUnit {
public:
    Ref<GameObject> currentTarget;
    int damage = 0;
    float attackInterval = 0.0f;
    /// Units per second.
    float speed = 2.0f;
    Ref<GameObject> bulletParent;
    Ref<GameObject> bulletPosition;

    // Shared with the machine guns.
    /// The nearest entry of `GamePlay::zombies` within 100 units of `from`, the earlier on a tie.
    static GameObject* NearestZombie(glm::vec3 from);
    /// Fires the first pooled bullet under `pool` from `muzzle` with `damage`; no shot while every
    /// bullet of the pool is in flight.
    static void FireBullet(GameObject* pool, const GameObject* muzzle, int damage);

protected:
    void Awake() override;
    void FixedUpdate() override;
    const Role& role() const override;
    /// The gun and its bullets.
    void PutAwayGear() override;

private:
    void SetEnemy();
    void MoveToEnemy();
    void HitTarget();
    void MoveBullet();
    void SetWork(bool work);
};
