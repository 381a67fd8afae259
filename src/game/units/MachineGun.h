#pragma once

#include "platform/core/Behaviour.h"

class GameObject;

/// A turret that the scene provides: while active it swings its head and barrel toward the
/// nearest zombie and, at zombies within 7 units, spins its barrels and fires a pooled bullet
/// every 0.1 s of firing time. Nothing damages it: zombies never take it as a target.
class MachineGun : public Behaviour {
public:
    Ref<GameObject> bulletParent;    // (scene)
    Ref<GameObject> bulletPosition;  // (scene) the muzzle
    Ref<GameObject> rotateObject;    // (scene) the barrels that spin while firing
    Ref<GameObject> lookPosition;    // (scene) reference point of the aiming
    Ref<GameObject> currentTarget;
    int damage = 0;
    int health = 0;
    int fullHealth = 0;
    bool isAlive = false;
    float attackInterval = 0.0f;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void SetEnemy();
    void HitTarget();
    void LookAtTarget(const GameObject& target);
    void MoveBullet();
};
