/*
 * Checks that the static Random calls draw from one sequence, seeded by the engine's config and
 * restarted by InitState. A separate RandomGenerator with the same seed makes the same calls in
 * the same order, so the two must agree exactly.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/random/Random.h"

namespace {

TEST(Random, FollowsTheEngineSeedAndInitState) {
    EngineConfig config;
    config.seed = 99;
    Engine engine(config);
    RandomGenerator same(99);
    EXPECT_EQ(Random::value(), same.Value());
    EXPECT_EQ(Random::Range(0, 1000), same.Range(0, 1000));

    Random::InitState(5);
    RandomGenerator restarted(5);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), restarted.Range(-1.0f, 1.0f));
    EXPECT_EQ(Random::onUnitSphere(), restarted.OnUnitSphere());
    EXPECT_EQ(Random::insideUnitCircle(), restarted.InsideUnitCircle());
    EXPECT_EQ(Random::rotation(), restarted.Rotation());
}

}  // namespace
