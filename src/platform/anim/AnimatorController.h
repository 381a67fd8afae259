#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"

/// The state machine of an animator as plain content data: parameters, states with their clips,
/// and the transitions between them. Build it once in content code and share it between animators
/// as `std::shared_ptr<const AnimatorController>`; an animator checks it when it is assigned.
// Every field has an initialiser so that content may name only the fields it needs.
struct AnimatorController {
    enum class ParameterType { Bool, Trigger };

    struct Parameter {
        std::string name{};
        ParameterType type = ParameterType::Bool;
        /// Starting value of a bool; a trigger always starts unset.
        bool defaultValue = false;
    };

    struct State {
        std::string name{};
        AnimationClip clip{};
    };

    struct Condition {
        std::string parameter{};
        /// A bool must equal this; a trigger must be set (true) or unset (false).
        bool value = true;
    };

    /// Taken at once (no blending) when every condition holds and, with `exitTime`, once the
    /// current state's normalized time has reached that fraction. An animator takes at most one
    /// a frame, before it moves its play head. Triggers that the transition requires set are
    /// consumed when it is taken.
    struct Transition {
        /// A state name, or `kAnyState` to leave whatever state plays.
        std::string from{};
        std::string to{};
        std::vector<Condition> conditions{};
        std::optional<float> exitTime{};
        /// Only for `kAnyState`: may restart `to` while it already plays.
        bool canTransitionToSelf = false;
    };

    /// The `from` of transitions checked in every state, before the current state's own.
    static constexpr std::string_view kAnyState = "AnyState";

    std::string name{};
    std::vector<Parameter> parameters{};
    std::vector<State> states{};
    /// Checked in this order; the first that applies is taken.
    std::vector<Transition> transitions{};
    /// Where an animator starts; empty means the first state.
    std::string defaultState{};

    /// Adds a bool parameter.
    void AddBool(std::string parameterName, bool defaultValue = false);
    /// Adds a trigger parameter (set until a transition consumes it).
    void AddTrigger(std::string parameterName);
    /// Adds a state playing `clip`, with the clip's events put in time order.
    void AddState(std::string stateName, AnimationClip clip);
    /// Adds a transition; see `Transition`.
    void AddTransition(Transition transition) { transitions.push_back(std::move(transition)); }
};
