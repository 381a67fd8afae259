#pragma once

#include "platform/core/Behaviour.h"

/// A hired worker that fetches gems from the world's mines to the collect place.
/// Stand-in: it joins `GamePlay::miners`, takes blows and dies; gem trips, animation, hit flash,
/// health bar and the return to the hostage pool are still to come.
class Miner : public Behaviour {
public:
    int health = 0;
    bool isAlive = false;
    /// True while the miner is on a gem trip (it holds a reserved place on the gem stack).
    bool isWorking = false;

    /// Starts the next gem trip when the stack has room. Stand-in: does nothing yet.
    void GoMining();
    /// A zombie's blow; at 0 or below the miner dies.
    void ReceiveDamage(int damage);
    /// Leaves `GamePlay::miners` and frees the reserved stack place.
    void Die();

protected:
    void Awake() override;
};
