/*
 * Runs a state machine over animation clips and reports the clip events that playback passes.
 * Assigning a controller resolves its names to indices once, and a controller with any fault is
 * refused whole, which is why later code indexes states and values without checks. A frame enters
 * through Advance, which takes at most one transition, moves stateTime_, then hands the covered
 * span to FireEvents and Dispatch. Event handlers may change state or destroy the animator, so
 * entries_ is compared around those calls to tell whether the pass still belongs to the same state
 * entry.
 */
#include "platform/anim/Animator.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Misuse.h"

uint64_t Animator::nextSerial_ = 0;

namespace {

using ParameterType = AnimatorController::ParameterType;

int IndexOf(const std::vector<AnimatorController::State>& states, std::string_view name) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int IndexOf(const std::vector<AnimatorController::Parameter>& parameters, std::string_view name) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Rejects what the playback arithmetic cannot handle: normalizedTime and FireEvents divide by the
// length, and FireEvents stops at the first event beyond its window, which needs sorted events.
bool CheckClip(const AnimatorController& controller, const AnimatorController::State& state) {
    const AnimationClip& clip = state.clip;
    // Written as a negated comparison so that NaN fails too; a plain length <= 0 test would let it
    // through.
    if (!(clip.length > 0.0f) || !std::isfinite(clip.length)) {
        spdlog::error("animator controller '{}': state '{}' has a clip of length {}", controller.name, state.name,
                      clip.length);
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationClip::Event& event = clip.events[i];
        if (!(event.time >= 0.0f && event.time <= clip.length)) {
            spdlog::error("animator controller '{}': event '{}' of state '{}' at {} s is outside the clip",
                          controller.name, event.name, state.name, event.time);
            // Goes on after a bad event, so one load logs every faulty event of the clip.
            ok = false;
        } else if (i > 0 && event.time < clip.events[i - 1].time) {
            spdlog::error("animator controller '{}': events of state '{}' are not in time order", controller.name,
                          state.name);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// The resolved links can be copied as they are, because their indices refer to the same shared
// controller. serial_ is not listed, so its initialiser gives the copy a number of its own.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      controller_(other.controller_),
      links_(other.links_),
      defaultState_(other.defaultState_) {
    Restart();
}

bool Animator::Resolve(const AnimatorController& controller, std::vector<Link>& links, int& defaultState) {
    bool ok = true;
    const auto fail = [&](const std::string& what) {
        spdlog::error("animator controller '{}': {}", controller.name, what);
        ok = false;
    };
    if (controller.states.empty()) fail("it has no state");
    for (size_t i = 0; i < controller.states.size(); ++i) {
        const std::string& name = controller.states[i].name;
        // IndexOf returns the first match, so a later duplicate finds an index other than its own:
        // with idle, run, idle, the entry at 2 finds 0.
        if (name == AnimatorController::kAnyState || IndexOf(controller.states, name) != static_cast<int>(i)) {
            fail("the state name '" + name + "' is reserved or used twice");
        }
        // CheckClip stands before the && so that it still runs, and logs, after an earlier fault.
        ok = CheckClip(controller, controller.states[i]) && ok;
    }
    for (size_t i = 0; i < controller.parameters.size(); ++i) {
        const std::string& name = controller.parameters[i].name;
        if (IndexOf(controller.parameters, name) != static_cast<int>(i)) fail("parameter '" + name + "' is used twice");
    }
    defaultState = controller.defaultState.empty() ? 0 : IndexOf(controller.states, controller.defaultState);
    if (defaultState < 0) fail("the default state '" + controller.defaultState + "' does not exist");

    links.clear();
    for (const AnimatorController::Transition& transition : controller.transitions) {
        Link link{};
        // Both an any-state and an unknown name give -1 here. The check on link.from below tells
        // them apart and makes Resolve fail for the unknown one.
        link.from = transition.from == AnimatorController::kAnyState ? -1 : IndexOf(controller.states, transition.from);
        link.to = IndexOf(controller.states, transition.to);
        // -1 can stand for "no exit time" because a given exit time that is negative or NaN is
        // refused below.
        link.exitTime = transition.exitTime ? *transition.exitTime : -1.0f;
        link.canTransitionToSelf = transition.canTransitionToSelf;
        const std::string label = "the transition " + transition.from + " -> " + transition.to;
        if (link.from < 0 && transition.from != AnimatorController::kAnyState) fail(label + " leaves an unknown state");
        if (link.to < 0) fail(label + " leads to an unknown state");
        if (transition.exitTime && !(*transition.exitTime >= 0.0f)) fail(label + " has a negative exit time");
        for (const AnimatorController::Condition& condition : transition.conditions) {
            const int parameter = IndexOf(controller.parameters, condition.parameter);
            if (parameter < 0) {
                fail(label + " tests the unknown parameter '" + condition.parameter + "'");
                continue;
            }
            const bool trigger = controller.parameters[static_cast<size_t>(parameter)].type == ParameterType::Trigger;
            // A trigger is consumed only by a condition that wants it set; one that wants it unset
            // has nothing to clear.
            link.conditions.push_back({parameter, condition.value, trigger && condition.value});
        }
        links.push_back(std::move(link));
    }
    // Lets TakeTransition find any-state links first in a single pass. Stability matters since the
    // first applicable link wins: A->B, any->C, A->D becomes any->C, A->B, A->D.
    std::stable_partition(links.begin(), links.end(), [](const Link& link) { return link.from < 0; });
    return ok;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    std::vector<Link> links;
    int defaultState = -1;
    if (controller && !Resolve(*controller, links, defaultState)) {
        HOLDOUT_MISUSE("animator controller '{}' was refused; the animator has none", controller->name);
        controller.reset();
        links.clear();
    }
    controller_ = std::move(controller);
    links_ = std::move(links);
    defaultState_ = defaultState;
    Restart();
}

// Leaves values_ with one entry per parameter, which the indices in links_ depend on. Without a
// controller entries_ still goes up, so an event pass in progress ends when a handler clears the
// controller.
void Animator::Restart() {
    values_.clear();
    if (!controller_) {
        state_ = -1;
        stateTime_ = 0.0;
        entering_ = false;
        ++entries_;
        return;
    }
    for (const AnimatorController::Parameter& parameter : controller_->parameters) {
        values_.push_back(parameter.type == ParameterType::Bool && parameter.defaultValue);
    }
    Enter(defaultState_);
}

// Re-entering the state already playing counts as a new entry too: the play head returns to 0 and
// events at time 0 fire again.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0.0;
    entering_ = true;
    quietUntil_ = -std::numeric_limits<float>::infinity();
    ++entries_;
}

void Animator::SetValue(int index, bool value) {
    // Setting the same value again keeps quietUntil_, so code that sets a bool every frame does
    // not force a new search of the links.
    if (values_[static_cast<size_t>(index)] == value) return;
    values_[static_cast<size_t>(index)] = value;
    quietUntil_ = -std::numeric_limits<float>::infinity();
}

int Animator::FindParameter(std::string_view name, std::optional<ParameterType> kind) const {
    if (!controller_) {
        HOLDOUT_MISUSE("animator parameter '{}' set or read without a controller", name);
        return -1;
    }
    const int index = IndexOf(controller_->parameters, name);
    if (index < 0) {
        // Falls through to the final return, which passes on the negative index.
        HOLDOUT_MISUSE("animator controller '{}' has no parameter '{}'", controller_->name, name);
    } else if (kind && controller_->parameters[static_cast<size_t>(index)].type != *kind) {
        HOLDOUT_MISUSE("animator parameter '{}' of '{}' is not a {}", name, controller_->name,
                       *kind == ParameterType::Bool ? "bool" : "trigger");
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int index = FindParameter(name, ParameterType::Bool); index >= 0) SetValue(index, value);
}

bool Animator::GetBool(std::string_view name) const {
    const int index = FindParameter(name, std::nullopt);
    return index >= 0 && values_[static_cast<size_t>(index)];
}

void Animator::SetTrigger(std::string_view name) {
    if (const int index = FindParameter(name, ParameterType::Trigger); index >= 0) SetValue(index, true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int index = FindParameter(name, ParameterType::Trigger); index >= 0) SetValue(index, false);
}

const std::string& Animator::currentStateName() const {
    // Gives the returned reference something that outlives the call when there is no controller.
    static const std::string none;
    return controller_ ? controller_->states[static_cast<size_t>(state_)].name : none;
}

const AnimationClip* Animator::currentClip() const {
    return controller_ ? &controller_->states[static_cast<size_t>(state_)].clip : nullptr;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    return clip ? static_cast<float>(stateTime_ / static_cast<double>(clip->length)) : 0.0f;
}

void Animator::OnEnable() {
    // The restart is put off from OnDisable to here, so a disabled animator still reports its old
    // state, and values set meanwhile are lost unless keepAnimatorStateOnDisable is on.
    if (restartOnEnable_) Restart();
    restartOnEnable_ = false;
    Engine::Current().animators().Add(*this);
}

void Animator::OnDisable() {
    restartOnEnable_ = !keepAnimatorStateOnDisable;
    Engine::Current().animators().Remove(*this);
}

void Animator::Advance(float scaledSeconds, float unscaledSeconds) {
    const float delta = updateMode == UpdateMode::Normal ? scaledSeconds : unscaledSeconds;
    // A zero, negative or NaN step does nothing at all: no transition is taken, and entering_
    // stays set for the next real step.
    if (!controller_ || !(delta > 0.0f)) return;
    // Must come before the clip is read, so that a state entered now already plays for this step.
    TakeTransition();
    const AnimationClip& clip = controller_->states[static_cast<size_t>(state_)].clip;
    const double from = stateTime_;
    const bool includeFrom = entering_;
    // Cleared before the events fire; a handler that enters a state sets it again, and that must
    // last until the next step.
    entering_ = false;
    stateTime_ += static_cast<double>(delta) * std::max(speed, 0.0f) * std::max(clip.speed, 0.0f);
    if (clip.events.empty()) return;
    // Held while the events fire: a callback may replace the controller, and with it the clip.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    FireEvents(clip, from, stateTime_, includeFrom);
}

// Most frames nothing has changed since the last look: no value set anew, no state entered, and
// the play head short of every exit time still ahead. Then the answer is the same, none.
void Animator::TakeTransition() {
    const float progress = normalizedTime();
    if (progress < quietUntil_) return;
    float quietUntil = std::numeric_limits<float>::infinity();
    for (const Link& link : links_) {
        if (link.from >= 0 && link.from != state_) continue;
        if (link.from < 0 && link.to == state_ && !link.canTransitionToSelf) continue;
        // Progress counts whole loops and is not wrapped, so an exit time of 0.75 stays reached in
        // later loops and the link then waits on its conditions alone.
        if (link.exitTime >= 0.0f && progress < link.exitTime) {
            // Keeps the nearest exit time ahead. With exits at 0.5 and 0.9 and progress 0.3, the
            // next search waits for 0.5; from there it waits for 0.9, then for a value change.
            quietUntil = std::min(quietUntil, link.exitTime);
            continue;
        }
        const bool met =
            std::all_of(link.conditions.begin(), link.conditions.end(), [this](const Condition& condition) {
                return values_[static_cast<size_t>(condition.parameter)] == condition.value;
            });
        if (!met) continue;
        for (const Condition& condition : link.conditions) {
            // Written directly instead of through SetValue, since Enter resets quietUntil_ anyway.
            if (condition.consumesTrigger) values_[static_cast<size_t>(condition.parameter)] = false;
        }
        Enter(link.to);
        return;
    }
    quietUntil_ = quietUntil;
}

// The play head moved from `from` to `to` (clip seconds since the state was entered). Every
// moment of an event in (from, to] fires, and `from` itself right after the state was entered.
// A looping clip's event at `time` recurs at loop * length + time, so an event at the clip's end
// and one at its start both fire at each wrap, the end first.
void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    if (clip.events.empty()) return;
    // A handler may destroy this animator, so after each call its liveness is asked through this
    // handle and not through this.
    const Ref<Animator> self(this);
    const uint64_t entry = entries_;
    const double length = clip.length;
    // The divisions may round a moment into the neighbouring loop; one loop either side is looked
    // at and the comparison with the window decides.
    const double firstLoop = clip.loop ? std::max(0.0, std::floor(from / length) - 1.0) : 0.0;
    const double lastLoop = clip.loop ? std::floor(to / length) + 1.0 : 0.0;
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationClip::Event& event : clip.events) {
            const double moment = loop * length + static_cast<double>(event.time);
            if (moment > to) return;  // moments only grow from here on
            // Leaving out from itself keeps an event that fell exactly on the end of the last step
            // from firing twice.
            if (moment < from || (moment == from && !includeFrom)) continue;
            if (!Dispatch(event.name, self, entry)) return;
        }
    }
}

