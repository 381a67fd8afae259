#pragma once

#include "platform/core/Behaviour.h"

class Enemy;
class ParticleSystem;

/// Bursts a zombie apart in a puff of bits as it falls: plays `burst` once at each death.
class DeathBurst : public Behaviour {
public:
    Ref<Enemy> enemy;           // (scene) on the same zombie
    Ref<ParticleSystem> burst;  // (scene)

protected:
    void LateUpdate() override;

private:
    bool wasDead_ = false;
};
