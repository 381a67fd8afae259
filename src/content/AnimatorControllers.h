#pragma once

#include <memory>

#include "platform/anim/AnimatorController.h"

/// The state machines of the game's characters, as content. Rates of fire and of blows live in
/// their clips: a shooting clip loops once per shot and calls its weapon's firing handler at a set
/// moment; the zombie's attack clip calls "Hit" once per blow. Built once and shared.
class AnimatorControllers {
public:
    /// Seconds between two blows of a zombie, and the moment of the blow within that time.
    static constexpr float kZombieBlowSeconds = 1.0f;
    static constexpr float kZombieBlowMoment = 0.45f;
    /// Where in a shooting clip the shot leaves the barrel, as a fraction of the clip.
    static constexpr float kShotMoment = 0.25f;

    /// The hero: bools Forward, Back, Left, Right, Stop, Shot, Die; triggers Dead and "1" to "6"
    /// (weapon poses). While "Shot" is set the pose's shooting clip loops and fires.
    static std::shared_ptr<const AnimatorController> Hero();
    /// A zombie: bools Run, Attack, Die1, ReturnRun; the attack clip calls "Hit".
    static std::shared_ptr<const AnimatorController> Zombie();
    /// A hostage and the miner, builder or soldier made from it: bools Idle, Walk, Work, Carry,
    /// Die, Miner, Builder, Warrior. Nothing here calls the game.
    static std::shared_ptr<const AnimatorController> Stickman();
};
