#pragma once

#include "platform/core/Behaviour.h"

/// A one-time pile of pickups in the scene: child 1 holds the pickups, child 2 is the sign. Once
/// claimed (after a rewarded ad) it is hidden in every later launch.
class MoneyReward : public Behaviour {
public:
    /// Releases the pile's pickups to the hero and remembers the claim.
    void ClaimReward();

protected:
    void Start() override;
};
