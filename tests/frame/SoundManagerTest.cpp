// The frame's sound service on the game's synthesised clips, heard through a recording backend.
#include <gtest/gtest.h>

#include <memory>

#include "content/FrameRootPrefab.h"
#include "frame/OVDataManager.h"
#include "frame/SoundManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/support/LogCapture.h"

namespace {

using Orvane::Playkit::SoundManager;

// Each test gets a fresh launch of the frame whose sound goes into a recorder, so playback is
// checked by counting voices and by reading the sources the service keeps.
class SoundService : public testing::Test {
protected:
    SoundService() {
        auto backend = std::make_unique<RecordingAudio>();
        // The raw pointer is taken before the move, which empties the unique_ptr. The audio system
        // owns the recorder from then on, so the pointer is good only while `launch` lives and
        // keeps this backend.
        audio = backend.get();
        launch.engine().audio().SetBackend(std::move(backend));
        // The service as a deployment that offers the frame's effects has it (the game's own
        // deployment leaves them out: it plays sounds of its own).
        launch.frame().ovConfig.SoundEffect = true;
    }
    SoundManager& sound() { return *launch.frame().soundManager; }
    // One frame is 1/60 s before time scaling: Frames(3) is 0.05 s and Frames(30) is half a
    // second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) launch.engine().Frame(1.0 / 60.0);
    }

    FrameLaunch launch;
    RecordingAudio* audio = nullptr;
};

// Three plays in one instant give two voices: the second falls under the throttle of the first,
// while the suffix makes the third a different key, "Pickupcoin2", with its own throttle and
// source.
TEST_F(SoundService, ANameSoundsOncePerThrottleAndEachKeyHasItsOwnSource) {
    sound().PlayEffect("Pickup");
    sound().PlayEffect("Pickup");
    sound().PlayEffect("Pickup", 1.0f, "coin2");
    Frames(1);
    EXPECT_EQ(audio->soundingVoices(), 2);
    ASSERT_NE(sound().GetEffectAudioSource("Pickup"), nullptr);
    EXPECT_NE(sound().GetEffectAudioSource("Pickup"), sound().GetEffectAudioSource("Pickupcoin2"));
    Frames(3);  // 0.05 s: the throttle is over, and one source serves the next one-shot too
    sound().PlayEffect("Pickup");
    Frames(1);
    // The two earlier voices still sound, so a one-shot on a source in use adds a voice and cuts
    // none off.
    EXPECT_EQ(audio->soundingVoices(), 3);
}

// A throttled play changes nothing, not even the volume of the source.
TEST_F(SoundService, AFrozenClockKeepsANameThrottled) {
    sound().PlayEffect("Confirm", 0.5f);
    Time::SetTimeScale(0.0f);
    // Half a second of frames at time scale 0 adds no game time. The throttle is measured in game
    // time, so the 0.9 below is dropped.
    Frames(30);
    sound().PlayEffect("Confirm", 0.9f);
    EXPECT_EQ(sound().GetEffectAudioSource("Confirm")->volume(), 0.5f);
    Time::SetTimeScale(1.0f);
    Frames(3);
    sound().PlayEffect("Confirm", 0.9f);
    EXPECT_EQ(sound().GetEffectAudioSource("Confirm")->volume(), 0.9f);
}

TEST_F(SoundService, ALoopPausesByItsElementNameAndAOneShotCannot) {
    sound().PlayEffect("Panel", 1.0f, 1.0f, true, "menu");
    AudioSource& loop = *sound().GetEffectAudioSource("Panelmenu");
    EXPECT_TRUE(loop.isPlaying());
    sound().PauseEffect("Panelmenu");
    EXPECT_FALSE(loop.isPlaying());
    sound().UnPauseEffect("Panelmenu");
    EXPECT_TRUE(loop.isPlaying());

    sound().PlayEffect("Hired");
    LogCapture log;
    sound().PauseEffect("Hired");
    // A name that never got a source is passed over in silence. Only the played one-shot is
    // reported, hence the single line in the log.
    sound().PauseEffect("NeverPlayed");
    EXPECT_EQ(log.text(), "[error] [SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Hired\n");
}

