#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/shared/Blows.h"
#include "platform/core/Behaviour.h"

class Animator;
class GameObject;
class Rigidbody;

/// A hired soldier made from the first following hostage: it runs at the nearest zombie, stops
/// within 4 units and shoots pooled bullets every 0.5 s of firing time. A dead soldier lies for
/// 4 s and then turns back into a hidden hostage.
class Warrior : public Behaviour {
public:
    Ref<GameObject> currentTarget;
    Ref<Rigidbody> rb;
    Ref<Animator> anim;
    int damage = 0;
    int health = 0;
    int fullHealth = 0;
    bool isAlive = false;
    float attackInterval = 0.0f;
    /// Units per second.
    float speed = 2.0f;
    Ref<GameObject> bulletParent;
    Ref<GameObject> bulletPosition;
    Ref<GameObject> helmet;
    Ref<GameObject> healthBar;

    /// A zombie's blow: hit flash, loss of `damage` points, death at 0 or below. A fallen soldier
    /// takes no more blows.
    void ReceiveDamage(int damage);
    /// Leaves `GamePlay::soldiers`, falls, and 4 s later turns back into a hidden hostage.
    void Die();

    // Shared with the machine guns.
    /// The nearest entry of `GamePlay::zombies` within 100 units of `from`, the earlier on a tie.
    static GameObject* NearestZombie(glm::vec3 from);
    /// Fires the first pooled bullet under `pool` from `muzzle` with `damage`; no shot while every
    /// bullet of the pool is in flight.
    static void FireBullet(GameObject* pool, const GameObject* muzzle, int damage);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void SetEnemy();
    void MoveToEnemy();
    void HitTarget();
    void MoveBullet();
    void SetWork(bool work);
    Sequence End();

    Blows blows;
};
