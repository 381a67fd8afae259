#include <gtest/gtest.h>
#include <cstdlib>
#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/backend/al/AlAudio.h"

namespace {

TEST(AlAudio, SamplesBecomeSixteenBitClipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -7.0f, nan, 1e-6f};
    const std::vector<int16_t> expected = {0, 32767, -32767, 16384, 32767, -32767, 0, 0};
    EXPECT_EQ(AlAudio::ToPcm16(samples), expected);
    EXPECT_TRUE(AlAudio::ToPcm16({}).empty());
}

// OpenAL Soft's null device mixes without sound hardware, so voices run as they would on a
// speaker. OpenAL reads its driver choice once per process, before the first device opens.
class AlAudioVoices : public testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        audio = AlAudio::Open();
        if (!audio) GTEST_SKIP() << "OpenAL has no null device here";
    }

    std::unique_ptr<AlAudio> audio;
    // Long enough that nothing in a test outlasts it.
    std::shared_ptr<const AudioClip> clip =
        AudioClip::FromSamples("Tone", std::vector<float>(44100 * 20, 0.25f), 44100);
};

TEST_F(AlAudioVoices, PlayPauseAndStop) {
    const VoiceId voice = audio->CreateVoice();
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(audio->IsVoiceFinished(voice)) << "a voice never started has nothing to play";
    EXPECT_EQ(audio->VoiceTime(voice), 0.0f);

    audio->StartVoice(voice, clip, 5.0f);
    EXPECT_FALSE(audio->IsVoiceFinished(voice));
    audio->PauseVoice(voice);
    EXPECT_FALSE(audio->IsVoiceFinished(voice)) << "a paused voice is not finished";
    const float paused = audio->VoiceTime(voice);
    EXPECT_GE(paused, 5.0f);
    EXPECT_LT(paused, 20.0f);
    audio->ResumeVoice(voice);
    EXPECT_FALSE(audio->IsVoiceFinished(voice));

    audio->StopVoice(voice);
    EXPECT_TRUE(audio->IsVoiceFinished(voice));
    EXPECT_EQ(audio->VoiceTime(voice), 0.0f);
}

TEST_F(AlAudioVoices, ForgottenVoicesAreIgnored) {
    const VoiceId first = audio->CreateVoice();
    const VoiceId second = audio->CreateVoice();
    ASSERT_NE(first, 0u);
    EXPECT_NE(first, second);
    audio->DestroyVoice(first);
    audio->StartVoice(first, clip, 0.0f);  // must not reach the second voice's source
    audio->SetVoiceGain(first, 0.5f);
    EXPECT_TRUE(audio->IsVoiceFinished(first));
    EXPECT_TRUE(audio->IsVoiceFinished(second));
    audio->DestroyVoice(first);  // twice is harmless
}

TEST_F(AlAudioVoices, ATimedClipWithoutSamplesPlaysAsSilence) {
    const VoiceId voice = audio->CreateVoice();
    audio->StartVoice(voice, AudioClip::OfLength("Quiet", 20.0f), 0.0f);
    EXPECT_FALSE(audio->IsVoiceFinished(voice));
}

}  // namespace
