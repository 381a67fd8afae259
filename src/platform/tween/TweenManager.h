#pragma once

#include <cstdint>
#include <vector>

#include "platform/tween/TweenData.h"
#include "platform/tween/TweenHandle.h"

/// The running tweens of one engine, advanced once a frame after the resumed sequences. Tweens
/// advance in creation order, so a later tween on the same value wins. Game code uses `Tween`
/// and `TweenHandle`; this is their engine-side state.
class TweenManager {
public:
    /// Takes over `tween` (its settings and what it drives) and returns its handle. A tween added
    /// during `Advance` (from a completion action) first advances on the next frame.
    TweenHandle Add(TweenData tween);
    /// The tween named `id` while it is active, else nullptr. The pointer is valid only until
    /// the next tween is added; do not keep it.
    TweenData* Find(uint64_t id);
    /// Stops one tween; see `TweenHandle::Kill`.
    void Kill(uint64_t id, bool complete);
    /// Stops every active tween on `target`.
    void KillTarget(const Object& target, bool complete);
    /// Stops every tween without completing any.
    void KillAll();

    /// Moves every tween on by the frame's game seconds (or real seconds, when it is independent
    /// of the time scale). Kills the tweens whose target is gone or about to be destroyed,
    /// without completing them. Allocates nothing unless an action does.
    void Advance(float scaledSeconds, float unscaledSeconds);

    /// Tweens neither finished nor killed; for tests and diagnostics.
    size_t activeCount() const;

private:
    /// Marks tween `index` finished; with `complete` writes the end and calls the action.
    void Finish(size_t index, bool complete);

    std::vector<TweenData> tweens_;  // in creation order, so sorted by id
    uint64_t nextId_ = 1;
};
