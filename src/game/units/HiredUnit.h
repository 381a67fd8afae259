#pragma once

#include <vector>

#include "game/shared/Blows.h"
#include "platform/core/Behaviour.h"

class Animator;
class GameObject;
class GamePlay;
class Rigidbody;
class Text;

/// What every hired unit (miner, builder, soldier: each made from a rescued hostage) shares by the
/// game's rules: its health and blows, and its fall and return. A felled unit leaves its roster in
/// `GamePlay` and its counter shows one fewer; it lies fallen for 4 s, then puts its gear away,
/// has its animator's flags cleared, turns back into a hidden hostage and asks the hostage spawner
/// for a placement 5 s later.
class HiredUnit : public Behaviour {
public:
    static constexpr float kFallenSeconds = 4.0f;
    static constexpr float kRespawnSeconds = 5.0f;

    int health = 0;
    int fullHealth = 0;
    bool isAlive = false;
    Ref<Animator> anim;
    Ref<Rigidbody> rb;  // the builder's and the soldier's; the miner walks by tweens
    Ref<GameObject> helmet;
    Ref<GameObject> healthBar;

    /// A zombie's blow: the hit flash, the health bar, and at 0 or below the fall, told over the
    /// unit as a loss. A fallen unit takes no more blows.
    void ReceiveDamage(int damage);
    /// The unit falls, once: a second call (a late blow, the world change) does nothing.
    void Die();

protected:
    /// Where a kind of unit is counted, the animator flag that makes the model play it, and the
    /// notice of its fall.
    struct Role {
        const char* animatorFlag;
        const char* fallNotice;
        std::vector<Ref<GameObject>> GamePlay::*roster;
        Ref<Text>* counter;
        int* limit;
    };

    virtual const Role& role() const = 0;
    /// What this kind of unit drops as it falls, before it leaves its roster.
    virtual void OnFall() {}
    /// The gear this kind of unit shows besides its helmet, put away as it turns back into a hostage.
    virtual void PutAwayGear() {}

    static void Show(const Ref<GameObject>& object, bool shown);

    Blows blows;

private:
    Sequence ReturnAsHostage();
};
