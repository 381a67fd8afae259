#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/sequence/Sequence.h"

class Collider;

/// A component with the game's per-frame hooks. Every hook runs only while the behaviour is
/// enabled and its object is active in the hierarchy, in creation order across the scene.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}
    ~Behaviour() override;

    /// Runs `sequence` from the next resume point of this frame on; it belongs to this behaviour
    /// and stops when the object is deactivated or the behaviour is removed.
    SequenceHandle StartSequence(Sequence sequence);
    /// Stops one sequence; a finished or unknown handle is ignored.
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    /// Calls `action` after `delaySeconds` of game time (stands still at time scale 0). Cancelled
    /// when the behaviour is destroyed or by `CancelInvoke`.
    void Invoke(std::function<void()> action, float delaySeconds);
    void CancelInvoke();

    /// Leaves every per-frame phase (FixedUpdate, Update, LateUpdate) until `Wake`: for a behaviour
    /// with nothing to do until other code calls on it, such as a coin waiting in its pile. Unlike
    /// switching it off, this leaves its enabled state, its Start and its sequences alone. Woken
    /// during a phase, it still runs in that phase when its turn is yet to come. O(1).
    void Sleep();
    void Wake();
    bool asleep() const { return asleep_; }

protected:
    friend class Scene;
    friend class PhysicsWorld;
    friend class Animator;

    virtual void Start() {}
    // Left alone, these tell the scene that this behaviour has nothing to do in their phase, and
    // it is passed over from then on; an override therefore never calls them.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// Trigger contacts: first touch, every physics step while touching, end of touch.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// A named event of the clip playing on this object's animator.
    virtual void OnAnimationEvent(std::string_view /*eventName*/) {}

private:
    friend class Component;
    void StopOwnedWork();

    bool started_ = false;
    bool asleep_ = false;
    size_t sceneSlot_ = 0;  // index in its scene's behaviour list, kept by the scene
};
