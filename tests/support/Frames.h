#pragma once

#include "platform/Engine.h"
#include "platform/core/Time.h"

// Whole frames of an engine, for the fixtures of every test area.

/// Runs `count` frames of `seconds` of real time each.
inline void StepFrames(Engine& engine, int count, double seconds) {
    for (int i = 0; i < count; ++i) engine.Frame(seconds);
}

/// The number of whole frames of `frameSeconds` nearest to `seconds`.
inline int FramesIn(double seconds, double frameSeconds) { return static_cast<int>(seconds / frameSeconds + 0.5); }

/// Runs frames of `seconds` each until `done()` holds before a frame, at most `limit` frames.
template <class Done>
void StepFramesUntil(Engine& engine, Done done, int limit, double seconds) {
    for (int i = 0; i < limit && !done(); ++i) engine.Frame(seconds);
}

/// Runs frames of `seconds` each while game time stands still (a loading cover), at most `limit`.
inline void StepWhileFrozen(Engine& engine, int limit, double seconds) {
    StepFramesUntil(
        engine, [] { return Time::timeScale() != 0.0f; }, limit, seconds);
}
