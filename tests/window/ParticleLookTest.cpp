/*
 * Checks the billboards that ParticleLook::Emit appends to a list for a named effect at one
 * moment. The tests go through At, which starts with an empty list and a fixed origin, then judge
 * the result by its size, centres and alpha. Nothing is drawn.
 */
#include <gtest/gtest.h>

#include "platform/backend/gl/ParticleLook.h"
#include "support/Printers.h"

namespace {

// The default seed makes two calls with equal arguments comparable; another seed stands for a
// second system.
std::vector<Billboard> At(const char* effect, float seconds, bool loop, uint32_t seed = 7) {
    std::vector<Billboard> out;
    ParticleLook::Emit(effect, seconds, loop, seed, glm::vec3(1.0f, 2.0f, 3.0f), out);
    return out;
}

TEST(ParticleLook, ABurstEndsAndALoopGoesOn) {
    for (const char* effect : {"Explosion", "BulletHit", "Spawn", "SomethingNew"}) {
        EXPECT_FALSE(At(effect, 0.05f, false).empty()) << effect;
        EXPECT_TRUE(At(effect, 30.0f, false).empty()) << effect << " still shows long after its burst";
        EXPECT_FALSE(At(effect, 30.0f, true).empty()) << effect << " stopped looping";
    }
}

TEST(ParticleLook, SameMomentSameParticles) {
    const auto first = At("Explosion", 0.3f, false), again = At("Explosion", 0.3f, false);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].centre, again[i].centre);
    // Another system of the same effect scatters differently.
    const auto other = At("Explosion", 0.3f, false, 8);
    EXPECT_NE(first.front().centre, other.front().centre);
}

TEST(ParticleLook, ParticlesStartAtTheOriginAndFade) {
    const auto born = At("Explosion", 0.0f, false);
    ASSERT_FALSE(born.empty());
    for (const Billboard& particle : born) {
        // Compared exactly: at time zero no offset, however small, may be added to the origin that
        // At passes.
        EXPECT_EQ(particle.centre, glm::vec3(1.0f, 2.0f, 3.0f));
        EXPECT_GT(particle.colour.a, 0.9f);
    }
    for (const Billboard& particle : At("Explosion", 0.75f, false)) EXPECT_LT(particle.colour.a, 0.2f);
}

}  // namespace
