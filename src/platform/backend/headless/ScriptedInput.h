#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>

#include <glm/glm.hpp>

#include "platform/input/InputBackend.h"
#include "platform/input/KeyCode.h"

/// Input for headless runs and tests: calls made between two engine frames arrive together at
/// the next frame's poll; `Tap` and `Key` also schedule their release for the poll after. The
/// primary pointer is finger 0. Positions are in pixels, y measured up from the bottom edge.
/// Calls that make no sense in the scheduled state (pressing a finger that is down, dragging
/// one that is up) log a warning and are ignored.
class ScriptedInput final : public InputBackend {
public:
    /// The primary finger lands at (x, y).
    void Press(float x, float y);
    /// The primary finger moves to (x, y).
    void Drag(float x, float y);
    /// The primary finger lifts where it is.
    void Release();
    /// The primary finger lands at (x, y) now and lifts at the next frame.
    void Tap(float x, float y);

    /// Finger `fingerId` lands at (x, y); finger 0 is the primary one above, others are for
    /// multi-touch.
    void FingerDown(int fingerId, float x, float y);
    /// Finger `fingerId` moves to (x, y).
    void FingerMove(int fingerId, float x, float y);
    /// Finger `fingerId` lifts where it is.
    void FingerUp(int fingerId);

    /// `key` goes down now and up at the next frame.
    void Key(KeyCode key);
    /// `key` goes down now and stays down until `ReleaseKey` (steering in scripted runs).
    void HoldKey(KeyCode key);
    /// A held `key` goes up now.
    void ReleaseKey(KeyCode key);

    /// The front end's window now measures `width` x `height` pixels.
    void SetScreenSize(int width, int height);

    /// Hands over what was scheduled for this poll. O(events).
    void Poll(InputFrame& frame) override;

private:
    InputFrame& Batch(uint64_t poll);
    template <class Id>
    static uint64_t ScheduleAfter(std::map<Id, uint64_t>& lastPoll, Id id, uint64_t earliest);

    std::deque<InputFrame> batches_;  // batches_[0] goes out at poll number polls_
    uint64_t polls_ = 0;
    std::map<int, uint64_t> fingerLastPoll_;
    std::map<KeyCode, uint64_t> keyLastPoll_;
    // State once everything scheduled has gone out.
    std::map<int, glm::vec2> fingersDown_;
    std::set<KeyCode> keysDown_;
};
