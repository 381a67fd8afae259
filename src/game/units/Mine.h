#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/ParticleSystem.h"

/// A decoy mine bought with a rewarded ad at its pad: for 15 s it draws every zombie to itself,
/// then it blows up and kills the zombies near it.
class Mine : public Behaviour {
public:
    Ref<ParticleSystem> mineParticle;       // (scene) plays while the mine waits
    Ref<ParticleSystem> explosionParticle;  // (scene) the blast

    /// Places the mine: the zombies go for it at once, and it blows up 15 s later.
    void SetMine();

private:
    Sequence BuildMine();
};
