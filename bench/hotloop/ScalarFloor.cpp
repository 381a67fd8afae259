// Built with the vectoriser off (see CMakeLists.txt): the floor of a scan that goes zombie by
// zombie, as the engine's chasers do.
#include <chrono>
#include <cmath>
#include <limits>

#include "ChaseRules.h"
#include "PlainFloor.h"

// Each zombie is scanned against all active targets and moved before the next one is looked at.
// Zombies never read each other, so the arrays can be updated in place.
FloorRun RunScalarFloor(const std::vector<glm::vec3>& starts, int steps, float deltaTime) {
    using Clock = std::chrono::steady_clock;
    const size_t count = starts.size();
    auto [xs, zs] = GroundArrays(starts);
    ActiveTargets targets;

    FloorRun run;
    // A negative step count would turn into a huge size here and make reserve throw.
    run.stepMs.reserve(static_cast<size_t>(steps));
    for (int step = 0; step < steps; ++step) {
        // The time of a step covers publishing the targets as well as the scan; the checksum stays
        // outside it.
        const Clock::time_point start = Clock::now();
        targets.Publish(step);
        // The schedule switches off at most 5 of the 30 targets at once, so at least 25 are
        // scanned for each zombie.
        for (size_t i = 0; i < count && targets.count > 0; ++i) {
            const float x = xs[i];
            const float z = zs[i];
            // Strictly nearer replaces, so the earliest of equally near targets wins.
            int nearest = 0;
            float nearestSquared = std::numeric_limits<float>::infinity();
            for (int t = 0; t < targets.count; ++t) {
                const float dx = targets.x[t] - x;
                const float dz = targets.z[t] - z;
                const float squared = dx * dx + dz * dz;
                const bool nearer = squared < nearestSquared;
                nearest = nearer ? t : nearest;
                nearestSquared = nearer ? squared : nearestSquared;
            }
            const float distance = std::sqrt(nearestSquared);
            if (distance <= ChaseRules::kStopDistance) continue;
            const float fraction = ChaseRules::StrideFraction(distance, deltaTime);
            // Same form as the chaser's step, old position plus offset times fraction: regrouping
            // it could round differently and change the checksum.
            xs[i] = x + (targets.x[nearest] - x) * fraction;
            zs[i] = z + (targets.z[nearest] - z) * fraction;
        }
        run.stepMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    run.checksum = FloorChecksum(xs, zs);
    return run;
}
