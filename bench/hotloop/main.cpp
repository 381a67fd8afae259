// hotloop: the whole engine under a crowd. N zombies chase the nearest of 30 targets through
// the real scene, behaviours, fixed step and (in the physics variant) rigid bodies; nothing is
// drawn. Prints one JSON line with the wall time per physics step. The scan variant also runs
// the same scan on plain arrays (the floor), scalar and vectorised, and fails unless the floor
// ends on the very positions the engine's zombies reached.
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

#include "ChaseRules.h"
#include "Chaser.h"
#include "PlainFloor.h"
#include "TargetBoard.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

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

void BuildScene(Scene& scene, const Options& options, const std::vector<glm::vec3>& starts,
                std::vector<Ref<GameObject>>& zombies) {
    auto* board = scene.CreateObject("Targets")->AddComponent<TargetBoard>();
    board->CreateTargets();
    const bool physics = options.variant == "physics";
    if (physics) BuildWalls(scene);
    for (const glm::vec3& start : starts) {
        GameObject* zombie = scene.CreateObject("Zombie");
        zombie->SetPosition(start);
        if (physics) {
            zombie->AddComponent<Rigidbody>();
            zombie->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
        }
        zombie->AddComponent<Chaser>(*board);
        zombies.emplace_back(zombie);
    }
}

// The zombies' ground positions in creation order; a destroyed zombie would show as NaN.
uint64_t Checksum(const std::vector<Ref<GameObject>>& zombies) {
    std::vector<glm::vec2> ground;
    ground.reserve(zombies.size());
    for (const Ref<GameObject>& ref : zombies) {
        const GameObject* zombie = ref.get();
        const glm::vec3 at = zombie ? zombie->position() : glm::vec3(std::nanf(""));
        ground.emplace_back(at.x, at.z);
    }
    return ChaseRules::Checksum(ground);
}

// Zombies whose middle ended inside a wall: a wall that stops every zombie leaves none.
int ZombiesInsideWalls(const std::vector<Ref<GameObject>>& zombies) {
    int inside = 0;
    for (const Ref<GameObject>& ref : zombies) {
        const GameObject* zombie = ref.get();
        if (!zombie) continue;
        const glm::vec3 at = zombie->position();
        for (int k = 0; k < kWallCount; ++k) {
            const float angle = static_cast<float>(k) * 36.0f / kDegrees;
            const glm::vec2 radial(std::cos(angle), std::sin(angle));
            const glm::vec2 fromMiddle = glm::vec2(at.x, at.z) - kWallRing * radial;
            const float along = glm::dot(fromMiddle, glm::vec2(-radial.y, radial.x));
            if (std::abs(along) < 6.0f && std::abs(glm::dot(fromMiddle, radial)) < 0.5f) ++inside;
        }
    }
    return inside;
}

nlohmann::ordered_json Figures(const std::vector<double>& stepMs) {
    const size_t tail = std::min<size_t>(500, stepMs.size());
    return {
        {"step_ms", Summary(stepMs)},
        {"last500_ms", Summary(std::vector<double>(stepMs.end() - static_cast<std::ptrdiff_t>(tail), stepMs.end()))}};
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

    const std::vector<glm::vec3> starts = ChaseRules::ZombieStarts(options.seed, options.zombies);
    std::vector<Ref<GameObject>> zombies;
    Engine engine;
    const WallClock::time_point setupStart = WallClock::now();
    engine.scenes().Register("Hotloop", [&](Scene& scene) { BuildScene(scene, options, starts, zombies); });
    engine.scenes().LoadNow("Hotloop");
    const double setupMs = Milliseconds(WallClock::now() - setupStart);

    std::vector<double> stepMs;
    stepMs.reserve(static_cast<size_t>(options.steps));
    for (int step = 0; step < options.steps; ++step) {
        const WallClock::time_point start = WallClock::now();
        engine.Frame(kStep);
        stepMs.push_back(Milliseconds(WallClock::now() - start));
    }

    const uint64_t checksum = Checksum(zombies);

    nlohmann::ordered_json result = {
        {"variant", options.variant}, {"zombies", options.zombies}, {"steps", options.steps}};
    result.update(Figures(stepMs));
    result["setup_ms"] = setupMs;
    result["checksum"] = checksum;
    if (options.variant == "physics") result["inside_walls"] = ZombiesInsideWalls(zombies);
    int status = 0;
    if (options.variant == "scan") {
        const float deltaTime = static_cast<float>(kStep);
        for (const auto& [name, floor] :
             {std::pair{"floor_scalar", RunScalarFloor(starts, options.steps, deltaTime)},
              std::pair{"floor_blocked", RunBlockedFloor(starts, options.steps, deltaTime)}}) {
            nlohmann::ordered_json figures = Figures(floor.stepMs);
            figures["checksum"] = floor.checksum;
            // The engine's last-500 median over the floor's: how far the scan is from plain arrays.
            figures["ratio"] =
                result["last500_ms"]["median"].get<double>() / figures["last500_ms"]["median"].get<double>();
            result[name] = figures;
            if (floor.checksum != checksum) {
                std::fprintf(stderr,
                             "%s ended elsewhere than the engine's zombies: the two do not play the same game\n", name);
                status = 1;
            }
        }
    }
    result["peak_rss_mib"] = PeakMemoryMiB();
    std::puts(result.dump().c_str());
    return status;
}
