/*
 * Checks the synthesised sounds on their raw samples, without playing them. Single notes are
 * rendered and mixed first, then the finished effects and the music are taken as clips.
 * ExpectClean is the shared test for notes, effects and music: samples in range, loud enough, and
 * close to silence at both ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/SoundSynth.h"
#include "platform/audio/AudioClip.h"

namespace {

using Wave = SoundSynth::Wave;

// A sound that starts or stops away from silence clicks in the speaker.
void ExpectClean(const std::vector<float>& samples, const std::string& what) {
    // A failed ASSERT leaves only this helper, so the caller goes on to its next sound. It must
    // come first here, since front() and back() need at least one sample.
    ASSERT_FALSE(samples.empty()) << what;
    float loudest = 0.0f;
    for (float sample : samples) {
        ASSERT_FALSE(std::isnan(sample)) << what;
        ASSERT_LE(std::abs(sample), 1.0f) << what;
        loudest = std::max(loudest, std::abs(sample));
    }
    EXPECT_GT(loudest, 0.05f) << what << " is too quiet to hear";
    EXPECT_LT(std::abs(samples.front()), 0.02f) << what << " starts with a click";
    EXPECT_LT(std::abs(samples.back()), 0.02f) << what << " ends with a click";
}

TEST(SoundSynth, EveryWaveRendersACleanNote) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
        const auto samples = SoundSynth::Render({wave, 440.0f, 220.0f, 0.1f, 0.8f, 0.005f});
        EXPECT_EQ(samples.size(), static_cast<size_t>(0.1f * SoundSynth::kSampleRate));
        ExpectClean(samples, "wave " + std::to_string(static_cast<int>(wave)));
    }
    // A zero-length note still gives one silent sample rather than nothing to index.
    EXPECT_EQ(SoundSynth::Render({Wave::Sine, 440.0f, 440.0f, 0.0f}).size(), 1u);
}

TEST(SoundSynth, MixingGrowsAndClips) {
    std::vector<float> mix;
    SoundSynth::MixInto(mix, {0.6f, 0.6f}, 0.0f);
    SoundSynth::MixInto(mix, {0.6f, 0.6f}, 1.0f / SoundSynth::kSampleRate);  // one sample later
    // Two samples starting one sample late end at index 2, so the mix must grow from two to three.
    ASSERT_EQ(mix.size(), 3u);
    EXPECT_FLOAT_EQ(mix[0], 0.6f);
    EXPECT_FLOAT_EQ(mix[1], 1.0f);  // 1.2 clipped
    EXPECT_FLOAT_EQ(mix[2], 0.6f);
}

TEST(SoundSynth, TheEffectsAreShortAndClean) {
    const auto& effects = SoundSynth::Effects();
    ASSERT_EQ(effects.size(), 19u);
    for (size_t i = 0; i < effects.size(); ++i) {
        ASSERT_TRUE(effects[i]);
        EXPECT_EQ(effects[i]->sampleRate(), SoundSynth::kSampleRate);
        EXPECT_LT(effects[i]->length(), 1.0f) << "effect " << i;
        ExpectClean(effects[i]->samples(), "effect " + std::to_string(i));
    }
    // Each weapon is told apart by ear.
    for (size_t i = 1; i < 6; ++i) EXPECT_NE(effects[i]->samples(), effects[0]->samples()) << "shot " << i;
}

TEST(SoundSynth, TheMusicLoopsWithoutASeam) {
    const auto& music = SoundSynth::Music();
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->length(), 8.0f, 1e-3f);
    // Both ends lie within 0.02 of silence, so the jump from last sample to first stays below
    // 0.04.
    ExpectClean(music->samples(), "music");
}

}  // namespace
