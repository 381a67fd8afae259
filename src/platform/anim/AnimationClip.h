#pragma once

#include <string>
#include <vector>

/// One clip as content defines it: how long it plays and the named moments the game listens for
/// (a shot leaving the barrel, a blow landing). Rates of fire and of blows live here.
// Every field has an initialiser so that content may name only the fields it needs.
struct AnimationClip {
    struct Event {
        /// Seconds of clip time, 0 to `length` inclusive.
        float time = 0.0f;
        std::string name{};
    };

    std::string name{};
    /// Seconds at speed 1; must be greater than 0.
    float length = 1.0f;
    /// A looping clip starts over at `length`; one that does not loop holds its last pose.
    bool loop = false;
    /// Multiplies the animator's speed while this clip plays; negative counts as 0.
    float speed = 1.0f;
    /// In time order: `AnimatorController::AddState` sorts them, an animator refuses them unsorted.
    std::vector<Event> events{};
};
