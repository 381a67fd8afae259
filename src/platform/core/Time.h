#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/PauseHold.h"

/// The game's view of the current engine's clocks (seconds). During a fixed step `deltaTime` is
/// the fixed step and `time` the fixed-step time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    /// The scale game time runs at now: 0 while something on screen holds the game.
    static float timeScale();
    /// The scale last written, which game time runs at when nothing holds it.
    static float playScale();
    /// 0 freezes game time, fixed steps and game-time waits; real time goes on.
    static void SetTimeScale(float scale);
    /// Holds game time still whenever `holding` answers true, for as long as the returned hold
    /// lives (keep it in the object whose overlay it asks about).
    static PauseHold HoldWhile(std::function<bool()> holding);
    static uint64_t frameCount();
    /// Inside a fixed step (its behaviours' FixedUpdate and the physics it runs).
    static bool inFixedStep();

    /// Full precision, for schedulers that compare clock readings.
    static double timeAsDouble();
    static double realtimeAsDouble();
};

/// App-wide settings and requests of the running program.
class Application {
public:
    /// Frames per second the front end paces itself to; 0 or less means as fast as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// Asks the front end to end the run after this frame.
    static void Quit();
    static bool quitRequested();
};
