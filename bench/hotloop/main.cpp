// hotloop: the whole engine under a crowd. N zombies chase the nearest of 30 targets through
// the real scene, behaviours, fixed step and (in the physics variant) rigid bodies; nothing is
// drawn. Prints one JSON line with the wall time per physics step.
//
//   hotloop --variant scan|physics --zombies N [--steps 3000] [--seed 1]
#include <sys/resource.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "Chaser.h"
#include "TargetBoard.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"

namespace {

// Passed to the engine as the whole frame time, so the default 3000 steps cover 60 s of game time.
constexpr double kStep = 0.02;
constexpr int kWallCount = 10;
constexpr float kWallRing = 30.0f;
// Degrees in one radian; dividing degrees by it gives the radians that cos and sin need.
constexpr float kDegrees = 57.29577951308232f;

struct Options {
    std::string variant = "scan";
    int zombies = 1000;
    int steps = 3000;
    uint64_t seed = 1;
};

using WallClock = std::chrono::steady_clock;

double Milliseconds(WallClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Takes its samples by value because it sorts them: the caller still needs its own list in time
// order to cut out the last steps. An empty list gives zeros, which also keeps the index
// arithmetic below from running under 0.
nlohmann::ordered_json Summary(std::vector<double> samples) {
    if (samples.empty()) return {{"median", 0.0}, {"mean", 0.0}, {"p95", 0.0}};
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    const double median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2.0;
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(n);
    // Nearest-rank percentile, turned into an index: 500 samples give rank 475 and index 474, a
    // single sample gives index 0.
    const size_t p95 = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n))) - 1;
    return {{"median", median}, {"mean", mean}, {"p95", samples[p95]}};
}

// Ten walls of 12 x 1 on a ring of radius 30, each with its long side along the ring.
void BuildWalls(Scene& scene) {
    // Steps of 36° close the circle with ten walls. Neighbouring centres are about 18.5 apart and
    // each wall is 12 long, so gaps remain for the crowd to pass through.
    for (int k = 0; k < kWallCount; ++k) {
        const float angle = static_cast<float>(k) * 36.0f / kDegrees;
        GameObject* wall = scene.CreateObject("Wall" + std::to_string(k));
        wall->SetPosition({kWallRing * std::cos(angle), 0.0f, kWallRing * std::sin(angle)});
        // A yaw of 90° - angle turns the box's local x onto the ring's tangent there.
        wall->SetEulerAngles({0.0f, 90.0f - static_cast<float>(k) * 36.0f, 0.0f});
        wall->AddComponent<BoxCollider>()->SetSize({12.0f, 1.0f, 1.0f});
    }
}

// The board comes first because each chaser needs a reference to it, and because its schedule must
// run ahead of their scans in each step.
void BuildScene(Scene& scene, const Options& options) {
    auto* board = scene.CreateObject("Targets")->AddComponent<TargetBoard>();
    board->CreateTargets();
    const bool physics = options.variant == "physics";
    if (physics) BuildWalls(scene);
    // Each zombie draws its angle and then its radius from this seed, in both variants alike, so
    // equal seeds and counts give equal starting places. Another draw in between, or a swapped
    // order, would change the placement and make results hard to compare.
    Random::InitState(options.seed);
    for (int i = 0; i < options.zombies; ++i) {
        const float angle = Random::Range(0.0f, 2.0f * 3.14159265358979f);
        // Starts the crowd well outside the wall ring of radius 30. At 2 units per second a zombie
        // covers at most 120 units in the default 60 s.
        const float radius = Random::Range(60.0f, 100.0f);
        GameObject* zombie = scene.CreateObject("Zombie");
        zombie->SetPosition({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
        if (physics) {
            // Added before the chaser, whose Awake looks for a rigid body and otherwise leaves it
            // moving the object directly.
            zombie->AddComponent<Rigidbody>();
            zombie->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
        }
        zombie->AddComponent<Chaser>(*board);
    }
}

// The peak of the whole process since it started, so scene setup counts as well as the steps.
double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Engine hot-loop benchmark: zombies chasing targets, one physics step per frame"};
    app.add_option("--variant", options.variant, "scan: zombies write their position; physics: rigid bodies")
        ->check(CLI::IsMember({"scan", "physics"}))
        ->required();
    app.add_option("--zombies", options.zombies, "number of zombies")->check(CLI::NonNegativeNumber)->required();
    app.add_option("--steps", options.steps, "physics steps of 0.02 s")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the placement")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    Engine engine;
    // Read after the engine is constructed, so setup_ms covers only registering and loading the
    // scene.
    const WallClock::time_point setupStart = WallClock::now();
    // The builder holds options by reference; they are declared before the engine and so outlive
    // it.
    engine.scenes().Register("Hotloop", [&options](Scene& scene) { BuildScene(scene, options); });
    engine.scenes().LoadNow("Hotloop");
    const double setupMs = Milliseconds(WallClock::now() - setupStart);

    std::vector<double> stepMs;
    // Reserved up front so that the sample list does not reallocate between steps.
    stepMs.reserve(static_cast<size_t>(options.steps));
    for (int step = 0; step < options.steps; ++step) {
        const WallClock::time_point start = WallClock::now();
        engine.Frame(kStep);
        // The clock is read before the sample is stored, so the store is not part of the measured
        // time.
        stepMs.push_back(Milliseconds(WallClock::now() - start));
    }

    // The last steps are reported apart from the whole run, since the crowd is by then closer to
    // its targets. Runs shorter than 500 steps use all their samples.
    const size_t tail = std::min<size_t>(500, stepMs.size());
    const nlohmann::ordered_json result = {
        {"variant", options.variant},
        {"zombies", options.zombies},
        {"steps", options.steps},
        {"step_ms", Summary(stepMs)},
        {"last500_ms", Summary(std::vector<double>(stepMs.end() - static_cast<std::ptrdiff_t>(tail), stepMs.end()))},
        {"setup_ms", setupMs},
        {"peak_rss_mib", PeakMemoryMiB()},
    };
    std::puts(result.dump().c_str());
    return 0;
}
