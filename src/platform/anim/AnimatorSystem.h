#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

class Animator;

/// The live animators (enabled, on active objects), advanced once a frame in creation order.
class AnimatorSystem {
public:
    /// Moves every live animator by one frame; each picks the clock of its update mode. An
    /// animator that goes live during the walk first moves next frame. O(animators + events).
    void Advance(float scaledSeconds, float unscaledSeconds);

private:
    friend class Animator;

    struct Entry {
        uint64_t serial;
        Ref<Animator> animator;
    };
    /// Called from the animator's OnEnable and OnDisable.
    void Add(Animator& animator);
    void Remove(const Animator& animator);

    std::vector<Entry> live_;  // by creation serial
    std::vector<Entry> walk_;  // the copy that Advance walks, kept to reuse its memory
};
