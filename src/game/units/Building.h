#pragma once

#include "platform/core/Behaviour.h"

/// A wall piece or gate leaf of a base. It starts unbuilt (inactive, no health); builders raise it
/// with `Repair` and zombies knock it down with `ReceiveDamage`.
class Building : public Behaviour {
public:
    int health = 0;
    int fullHealthPoint = 0;
    bool fullHp = false;

    /// A builder's hammer stroke: W + 1 health per call until whole.
    void Repair();
    /// A zombie's blow; at 0 the structure falls (leaves `GamePlay::buildings()`, goes inactive).
    void ReceiveDamage(int damage);

protected:
    void Awake() override;
};
