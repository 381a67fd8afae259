#include "app/HeadlessRunner.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"

int RunHeadless(const AppOptions& options) {
    EngineConfig config;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    Engine engine(config);
    constexpr double kFrameSeconds = 1.0 / 60.0;
    const long frames = options.frames ? *options.frames : static_cast<long>(options.seconds.value_or(10.0) * 60.0 + 0.5);
    for (long i = 0; i < frames && !engine.quitRequested; ++i) engine.Frame(kFrameSeconds);
    engine.Quit();
    spdlog::info("ran {} frames ({:.1f} s of game time)", engine.clock().frameCount(), engine.clock().time());
    return kExitOk;
}
