#pragma once

#include "platform/core/Behaviour.h"

/// A hired soldier that runs at the nearest zombie and shoots it.
/// Stand-in: it joins `GamePlay::soldiers`, takes blows and dies; aiming, shooting, animation,
/// hit flash, health bar and the return to the hostage pool are still to come.
class Warrior : public Behaviour {
public:
    /// A zombie's blow; at 0 or below the warrior dies.
    void ReceiveDamage(int damage);
    /// Leaves `GamePlay::soldiers`.
    void Die();

protected:
    void Awake() override;

private:
    int health = 0;
    bool isAlive = false;
};
