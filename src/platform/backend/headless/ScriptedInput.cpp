/*
 * Turns scripted calls into a queue of input frames, one per future poll. Each call checks the
 * scheduled state in fingersDown_ or keysDown_, asks ScheduleAfter for a poll number and appends
 * its event to the frame Batch returns. Poll hands out the front frame and advances polls_, which
 * keeps the front of the queue matched to the next poll.
 */
#include "platform/backend/headless/ScriptedInput.h"

#include <spdlog/spdlog.h>
#include <algorithm>

// The poll an event goes to: not before `earliest`, and never before an event already scheduled
// for the same finger or key, so that each one's story stays in order.
template <class Id>
uint64_t ScriptedInput::ScheduleAfter(std::map<Id, uint64_t>& lastPoll, Id id, uint64_t earliest) {
    // After a tap at poll 10 the finger's last event is its lift at 11, so a press made before the
    // next poll is also placed at 11, behind that lift. An id with no history starts at
    // `earliest`.
    auto it = lastPoll.find(id);
    const uint64_t poll = it == lastPoll.end() ? earliest : std::max(earliest, it->second);
    lastPoll[id] = poll;
    return poll;
}

void ScriptedInput::Press(float x, float y) { FingerDown(0, x, y); }
void ScriptedInput::Drag(float x, float y) { FingerMove(0, x, y); }
void ScriptedInput::Release() { FingerUp(0); }

void ScriptedInput::Tap(float x, float y) {
    if (fingersDown_.count(0)) {
        spdlog::warn("scripted input: tap while the pointer is down, ignored");
        return;
    }
    // The finger is up again once both events have gone out, so fingersDown_ is left alone and a
    // second tap may follow at once.
    const uint64_t poll = ScheduleAfter(fingerLastPoll_, 0, polls_);
    Batch(poll).touches.push_back({0, TouchPhase::Began, {x, y}});
    Batch(poll + 1).touches.push_back({0, TouchPhase::Ended, {x, y}});
    // ScheduleAfter recorded only the landing; without moving this on to the lift, a following
    // event could be queued ahead of it.
    fingerLastPoll_[0] = poll + 1;
}

void ScriptedInput::FingerDown(int fingerId, float x, float y) {
    if (fingersDown_.count(fingerId)) {
        spdlog::warn("scripted input: finger {} pressed while down, ignored", fingerId);
        return;
    }
    fingersDown_[fingerId] = {x, y};
    Batch(ScheduleAfter(fingerLastPoll_, fingerId, polls_)).touches.push_back({fingerId, TouchPhase::Began, {x, y}});
}

void ScriptedInput::FingerMove(int fingerId, float x, float y) {
    auto it = fingersDown_.find(fingerId);
    if (it == fingersDown_.end()) {
        spdlog::warn("scripted input: finger {} moved while up, ignored", fingerId);
        return;
    }
    it->second = {x, y};
    Batch(ScheduleAfter(fingerLastPoll_, fingerId, polls_)).touches.push_back({fingerId, TouchPhase::Moved, {x, y}});
}

void ScriptedInput::FingerUp(int fingerId) {
    auto it = fingersDown_.find(fingerId);
    if (it == fingersDown_.end()) {
        spdlog::warn("scripted input: finger {} lifted while up, ignored", fingerId);
        return;
    }
    // The lift reports the last position given by a press or move, so it must be read before the
    // erase below.
    Batch(ScheduleAfter(fingerLastPoll_, fingerId, polls_))
        .touches.push_back({fingerId, TouchPhase::Ended, it->second});
    fingersDown_.erase(it);
}

void ScriptedInput::Key(KeyCode key) {
    if (keysDown_.count(key)) {
        spdlog::warn("scripted input: key {} pressed while held, ignored", KeyCodeName(key));
        return;
    }
    const uint64_t poll = ScheduleAfter(keyLastPoll_, key, polls_);
    Batch(poll).keys.push_back({key, true});
    Batch(poll + 1).keys.push_back({key, false});
    // As with a tap, later events for this key must queue behind the release.
    keyLastPoll_[key] = poll + 1;
}

void ScriptedInput::HoldKey(KeyCode key) {
    if (!keysDown_.insert(key).second) {
        spdlog::warn("scripted input: key {} held twice, ignored", KeyCodeName(key));
        return;
    }
    Batch(ScheduleAfter(keyLastPoll_, key, polls_)).keys.push_back({key, true});
}

void ScriptedInput::ReleaseKey(KeyCode key) {
    if (keysDown_.erase(key) == 0) {
        spdlog::warn("scripted input: key {} released while up, ignored", KeyCodeName(key));
        return;
    }
    Batch(ScheduleAfter(keyLastPoll_, key, polls_)).keys.push_back({key, false});
}

// Sizes are not queued per call: the last one set before a poll wins.
void ScriptedInput::SetScreenSize(int width, int height) { Batch(polls_).screenSize = glm::ivec2(width, height); }

void ScriptedInput::Poll(InputFrame& frame) {
    if (!batches_.empty()) {
        // The swap replaces the whole frame, and whatever the caller's held is dropped with the
        // popped batch. With nothing queued the caller's frame is left untouched.
        std::swap(frame, batches_.front());
        batches_.pop_front();
    }
    ++polls_;
}

InputFrame& ScriptedInput::Batch(uint64_t poll) {
    // `poll` must not be below polls_, or the unsigned difference would wrap. At polls_ 5, poll 6
    // is index 1, and the queue grows to two frames with empty ones filling any gap.
    const auto index = static_cast<size_t>(poll - polls_);
    if (batches_.size() <= index) batches_.resize(index + 1);
    return batches_[index];
}
