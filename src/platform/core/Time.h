#pragma once

#include <cstdint>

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
    static float timeScale();
    /// 0 freezes game time, fixed steps and game-time waits; real time goes on.
    static void SetTimeScale(float scale);
    static uint64_t frameCount();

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
