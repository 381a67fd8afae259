#pragma once

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class Enemy;

/// The scene's zombie spawner. It keeps the zombie pool and, once zombies are called, sends a wave
/// of W + 3 zombies out of it at once and then one wave after every wait, for as long as the scene
/// lives; the waits are shorter while every structure of the world stands. A map may fix the size
/// of a wave and the wait instead (the horde map does).
class EnemyController : public Behaviour {
public:
    inline static Ref<EnemyController> instance;
    /// The zombie pool, first in, first out: `Enemy::Die` appends, `Enemy::Reincarnate` removes.
    std::vector<Ref<Enemy>> deadZombies;
    /// Set from the map before the scene starts; unset, the world decides.
    std::optional<int> waveSize;
    std::optional<float> waveWait;

    inline static StaticReset resetStatics{[] { instance = nullptr; }};

    /// Starts the waves; only the first call has an effect.
    void CallZombies();

protected:
    void Awake() override;
    void Start() override;

private:
    /// The wave schedule: after `time` seconds a wave, then after every wait the next one, for as
    /// long as the scene lives.
    Sequence SetIntervalAttack(float time);
    /// Spawns up to `zombieCount` zombies from the front of the pool.
    void SetWave(int zombieCount);
    void SetZombie(Enemy& enemy);

    bool isZombiesComing = false;
};
