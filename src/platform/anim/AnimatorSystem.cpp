/*
 * Keeps the live animators sorted by creation serial and steps through a copy of that list each
 * frame, so event callbacks may add or remove animators during the walk.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

void AnimatorSystem::Add(Animator& animator) {
    // Finds the first larger serial: with 2, 5 and 9 live, serial 7 goes in before 9, however late
    // it was enabled.
    const auto at = std::upper_bound(live_.begin(), live_.end(), animator.serial_,
                                     [](uint64_t serial, const Entry& entry) { return serial < entry.serial; });
    live_.insert(at, Entry{animator.serial_, Ref<Animator>(&animator)});
}

void AnimatorSystem::Remove(const Animator& animator) {
    std::erase_if(live_, [&animator](const Entry& entry) { return entry.animator.get() == &animator; });
}

void AnimatorSystem::Advance(float scaledSeconds, float unscaledSeconds) {
    walk_ = live_;
    for (const Entry& entry : walk_) {
        // An earlier animator's event may have switched this one off.
        Animator* animator = entry.animator.get();
        if (animator && animator->isActiveAndEnabled()) animator->Advance(scaledSeconds, unscaledSeconds);
    }
}
