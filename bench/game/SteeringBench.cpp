// The rotation that faces a heading, as every zombie, unit and the hero turn toward one each step:
// by the yaw angle (an arc tangent, then a sine and a cosine) against the half-way vector (a square
// root and a division). Directions go round a circle, so that every quadrant and the branch for
// headings behind are taken.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/shared/Steering.h"
#include "platform/core/GameObject.h"

namespace {

std::vector<glm::vec3> Ring() {
    std::vector<glm::vec3> directions;
    for (int i = 0; i < 360; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 180.0f;
        directions.push_back({3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a)});
    }
    return directions;
}

// Arg 0: by the yaw angle; arg 1: by the half-way vector.
void BM_HeadingRotation(benchmark::State& state) {
    const std::vector<glm::vec3> directions = Ring();
    const bool halfWay = state.range(0) == 1;
    size_t i = 0;
    for (auto _ : state) {
        const glm::vec3 direction = directions[i];
        i = i + 1 == directions.size() ? 0 : i + 1;
        const glm::quat facing =
            halfWay ? HeadingRotation(direction) : EulerToQuat(glm::vec3(0.0f, YawOf(direction), 0.0f));
        benchmark::DoNotOptimize(facing);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadingRotation)->Arg(0)->Arg(1);

}  // namespace
