#pragma once

#include <cstdint>

/// The game's clocks for one engine. Game time advances by real time × time scale, at most
/// `kMaxFrameStep` a frame, and is cut into fixed steps of `kFixedStep`.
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

    float timeScale() const { return timeScale_; }
    /// Negative values are treated as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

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
