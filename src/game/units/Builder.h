#pragma once

#include "game/shared/Blows.h"
#include "platform/core/Behaviour.h"

class Animator;
class GameObject;
class Rigidbody;

/// A hired worker made from a rescued hostage. Every physics step it heads for the nearest wall
/// piece or gate leaf of the world that is not whole and hammers it up; when everything stands
/// whole it idles at one picked at random. A dead builder turns back into a hidden hostage.
class Builder : public Behaviour {
public:
    int health = 0;
    Ref<Animator> anim;
    bool isAlive = false;
    float speed = 2.0f;  // units per second
    int fullHealth = 0;
    /// The structure the builder walks to or works on; none while there is nothing to do.
    Ref<GameObject> currentBuilding;
    Ref<Rigidbody> rb;
    Ref<GameObject> hammer;
    Ref<GameObject> helmet;
    Ref<GameObject> healthBar;

    /// A zombie's blow: flashes the body, takes `damage` points and dies at 0 or below. A fallen
    /// builder takes no more blows.
    void ReceiveDamage(int damage);
    /// Leaves `GamePlay::builders`, falls, and 4 s later becomes a hidden hostage again.
    /// A second call on a fallen builder does nothing.
    void Die();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    /// Picks `currentBuilding` afresh: the nearest structure that is not whole, within 100 units.
    void SetWall();
    /// True when every structure of the current world is whole (also when there are none).
    bool IsAllBuildingsBuilded() const;
    /// One hammer stroke on `currentBuilding`.
    void Build();
    /// After the fall: back into the hostage pool.
    Sequence End();

    Blows blows;
};
