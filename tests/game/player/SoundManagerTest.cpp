/*
 * Checks the sound player by the plays that reach the audio device, not only by what its sources
 * report. The fixture puts a counting silent device into the engine, then loads a scene with one
 * SoundManager that holds the game's clips. SetVoice and DisableVoice take a clip index, and the
 * tests follow that index to the source of the same number and to the device's count. This tells a
 * sound that was left running from one that was started again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Shapes.h"
#include "content/SoundSynth.h"
#include "game/player/SoundManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/SilentAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "support/Printers.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kConfirm = 14;  // longer than a frame: it still sounds one frame later

// The silent device, counting every play it is asked to start.
class CountingAudio final : public SilentAudio {
public:
    // Counts first and then passes the call on, so the silent device still keeps track of the
    // voice as usual.
    void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) override {
        ++starts;
        SilentAudio::StartVoice(voice, clip, offsetSeconds);
    }
    int starts = 0;
};

// The game's sound player with the game's clips, on its own object.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        auto audio = std::make_unique<CountingAudio>();
        // The pointer has to be taken before the move, which leaves audio empty. The device is in
        // place before a scene is loaded, so no start is missed.
        device_ = audio.get();
        engine.audio().SetBackend(std::move(audio));
    }

    void Load() {
        engine.scenes().Register("Sounds", [](Scene& scene) {
            // The clips are assigned inside the scene builder, before the first frame runs.
            Shapes::Empty(scene, "SoundManager", nullptr)->AddComponent<SoundManager>()->audioClips =
                SoundSynth::Effects();
        });
        ASSERT_TRUE(engine.scenes().LoadNow("Sounds"));
        engine.Frame(kFrame);
    }

    // Needs a loaded scene, since the instance comes from the SoundManager in it.
    SoundManager& sounds() const { return *SoundManager::instance; }
    AudioSource& Source(int index) const { return *sounds().audioSource[static_cast<size_t>(index)]; }
    int starts() const { return device_->starts; }

    Engine engine;

private:
    CountingAudio* device_ = nullptr;  // owned by the engine's audio system
};

TEST_F(SoundManagerTest, MakesOneSilentSourcePerClipInOrder) {
    Load();

    const auto& clips = SoundSynth::Effects();
    ASSERT_EQ(sounds().audioSource.size(), clips.size());
    EXPECT_EQ(sounds().gameObject().GetComponents<AudioSource>().size(), clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        // The source index equals the clip index, which is what lets SetVoice address a clip by
        // number.
        EXPECT_EQ(sounds().audioSource[i]->clip(), clips[i]) << "source " << i;
        EXPECT_FALSE(sounds().audioSource[i]->playOnAwake());
        EXPECT_FALSE(sounds().audioSource[i]->isPlaying());
    }
    EXPECT_EQ(starts(), 0);
}

TEST_F(SoundManagerTest, ASoundThatStillPlaysIsNotRestarted) {
    Load();

    sounds().SetVoice(kConfirm);
    // Asked twice within one frame and once more a frame later, the sound must reach the device
    // once. The play position taken in between must not move, as a restart would set it back.
    sounds().SetVoice(kConfirm);
    engine.Frame(kFrame);
    ASSERT_TRUE(Source(kConfirm).isPlaying());
    const float head = Source(kConfirm).time();
    sounds().SetVoice(kConfirm);

    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(Source(kConfirm).time(), head);
}

TEST_F(SoundManagerTest, ASoundThatEndedPlaysAgain) {
    Load();
    sounds().SetVoice(kConfirm);
    // A single frame of half a second outlasts the clip, so the source has stopped by the next
    // request.
    engine.Frame(0.5);
    ASSERT_FALSE(Source(kConfirm).isPlaying());

    sounds().SetVoice(kConfirm);

    EXPECT_EQ(starts(), 2);
    EXPECT_TRUE(Source(kConfirm).isPlaying());
}

struct SwitchCase {
    int soundActive;  // -1: never stored
    bool plays;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    if (c.soundActive < 0) {
        *os << "sound never set";
    } else {
        *os << "sound set to " << c.soundActive;
    }
}

class SoundManagerSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundManagerSwitchTest, TheStoredSoundSwitchDecides) {
    // A negative case writes nothing, which leaves the key missing instead of storing -1.
    if (GetParam().soundActive >= 0) Prefs::SetInt("SoundActive", GetParam().soundActive);
    Load();

    sounds().SetVoice(kConfirm);

    EXPECT_EQ(Source(kConfirm).isPlaying(), GetParam().plays);
    // A muted sound is not sent to the device at all, rather than played without being heard.
    EXPECT_EQ(starts(), GetParam().plays ? 1 : 0);
}

// 1 is the muted setting; a store without the key plays.
INSTANTIATE_TEST_SUITE_P(Settings, SoundManagerSwitchTest,
                         ::testing::Values(SwitchCase{-1, true}, SwitchCase{0, true}, SwitchCase{1, false}),
                         PrintedName());

TEST_F(SoundManagerTest, DisableVoiceStopsOnlyThatSound) {
    Load();
    sounds().SetVoice(kConfirm);
    // A second sound on another source, to show that stopping one leaves the other running.
    sounds().SetVoice(16);

    sounds().DisableVoice(kConfirm);
    sounds().DisableVoice(3);  // not playing: nothing to do

    EXPECT_FALSE(Source(kConfirm).isPlaying());
    EXPECT_TRUE(Source(16).isPlaying());
    EXPECT_FALSE(Source(3).isPlaying());
}

TEST_F(SoundManagerTest, IndicesOutsideTheClipsAreIgnored) {
    Load();

    // The nearest indices on either side of the valid range, 0 to kEffectCount - 1. Used as they
    // are, they would reach outside the list of sources.
    for (int index : {-1, SoundSynth::kEffectCount}) {
        sounds().SetVoice(index);
        sounds().DisableVoice(index);
    }

    EXPECT_EQ(starts(), 0);
}

}  // namespace
