/*
 * Drives a particle effect through an engine whose frames have a fixed length and checks when it
 * plays, stops and restarts. The fixture owns the engine and one object, adds a half-second effect
 * to it and steps frames by hand. Playback is then read from isPlaying and timeSincePlay, which
 * depend on the object being active, the component being enabled, the loop flag and the time
 * scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/Frames.h"

namespace {

// Frames of 1/8 s: binary-exact, so the clock lands exactly on the effect's end.
constexpr double kFrame = 0.125;

class ParticleSystemTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* gun = engine.scenes().active().CreateObject("Gun");

    // A half-second effect that waits for Play, set up before it goes live as a prefab's is.
    ParticleSystem* AddEffect(bool loop) {
        // The object is inactive while the fields are set, so activation already finds playOnAwake
        // false and the effect stays silent until Play.
        gun->SetActive(false);
        auto* effect = gun->AddComponent<ParticleSystem>("MuzzleFlash");
        effect->playOnAwake = false;
        effect->duration = 0.5f;
        effect->loop = loop;
        gun->SetActive(true);
        return effect;
    }
    void Frames(int count) { StepFrames(engine, count, kFrame); }
};

struct RunCase {
    const char* label;
    bool loop;
    int frames;
    bool playing;
    float timeSincePlay;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.label; }

class ParticleSystemRun : public ParticleSystemTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ParticleSystemRun, StopsAfterItsDurationUnlessLooping) {
    const RunCase& c = GetParam();
    ParticleSystem* effect = AddEffect(c.loop);
    // Moves the clock off its start, so a time counted from there instead of from Play would come
    // out 0.125 too large.
    Frames(1);
    effect->Play();
    Frames(c.frames);
    EXPECT_EQ(effect->isPlaying(), c.playing);
    EXPECT_FLOAT_EQ(effect->timeSincePlay(), c.timeSincePlay);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleSystemRun,
                         ::testing::Values(RunCase{"OnceJustBeforeItsEnd", false, 3, true, 0.375f},
                                           RunCase{"OnceAtItsEnd", false, 4, false, 0.0f},
                                           RunCase{"LoopingLongAfter", true, 40, true, 5.0f}),
                         [](const ::testing::TestParamInfo<RunCase>& tested) {
                             return std::string(tested.param.label);
                         });

TEST_F(ParticleSystemTest, PlayWhileNotLiveDoesNothing) {
    ParticleSystem* effect = AddEffect(true);
    gun->SetActive(false);
    effect->Play();
    EXPECT_FALSE(effect->isPlaying());
    // A Play made while inactive is dropped, not kept for the next activation.
    gun->SetActive(true);
    EXPECT_FALSE(effect->isPlaying());

    // The object is active again here, so only the disabled component can hold Play back.
    effect->SetEnabled(false);
    effect->Play();
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleSystemTest, DeactivationStopsAndPlayOnAwakeReplays) {
    ParticleSystem* effect = AddEffect(false);
    // Set after AddEffect has activated the object, so it first matters at the reactivation below.
    effect->playOnAwake = true;
    effect->Play();
    Frames(2);
    gun->SetActive(false);
    EXPECT_FALSE(effect->isPlaying());
    Frames(1);
    gun->SetActive(true);  // a pooled effect taken out again starts over
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->timeSincePlay(), 0.0f);
}

TEST_F(ParticleSystemTest, PlayRestartsOnlyAfterItStopped) {
    ParticleSystem* effect = AddEffect(false);
    effect->Play();
    Frames(2);
    effect->Play();  // still playing: carries on
    // Two frames of 0.125; a restart would read 0 here.
    EXPECT_FLOAT_EQ(effect->timeSincePlay(), 0.25f);
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
    Frames(1);
    effect->Play();
    Frames(1);
    // Counts only the frame after the second Play, not the 0.25 from before Stop.
    EXPECT_FLOAT_EQ(effect->timeSincePlay(), 0.125f);
}

TEST_F(ParticleSystemTest, TimeScaleZeroHoldsTheEffect) {
    ParticleSystem* effect = AddEffect(false);
    effect->Play();
    Frames(2);
    Time::SetTimeScale(0.0f);
    // At normal speed these 20 frames would last 2.5 s, five times the duration.
    Frames(20);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->timeSincePlay(), 0.25f);
}

}  // namespace
