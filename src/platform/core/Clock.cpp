/*
 * Turns real time into game time and fixed steps: BeginFrame fills the accumulator once a frame,
 * and NextFixedStep is then called until it returns false.
 */
#include "platform/core/Clock.h"

#include <algorithm>

void Clock::BeginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    realtime_ += realSeconds;
    // The cap applies after scaling: a frame of 0.5 s at scale 1 adds 0.333 here but 0.5 to the
    // unscaled clocks.
    deltaTime_ = std::min(realSeconds * static_cast<double>(timeScale()), kMaxFrameStep);
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
}

bool Clock::NextFixedStep() {
    // A hair of tolerance so that 0.02 s of frames summed in floating point still makes a step.
    if (accumulator_ + 1e-9 < kFixedStep) {
        inFixedStep_ = false;
        return false;
    }
    // The tolerance can let a step start slightly short, so the remainder is kept from going
    // negative.
    accumulator_ = std::max(accumulator_ - kFixedStep, 0.0);
    fixedTime_ += kFixedStep;
    inFixedStep_ = true;
    return true;
}

PauseHold Clock::HoldWhile(std::function<bool()> holding) {
    holds_.emplace_back(++lastHoldId_, std::move(holding));
    return PauseHold(*this, lastHoldId_);
}

void Clock::ReleaseHold(uint64_t id) {
    std::erase_if(holds_, [id](const auto& hold) { return hold.first == id; });
}

bool Clock::held() const {
    return std::any_of(holds_.begin(), holds_.end(), [](const auto& hold) { return hold.second && hold.second(); });
}
