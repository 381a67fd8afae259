#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

/// Names one tween of the current engine; 0 is none. A plain value: copy it freely and keep it
/// across frames. Every call on a finished, killed or unknown tween is ignored safely. The
/// setters return the handle so that they chain: `Tween::Move(o, p, 1).SetEase(Ease::Linear)`.
/// Settings are meant for right after creation; a change applies from the next advance on.
struct TweenHandle {
    uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;

    /// The curve from start to end; OutQuad unless set.
    TweenHandle SetEase(Ease ease) const;
    /// Seconds to wait before the tween starts and captures its start value. Ignored once the
    /// tween has started.
    TweenHandle SetDelay(float seconds) const;
    /// Called once when the tween reaches its end, or is killed with `complete`; replaces any
    /// earlier action. The action may start and kill tweens.
    TweenHandle OnComplete(std::function<void()> action) const;
    /// With true the tween runs on unscaled time, so it goes on at time scale 0; by default it
    /// runs on game time and stands still at time scale 0.
    TweenHandle SetUpdate(bool independentOfTimeScale) const;

    /// True while the tween exists and has neither finished nor been killed.
    bool IsActive() const;
    /// Stops the tween. Without `complete` the value stays where it is and the completion action
    /// is not called; with it the value jumps to the end and the action is called.
    void Kill(bool complete = false) const;
};
