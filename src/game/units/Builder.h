#pragma once

#include "platform/core/Behaviour.h"

/// A hired worker that raises and repairs the walls and gates of the base.
/// Stand-in: it joins `GamePlay::builders`, takes blows and dies; building, walking, animation,
/// hit flash, health bar and the return to the hostage pool are still to come.
class Builder : public Behaviour {
public:
    int health = 0;
    bool isAlive = false;

    /// A zombie's blow; at 0 or below the builder dies.
    void ReceiveDamage(int damage);
    /// Leaves `GamePlay::builders`.
    void Die();

protected:
    void Awake() override;
};
