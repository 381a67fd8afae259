#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/PauseHold.h"

/// The game's clocks for one engine. Game time advances by real time × time scale, at most
/// `kMaxFrameStep` a frame, and is cut into fixed steps of `kFixedStep`. The time scale is the one
/// written with `SetTimeScale`, or 0 while any hold stands: whatever is on screen that stops the
/// game asks for a hold once, so no overlay can lift another's pause.
class Clock {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameStep = 0.333;
    /// Waits and delayed calls are due this much before their exact time: they are given in float
    /// seconds, and 0.1f is a hair over 0.1, which would otherwise cost a whole extra frame.
    static constexpr double kDueTolerance = 1e-6;

    /// Starts frame n+1 after `realSeconds` of real time.
    void BeginFrame(double realSeconds);
    /// Takes the next whole fixed step of this frame, if any; game time reads as fixed time then.
    bool NextFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }

    /// The scale game time runs at now: 0 while a hold stands, else the written one.
    float timeScale() const { return held() ? 0.0f : timeScale_; }
    /// The written scale, which comes back when the last hold lets go.
    float playScale() const { return timeScale_; }
    /// Negative values are treated as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    /// Holds game time still whenever `holding` answers true (asked at every reading of the time
    /// scale, so it must be cheap) until the returned hold is destroyed or released.
    PauseHold HoldWhile(std::function<bool()> holding);
    void ReleaseHold(uint64_t id);
    /// Some hold stands now.
    bool held() const;

    double deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    float timeScale_ = 1.0f;
    std::vector<std::pair<uint64_t, std::function<bool()>>> holds_;
    uint64_t lastHoldId_ = 0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double realtime_ = 0.0;
    double accumulator_ = 0.0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};
