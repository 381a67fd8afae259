#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "game/shared/Blows.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenHandle.h"

class GameObject;

/// One zombie of the pool. Brought into play by the wave spawner, it walks every physics step to
/// the nearest structure, worker, soldier or the hero, strikes it when its attack animation says
/// so, and on death drops the hero's income in coins, jumps back from the blow, lies 2 s and hides.
class Enemy : public Behaviour {
public:
    int health = 0;
    Ref<Animator> anim;
    /// True from death until the next spawn; bullets pass a dead zombie by.
    bool dead = false;
    int damage = 0;
    float hitDistance = 0.0f;
    float speed = 0.0f;
    /// The current target. Kept when a search finds nothing new (it may have died meanwhile).
    Ref<GameObject> aim;
    Ref<Rigidbody> rb;
    Ref<CapsuleCollider> sphereCollider;
    /// Working distance of the target search (`GamePlay::ClosestObject` lowers it).
    float minDistance = 0.0f;
    /// The body's own colour, read once at start.
    glm::vec4 currentColor{1.0f};

    /// A hit of `damage` points from `bullet` (the object that dealt it; it sets the direction of
    /// the death jump; may be null). At 0 or below the zombie dies and drops the hero's income.
    void ReceiveDamage(int damage, const GameObject* bullet);
    /// Kills the zombie where it stands and returns it to the back of the pool, without hiding it
    /// or dropping money. `bullet` may be null (the body then falls in place).
    void Die(const GameObject* bullet);
    /// Brings a pooled zombie into play near the zombie place farthest from the hero, with the
    /// stored world's values. The spawner activates the object first.
    void Reincarnate();
    /// One blow at `aim`, called by the attack animation at the moment of impact.
    void Hit();

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnAnimationEvent(std::string_view eventName) override;

private:
    void SetAim();
    void MoveAim();
    void AttackAim();
    /// Sets the animator bool only when it changes.
    void SetPose(std::string_view name, bool value);
    /// The stored world's speed and damage.
    void ReadWorldValues();

    Sequence StartAnim();
    Sequence WaitToDie();

    /// The rest of a death (the hide 2 s later, the throw back), called off by a spawn that
    /// comes first.
    SequenceHandle waitToDie;
    float groundHeight = 0.0f;  // the height it walks at, from its spawn
    TweenHandle deathJump;
    Blows blows;
};
