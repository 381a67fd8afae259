/*
 * Checks what the audio system passes to its backend: the listener's pose, the master gain and the
 * voices that are playing. A recording backend is put in place and its fields are read after a
 * change or after some frames. Pose and play heads need frames to move on, while gain changes
 * arrive within the call.
 */
#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioTest.h"
#include "support/Printers.h"
#include "support/VectorNear.h"

namespace {

class AudioSystemTest : public AudioTest {};

TEST_F(AudioSystemTest, TheListenerPoseReachesTheBackendEveryFrame) {
    RecordingAudio& audio = Record();
    GameObject* parent = MakeObject("Rig");
    // Lies above the camera's local offset, so only a world position, (0, 2, 0) plus (1, 0, 3),
    // gives the expected (1, 2, 3).
    parent->SetPosition({0.0f, 2.0f, 0.0f});
    GameObject* camera = MakeObject("Camera", parent);
    camera->SetLocalPosition({1.0f, 0.0f, 3.0f});
    camera->SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    camera->AddComponent<AudioListener>();

    Frames(1);
    EXPECT_THAT(audio.listenerPosition, VectorNear(glm::vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_THAT(audio.listenerForward, VectorNear(glm::vec3{1.0f, 0.0f, 0.0f}));
    EXPECT_THAT(audio.listenerUp, VectorNear(glm::vec3{0.0f, 1.0f, 0.0f}));

    // Moving only the parent must also move the listener: (5, 0, 0) plus the unchanged offset is
    // (6, 0, 3).
    parent->SetPosition({5.0f, 0.0f, 0.0f});
    camera->SetEulerAngles({-90.0f, 0.0f, 0.0f});  // looking straight up
    Frames(1);
    EXPECT_THAT(audio.listenerPosition, VectorNear(glm::vec3{6.0f, 0.0f, 3.0f}));
    EXPECT_THAT(audio.listenerForward, VectorNear(glm::vec3{0.0f, 1.0f, 0.0f}));
    EXPECT_THAT(audio.listenerUp, VectorNear(glm::vec3{0.0f, 0.0f, -1.0f}));
}

TEST_F(AudioSystemTest, TheEarliestLiveListenerIsHeard) {
    RecordingAudio& audio = Record();
    Frames(1);
    EXPECT_EQ(audio.listenerPoses, 0) << "with no listener the last pose stays";
    EXPECT_EQ(engine.audio().listener(), nullptr);

    GameObject* first = MakeObject("First");
    first->SetPosition({1.0f, 0.0f, 0.0f});
    auto* firstEars = first->AddComponent<AudioListener>();
    GameObject* second = MakeObject("Second");
    second->SetPosition({2.0f, 0.0f, 0.0f});
    auto* secondEars = second->AddComponent<AudioListener>();

    // The steps build on one another, and a frame runs after each because the listener is checked
    // once per frame. The first listener loses its place when deactivated and gets it back only
    // when the second is destroyed.
    const struct {
        std::function<void()> change;
        AudioListener* heard;
        float x;
    } steps[] = {
        {[] {}, firstEars, 1.0f},
        {[first] { first->SetActive(false); }, secondEars, 2.0f},
        {[first] { first->SetActive(true); }, secondEars, 2.0f},  // coming back does not take over
        {[second] { Destroy(second); }, firstEars, 1.0f},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        Frames(1);
        EXPECT_EQ(engine.audio().listener(), steps[i].heard) << "step " << i;
        EXPECT_EQ(audio.listenerPosition.x, steps[i].x) << "step " << i;
    }
}

TEST_F(AudioSystemTest, VolumeAndMuteMakeTheMasterGain) {
    RecordingAudio& audio = Record();
    AudioSystem& system = engine.audio();
    EXPECT_EQ(audio.masterGain, 1.0f) << "a new backend hears the master gain";

    // Volume and mute are kept apart: a volume set while muted leaves the gain at 0 and is heard
    // on unmuting. Values are clamped, so 2 becomes 1 and -1 becomes 0, and NaN after that leaves
    // 0.
    const struct {
        std::function<void()> change;
        float gain;
        float volume;
    } steps[] = {
        {[&] { system.SetVolume(0.5f); }, 0.5f, 0.5f},
        {[&] { system.SetMuted(true); }, 0.0f, 0.5f},
        {[&] { system.SetVolume(0.25f); }, 0.0f, 0.25f},
        {[&] { system.SetMuted(false); }, 0.25f, 0.25f},
        {[&] { system.SetVolume(2.0f); }, 1.0f, 1.0f},
        {[&] { system.SetVolume(-1.0f); }, 0.0f, 0.0f},
        {[&] { system.SetVolume(std::numeric_limits<float>::quiet_NaN()); }, 0.0f, 0.0f},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_EQ(audio.masterGain, steps[i].gain) << "step " << i;
        EXPECT_EQ(system.volume(), steps[i].volume) << "step " << i;
    }
}

TEST_F(AudioSystemTest, ANewBackendTakesOverEveryVoiceAtItsPlayHead) {
    // Everything starts on the silent backend.
    AudioSource* music = MakeSource("Music", Clip("music", 1.0f));
    music->SetLoop(true);
    music->Play();
    Frames(15);
    music->PlayOneShot(Clip("shot", 1.0f));
    AudioSource* voice = MakeSource("Voice", Clip("voice", 1.0f));
    voice->Play();
    Frames(15);
    voice->Pause();
    AudioSource* quiet = MakeSource("Quiet", Clip("quiet", 1.0f));
    quiet->Play();
    quiet->Stop();
    // Set before the handover, so the new backend must receive a gain of 0 and not the default 1.
    engine.audio().SetMuted(true);

    RecordingAudio& audio = Record();
    EXPECT_EQ(audio.masterGain, 0.0f);
    EXPECT_EQ(audio.records.size(), 3u) << "a stopped voice need not move";
    // Stops the test before the pointers are used below if a voice did not arrive.
    ASSERT_TRUE(audio.Find("music") && audio.Find("shot") && audio.Find("voice"));
    // The music has played both stretches of 15 frames, the shot and the voice only the second.
    EXPECT_NEAR(audio.Find("music")->startOffset, 30 * kFrame, 1e-4);
    EXPECT_TRUE(audio.Find("music")->loop);
    EXPECT_NEAR(audio.Find("shot")->startOffset, 15 * kFrame, 1e-4);
    EXPECT_NEAR(audio.Find("voice")->startOffset, 15 * kFrame, 1e-4);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(voice->isPlaying());

    Frames(10);
    EXPECT_NEAR(music->time(), 40 * kFrame, 1e-4);
    EXPECT_NEAR(voice->time(), 15 * kFrame, 1e-4) << "the paused voice moved unpaused";
    voice->UnPause();
    // The voice had 15 frames behind it when paused, so it needs the remainder of its second and
    // one more frame to be seen as ended. The shot runs out meanwhile, and the music loops on.
    Frames(FramesFor(1.0) - 15 + 1);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(audio.soundingVoices(), 1) << "only the music is left";
}

TEST_F(AudioSystemTest, ANullBackendIsRefused) {
    RecordingAudio& audio = Record();
    EXPECT_DEBUG_DEATH(engine.audio().SetBackend(nullptr), "audio backend cannot be set to none");
    EXPECT_EQ(&engine.audio().backend(), &audio);
    AudioSource* source = MakeSource("Source", Clip("clip", 0.5f));
    // Playing a short clip to its end shows that the backend kept after the refusal still works.
    source->Play();
    Frames(FramesFor(0.5) + 1);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
