// Holdout's entry point. The window front end comes with the renderer; until then every run is
// headless: fixed 1/60 s frames, as fast as the machine allows.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <spdlog/spdlog.h>

#include "content/GameVersion.h"
#include "platform/Engine.h"

namespace {

struct RunOptions {
    bool headless = false;
    double seconds = 10.0;
    long frames = -1;
    uint64_t seed = 0;
    std::string dataDir;
};

int RunHeadless(const RunOptions& options) {
    EngineConfig config;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    Engine engine(config);
    const double frameSeconds = 1.0 / 60.0;
    const long frames = options.frames >= 0 ? options.frames : static_cast<long>(options.seconds * 60.0 + 0.5);
    for (long i = 0; i < frames && !engine.quitRequested; ++i) engine.Frame(frameSeconds);
    engine.Quit();
    spdlog::info("ran {} frames ({:.1f} s of game time)", engine.clock().frameCount(), engine.clock().time());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    CLI::App app{"Holdout: defend the base against endless waves of zombies."};
    app.set_version_flag("--version", std::string("holdout ") + GameVersion());
    app.add_flag("--headless", options.headless, "Run without window or sound");
    auto* seconds = app.add_option("--seconds", options.seconds, "Game seconds to run (headless)")->check(CLI::NonNegativeNumber);
    app.add_option("--frames", options.frames, "Frames to run (headless)")->check(CLI::NonNegativeNumber)->excludes(seconds);
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--data-dir", options.dataDir, "Where the saved progress lives");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    if (!options.headless) {
        spdlog::info("the window front end is not built yet; starting a headless run instead");
    }
    return RunHeadless(options);
}