TEST_F(SoundService, UnknownNamesAreLoggedAndPlayNothing) {
    LogCapture log;
    sound().PlayEffect("Trumpet");
    // Play and stop each look the name up and report the miss, so the same line is logged twice.
    sound().StopEffect("Trumpet");
    Frames(1);
    EXPECT_EQ(audio->soundingVoices(), 0);
    EXPECT_EQ(log.text(),
              "[error] [SOUNDMANAGER] EFFECT NOT FOUND Trumpet\n[error] [SOUNDMANAGER] EFFECT NOT FOUND Trumpet\n");
}

TEST_F(SoundService, SwitchedOffEffectsAreSkippedSilently) {
    launch.frame().dataManager->SetSoundEffect(false);
    LogCapture log;
    sound().PlayEffect("Pickup");
    // The switch is tested before the name is looked up, or this unknown name would leave an error
    // in the log.
    sound().PlayEffect("Trumpet");
    Frames(1);
    EXPECT_EQ(audio->soundingVoices(), 0);
    EXPECT_EQ(log.text(), "");
}

TEST_F(SoundService, APositionalEffectFollowsItsParentAndOutlivesNothing) {
    GameObject* zombie = CreateObject("Zombie");
    sound().PlayEffect("Shot3", 0.8f, 1.0f, zombie, 12.0f);
    AudioSource* source = sound().GetEffectAudioSource("Shot3");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject().parent(), zombie);
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_EQ(source->maxDistance(), 12.0f);
    Destroy(zombie);
    // These frames let the destruction take effect and also outlast the throttle of the first
    // play, which would otherwise swallow the next one.
    Frames(3);
    EXPECT_EQ(sound().GetEffectAudioSource("Shot3"), nullptr) << "the source went with its parent";
    sound().PlayEffect("Shot3");
    ASSERT_NE(sound().GetEffectAudioSource("Shot3"), nullptr) << "and a new one is made at the next play";
    // A play without a parent argument hangs its source under the service's own object.
    EXPECT_EQ(sound().GetEffectAudioSource("Shot3")->gameObject().parent(), &sound().gameObject());
}

TEST_F(SoundService, TheMusicSwitchPausesAndResumesTheSameTrack) {
    sound().PlayMusic(FrameRootPrefab::kMenuMusic);
    AudioSource& music = *sound().musicSource();
    // Half a second of playback, so that a resume can be told from a restart at zero.
    Frames(30);
    const float playHead = music.time();
    EXPECT_GT(playHead, 0.4f);
    launch.frame().dataManager->ToggleSoundMusic();
    sound().CheckStartStopMusic();
    EXPECT_FALSE(music.isPlaying());
    launch.frame().dataManager->ToggleSoundMusic();
    sound().CheckStartStopMusic();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), playHead, 0.02f) << "resumed where it was";
    EXPECT_EQ(music.clip()->name(), "MenuMusic");
}

TEST_F(SoundService, MusicSwitchedOffDuringAnAdStaysOffAfterIt) {
    sound().PlayMusic(FrameRootPrefab::kGameMusic);
    AudioSource& music = *sound().musicSource();
    sound().PauseMusic();  // a full-screen ad opens
    launch.frame().dataManager->SetSoundMusic(false);
    // The setting is read at the time of this call, so a switch made during the pause wins. The
    // refused call leaves the track paused and not lost: the same call resumes it once music is on
    // again.
    sound().UnPauseMusic();  // the ad closes
    EXPECT_FALSE(music.isPlaying());
    launch.frame().dataManager->SetSoundMusic(true);
    sound().UnPauseMusic();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SoundService, AnUnknownTrackKeepsThePreviousOne) {
    sound().PlayMusic(FrameRootPrefab::kGameMusic);
    LogCapture log;
    // The lookup fails before the current track is touched, so its clip and its playback both go
    // on.
    sound().PlayMusic("Polka");
    EXPECT_EQ(log.text(), "[error] [SOUNDMANAGER] MUSIC NOT FOUND Polka\n");
    EXPECT_EQ(sound().musicSource()->clip()->name(), "Music");
    EXPECT_TRUE(sound().musicSource()->isPlaying());
    sound().StopMusic();
    EXPECT_FALSE(sound().musicSource()->isPlaying());
}

TEST_F(SoundService, MusicIsNotStartedWhileSwitchedOff) {
    launch.frame().dataManager->SetSoundMusic(false);
    sound().PlayMusic(FrameRootPrefab::kGameMusic);
    // The source does not exist until a play is let through, so null is a normal answer here.
    EXPECT_EQ(sound().musicSource(), nullptr);
}

}  // namespace
