/*
 * Turns the backend's events into one frame's input state. BeginFrame clears last frame's news,
 * ages the fingers, polls, applies the events and finally rebuilds the touch list. Mouse and
 * primary finger both go through PressPointer and ReleasePointer, so they share one pointer state.
 * `fingers_` also tracks the fingers that are being ignored, while `touches_` is the filtered copy
 * the game reads.
 */
#include "platform/input/InputSystem.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "platform/core/Misuse.h"

void InputSystem::SetBackend(InputBackend* backend) {
    // The screen size, the last pointer position and the multi-touch setting survive the change.
    backend_ = backend;
    pointerDown_ = pointerHeld_ = pointerUp_ = false;
    primaryFinger_.reset();
    fingers_.clear();
    touches_.clear();
    keysDown_.reset();
    keysHeld_.reset();
    keysUp_.reset();
}

void InputSystem::BeginFrame() {
    // Only the down and up news is cleared; what is held carries over until its release arrives.
    pointerDown_ = pointerUp_ = false;
    keysDown_.reset();
    keysUp_.reset();
    // Must come before the new events, or a finger landing in this poll would turn Stationary
    // before the game saw it Began.
    AgeFingers();

    if (backend_) {
        frame_.Clear();
        backend_->Poll(frame_);
        if (frame_.screenSize) {
            if (frame_.screenSize->x > 0 && frame_.screenSize->y > 0) {
                screenSize_ = *frame_.screenSize;
            } else {
                spdlog::warn("input: ignored a screen size of {} x {}", frame_.screenSize->x, frame_.screenSize->y);
            }
        }
        // Order is kept within each list but not between them: a key pressed before a click is
        // still applied after it.
        for (const auto& event : frame_.pointer) ApplyPointer(event);
        for (const auto& event : frame_.touches) ApplyTouch(event);
        for (const auto& event : frame_.keys) ApplyKey(event);
    }
    RebuildTouches();
}

Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        HOLDOUT_MISUSE("input: touch {} asked for, {} on the screen", index, touchCount());
        return Touch{};
    }
    return touches_[static_cast<size_t>(index)];
}

void InputSystem::SetMultiTouchEnabled(bool enabled) {
    multiTouchEnabled_ = enabled;
    // Fingers already being ignored stay ignored until they lift; only later landings are
    // affected.
    if (enabled) return;
    // The finger that holds the pointer stays; otherwise the first one down.
    std::optional<int> kept = primaryFinger_;
    for (Finger& finger : fingers_) {
        // If finger 3 held the pointer and is gone while 5 and 7 remain, 5 is kept and 7 dropped.
        // With no counted finger, `kept` stays empty and matches no id.
        if (!kept && finger.counted) kept = finger.touch.fingerId;
        finger.counted = finger.touch.fingerId == kept;
    }
    RebuildTouches();
}

// A finger's landing and moving are news for one frame only; lifted fingers leave the next frame.
void InputSystem::AgeFingers() {
    // Removal comes before the phase reset below, which would otherwise turn a lifted finger into
    // a resting one that never leaves.
    std::erase_if(fingers_, [](const Finger& finger) {
        return finger.touch.phase == TouchPhase::Ended || finger.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& finger : fingers_) finger.touch.phase = TouchPhase::Stationary;
}

void InputSystem::ApplyPointer(const InputFrame::PointerEvent& event) {
    switch (event.action) {
        case InputFrame::PointerAction::Press:
            PressPointer(event.position);
            break;
        case InputFrame::PointerAction::Move:
            pointerPosition_ = event.position;
            break;
        case InputFrame::PointerAction::Release:
            ReleasePointer(event.position);
            break;
    }
}

void InputSystem::ApplyTouch(const InputFrame::TouchEvent& event) {
    if (event.phase == TouchPhase::Stationary) return;
    if (event.phase == TouchPhase::Began) {
        // A finger id seen again without its end: the old finger's end was lost. If it held the
        // pointer, the pointer stays held by the new one, as a second mouse press would.
        const bool wasPrimary = primaryFinger_ == event.fingerId;
        // The stale entry goes before the check below, so a finger cannot be ignored because of
        // its own earlier landing.
        std::erase_if(fingers_, [&event](const Finger& finger) { return finger.touch.fingerId == event.fingerId; });
        const bool counted = wasPrimary || multiTouchEnabled_ || !HasCountedFingerDown();
        fingers_.push_back({Touch{event.fingerId, event.position, TouchPhase::Began}, counted});
        // Only a landing takes the pointer. With fingers 1 and 2 down, lifting 1 releases it and 2
        // does not inherit it; the next counted finger to land does. A pointer already held by the
        // mouse is not taken over.
        if (wasPrimary || (counted && !primaryFinger_ && !pointerHeld_)) {
            primaryFinger_ = event.fingerId;
            PressPointer(event.position);
        }
        return;
    }

    Finger* finger = FindFinger(event.fingerId);
    if (!finger) return;  // moves and ends of fingers we never saw land
    finger->touch.position = event.position;
    const bool primary = primaryFinger_ == event.fingerId;
    if (event.phase == TouchPhase::Moved) {
        // A finger that landed this frame reports Began however far it moved since.
        if (finger->touch.phase != TouchPhase::Began) finger->touch.phase = TouchPhase::Moved;
        if (primary) pointerPosition_ = event.position;
        return;
    }
    // The entry stays listed so that the game sees the final phase this frame; AgeFingers removes
    // it in the next.
    finger->touch.phase = event.phase;
    if (primary) {
        primaryFinger_.reset();
        ReleasePointer(event.position);
    }
}

void InputSystem::ApplyKey(const InputFrame::KeyEvent& event) {
    const size_t index = Index(event.key);
    // The bitsets throw on an index beyond their size, so such keys are dropped here.
    if (index == 0 || index >= kKeyCodeCount) return;
    // Only a change of state counts, so a repeated press gives no second down. A press and release
    // in one poll sets both the down and up bits and leaves the key not held.
    if (event.pressed && !keysHeld_.test(index)) {
        keysHeld_.set(index);
        keysDown_.set(index);
    } else if (!event.pressed && keysHeld_.test(index)) {
        keysHeld_.reset(index);
        keysUp_.set(index);
    }
}

void InputSystem::PressPointer(glm::vec2 position) {
    pointerPosition_ = position;
    // A press while held, such as a primary finger landing again, moves the pointer without
    // reporting another down.
    if (pointerHeld_) return;
    pointerHeld_ = true;
    pointerDown_ = true;
}

void InputSystem::ReleasePointer(glm::vec2 position) {
    pointerPosition_ = position;
    // A release without a known press, for instance after SetBackend forgot the hold, updates the
    // position but reports no up.
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    pointerUp_ = true;
}

bool InputSystem::HasCountedFingerDown() const {
    return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& finger) {
        return finger.counted && finger.touch.phase != TouchPhase::Ended && finger.touch.phase != TouchPhase::Canceled;
    });
}

InputSystem::Finger* InputSystem::FindFinger(int fingerId) {
    for (Finger& finger : fingers_) {
        if (finger.touch.fingerId == fingerId) return &finger;
    }
    return nullptr;
}

void InputSystem::RebuildTouches() {
    // Refilled from scratch in landing order, reusing the storage; indexes may therefore shift
    // between frames, while finger ids stay put.
    touches_.clear();
    for (const Finger& finger : fingers_) {
        if (finger.counted) touches_.push_back(finger.touch);
    }
}
