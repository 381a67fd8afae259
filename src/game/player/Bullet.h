#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

class Collider;
class GameObject;

/// A pooled bullet. Fired, it flies straight along its forward axis at 17 units per second for
/// 2 s; on touching a zombie it hurts it (or, with the bazooka, every zombie within 5 units) and
/// goes back to its pool holder as the last child.
class Bullet : public Behaviour {
public:
    float lifeTime = 0.0f;
    /// Damage dealt by the next hit; set by the shooter at every shot.
    int damage() const { return damage_; }
    void SetDamage(int damage) { damage_ = damage; }
    /// The pool holder this bullet belongs to, remembered at start.
    Ref<GameObject> parent;

    /// Back into the pool: re-attached as the holder's last child, zeroed and hidden.
    void ResetPosition();

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool IsAreaHit() const;
    void SingleHit(GameObject& zombie);
    void AreaHit();

    int damage_ = 0;
    std::vector<Ref<GameObject>> blast_;  // reused snapshot of the zombies for area hits
};
