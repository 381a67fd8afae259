#include "platform/core/Clock.h"

#include <algorithm>

void Clock::BeginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    realtime_ += realSeconds;
    deltaTime_ = std::min(realSeconds * static_cast<double>(timeScale_), kMaxFrameStep);
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
}

bool Clock::NextFixedStep() {
    // A hair of tolerance so that 0.02 s of frames summed in floating point still makes a step.
    if (accumulator_ + 1e-9 < kFixedStep) {
        inFixedStep_ = false;
        return false;
    }
    accumulator_ = std::max(accumulator_ - kFixedStep, 0.0);
    fixedTime_ += kFixedStep;
    inFixedStep_ = true;
    return true;
}
