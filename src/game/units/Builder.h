#pragma once

#include "game/units/HiredUnit.h"

class Animator;
class GameObject;
class Rigidbody;

/// A hired worker made from a rescued hostage. Every physics step it heads for the nearest wall
/// piece or gate leaf of the world that is not whole and hammers it up; when everything stands
/// whole it idles at one picked at random. A dead builder turns back into a hidden hostage.
class Builder : public HiredUnit {
public:
    float speed = 2.0f;  // units per second
    /// The structure the builder walks to or works on; none while there is nothing to do.
    Ref<GameObject> currentBuilding;
    Ref<GameObject> hammer;

protected:
    void Awake() override;
    void FixedUpdate() override;
    const Role& role() const override;
    void PutAwayGear() override;

private:
    /// Picks `currentBuilding` afresh: the nearest structure that is not whole, within 100 units.
    void SetWall();
    /// True when every structure of the current world is whole (also when there are none).
    bool IsAllBuildingsBuilded() const;
    /// One hammer stroke on `currentBuilding`.
    void Build();
};
