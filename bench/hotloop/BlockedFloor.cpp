// The floor of a scan laid out for the vector units: zombies in blocks that stay in the
// first-level cache, each target compared with a whole block at once, no branch in the inner loop.
// On x86-64 it vectorises with AVX2's masked stores (HOLDOUT_VECTORISE); SSE2 has none.
#include "PlainFloor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "ChaseRules.h"

FloorRun RunBlockedFloor(const std::vector<glm::vec3>& starts, int steps, float deltaTime) {
    using Clock = std::chrono::steady_clock;
    const size_t count = starts.size();
    auto [xs, zs] = GroundArrays(starts);
    ActiveTargets targets;
    // The nearest target of each zombie of one block, which stays in the first-level cache.
    constexpr size_t kBlock = 64;
    float nearestSquared[kBlock];
    float nearestX[kBlock];
    float nearestZ[kBlock];

    FloorRun run;
    run.stepMs.reserve(static_cast<size_t>(steps));
    for (int step = 0; step < steps; ++step) {
        const Clock::time_point start = Clock::now();
        targets.Publish(step);
        for (size_t first = 0; targets.count > 0 && first < count; first += kBlock) {
            const size_t n = std::min(kBlock, count - first);
            float* x = xs.data() + first;
            float* z = zs.data() + first;
            // Targets outside, zombies inside, so the inner loop runs along the block's arrays;
            // strictly nearer replaces, so the earliest of equally near targets wins.
            for (size_t i = 0; i < n; ++i) nearestSquared[i] = std::numeric_limits<float>::infinity();
            for (int t = 0; t < targets.count; ++t) {
                const float tx = targets.x[t];
                const float tz = targets.z[t];
                for (size_t i = 0; i < n; ++i) {
                    const float dx = tx - x[i];
                    const float dz = tz - z[i];
                    const float squared = dx * dx + dz * dz;
                    const bool nearer = squared < nearestSquared[i];
                    nearestSquared[i] = nearer ? squared : nearestSquared[i];
                    nearestX[i] = nearer ? tx : nearestX[i];
                    nearestZ[i] = nearer ? tz : nearestZ[i];
                }
            }
            for (size_t i = 0; i < n; ++i) {
                const float distance = std::sqrt(nearestSquared[i]);
                const bool walks = distance > ChaseRules::kStopDistance;
                const float fraction = ChaseRules::StrideFraction(distance, deltaTime);
                x[i] = walks ? x[i] + (nearestX[i] - x[i]) * fraction : x[i];
                z[i] = walks ? z[i] + (nearestZ[i] - z[i]) * fraction : z[i];
            }
        }
        run.stepMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }

    run.checksum = FloorChecksum(xs, zs);
    return run;
}
