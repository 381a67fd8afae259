#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

/// Plays an `AnimatorController` on its object: keeps the parameter values, picks the state from
/// them once a frame (after the tweens, before `LateUpdate`), moves the play head and calls
/// `OnAnimationEvent` on the live behaviours of its own object for every clip event it passes.
/// The renderer poses the object from `currentStateName()` and `normalizedTime()`.
class Animator final : public Component {
public:
    enum class UpdateMode {
        Normal,        ///< game time: stands still at time scale 0
        UnscaledTime,  ///< real time: runs on while the game is paused
    };

    /// Without a controller it stands still; see `SetController`.
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    /// Same controller and settings; the copy starts over in the default state with default values.
    Animator(const Animator& other);

    /// Checks `controller` and starts its default state with default parameter values. A faulty
    /// controller is logged and refused (the animator is left without one); nullptr clears it.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    /// Parameter values. An unknown name, or a bool used as a trigger (and back), logs a warning
    /// and changes nothing. `GetBool` of a trigger tells whether it is set. O(parameters).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that requires it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Name of the state playing; empty without a controller.
    const std::string& currentStateName() const;
    /// The clip of the state playing, or nullptr without a controller. Do not keep the pointer.
    const AnimationClip* currentClip() const;
    /// Clip time since the state was entered divided by the clip's length. It grows past 1 for
    /// every clip: a looping clip's pose is at the fractional part, one that does not loop holds
    /// its last pose from 1 on.
    float normalizedTime() const;

    /// Multiplies the play rate of every clip; negative counts as 0.
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::Normal;
    /// Off (the default): an animator that is disabled or whose object is deactivated starts over
    /// in the default state with default values when it comes back. On: it resumes where it stood.
    bool keepAnimatorStateOnDisable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Condition {
        int parameter;
        bool value;
        bool consumesTrigger;
    };
    /// A transition with its names looked up.
    struct Link {
        int from;  // -1: any state
        int to;
        float exitTime;  // negative: none
        bool canTransitionToSelf;
        std::vector<Condition> conditions;
    };

    /// One frame: at most one transition, then the play head moves and the events passed fire.
    void Advance(float scaledSeconds, float unscaledSeconds);
    void TakeTransition();
    void FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    /// Calls every live behaviour of the object; false once this animator may fire no more.
    bool Dispatch(const std::string& eventName, const Ref<Animator>& self, uint64_t entry);
    static bool CanFire(const Ref<Animator>& self, uint64_t entry);

    /// Looks up every name of `controller`; logs each fault and returns false on any.
    static bool Resolve(const AnimatorController& controller, std::vector<Link>& links, int& defaultState);
    /// The parameter's index, or -1 (logged) when it is missing or not of `kind` (if given).
    int FindParameter(std::string_view name, std::optional<AnimatorController::ParameterType> kind) const;
    void Restart();
    void Enter(int state);
    /// Sets a parameter; a change means the transitions must be looked at again.
    void SetValue(int index, bool value);

    static uint64_t nextSerial_;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Link> links_;   // any-state transitions first, then the others, each in content order
    std::vector<bool> values_;  // by parameter index
    int defaultState_ = -1;
    int state_ = -1;
    double stateTime_ = 0.0;  // clip seconds since the state was entered
    bool entering_ = false;   // the next step includes the state's moment 0
    bool restartOnEnable_ = false;
    // No transition can be taken before the play head reaches this normalised time, unless a
    // value changes or a state is entered first (both set it to -infinity: look again).
    float quietUntil_ = -std::numeric_limits<float>::infinity();
    uint64_t entries_ = 0;             // counts state entries, so a pass ends when a callback switches state
    uint64_t serial_ = nextSerial_++;  // creation order across all animators
};