bool Animator::Dispatch(const std::string& eventName, const Ref<Animator>& self, uint64_t entry) {
    // The listeners as they are now, since a handler may add or remove components. Nested
    // dispatches share one stack, each walking its own stretch, so an event allocates nothing.
    static std::vector<Ref<Behaviour>> listeners;
    const size_t begin = listeners.size();
    const GameObject& object = gameObject();
    for (int i = 0; i < object.componentCount(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(object.GetComponentAt(i))) listeners.emplace_back(behaviour);
    }
    const size_t end = listeners.size();
    bool fired = true;
    // Walks by index because a nested dispatch may grow the vector and move its elements. If this
    // call holds 0 to 2, a nested one appends from 3 and cuts back to 3 before returning.
    for (size_t i = begin; i < end && fired; ++i) {
        fired = CanFire(self, entry);
        Behaviour* behaviour = listeners[i].get();
        if (fired && behaviour && behaviour->isActiveAndEnabled()) behaviour->OnAnimationEvent(eventName);
    }
    listeners.resize(begin);
    // Asks once more because the last handler may have ended the pass, and the loop checks only
    // before a call.
    return fired && CanFire(self, entry);
}

// Static and working through self alone, so it can be asked after the animator is gone; the null
// test must come first. A changed entries_ means a state was entered or the controller replaced
// since the pass began.
bool Animator::CanFire(const Ref<Animator>& self, uint64_t entry) {
    const Animator* animator = self.get();
    return animator && animator->entries_ == entry && animator->isActiveAndEnabled() && !animator->destroyRequested() &&
           !animator->gameObject().destroyRequested();
}
