/*
 * These tests drive an audio source through its life on simulated frames: starting, pausing,
 * looping, one-shots, going idle, destruction and copying. A test builds a source with MakeSource,
 * acts on it, steps time with Frames, then reads back the play head and state. Where the device
 * side matters, Record puts a recording backend behind the engine, and the test counts its voices
 * or looks them up by clip name. Record is called before the first play, so the recording sees
 * each voice from its start. Counts of frames follow from clip length over pitch at 60 frames a
 * second, mostly checked one frame short of the end and one frame past it.
 */
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/audio/AudioTest.h"
#include "support/Printers.h"

namespace {

// Serves the tests without parameters. Each parameterised group below has a fixture of its own,
// because the parameter type is part of the fixture's base classes.
class AudioSourceTest : public AudioTest {};

// ---- play heads ----

struct EndCase {
    // Length in seconds of clip time. Divided by the pitch it gives the real time until the end,
    // so 0.25 at pitch 0.5 lasts 0.5 s, or 30 frames.
    float length;
    float pitch;
    float timeScale;  // sound runs on real time, whatever the game's time scale
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the type it prints.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "length " << c.length << ", pitch " << c.pitch << ", time scale " << c.timeScale;
}

class AudioSourceEndTest : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioSourceEndTest, EndsAfterLengthOverPitchOfRealTime) {
    const EndCase c = GetParam();
    // The time scale is set on the engine's clock, yet the expected frame count below leaves it
    // out. A source that ran on scaled time would never end at scale 0 and would end too soon at
    // scale 3.
    engine.clock().SetTimeScale(c.timeScale);
    AudioSource* source = MakeSource("Source", Clip("clip", c.length));
    source->SetPitch(c.pitch);
    source->Play();
    // Pitch shortens or stretches the play time: 0.5 s at pitch 2 is 0.25 s, or 15 frames.
    const int frames = FramesFor(c.length / c.pitch);

    Frames(frames / 2);
    EXPECT_TRUE(source->isPlaying());
    // The head counts clip time, not real time, hence the factor of pitch. At pitch 2, 7 frames
    // move it 14 frames' worth, about 0.233 s.
    EXPECT_NEAR(source->time(), (frames / 2) * kFrame * c.pitch, 1e-4);
    // Brings the total to one frame before the end: with 30 frames, 15 have run and 14 more make
    // 29. The two frames after that reach 31, so rounding at the exact end cannot decide the
    // result.
    Frames(frames - 1 - frames / 2);
    EXPECT_TRUE(source->isPlaying()) << "ended a frame early";
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

// Beside the plain case, two cases change the pitch and two change only the time scale. The last
// two must take the same 30 frames as the first.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceEndTest,
                         ::testing::Values(EndCase{0.5f, 1.0f, 1.0f}, EndCase{0.5f, 2.0f, 1.0f},
                                           EndCase{0.25f, 0.5f, 1.0f}, EndCase{0.5f, 1.0f, 0.0f},
                                           EndCase{0.5f, 1.0f, 3.0f}),
                         PrintedName());

TEST_F(AudioSourceTest, LoopingPlaysOnWithItsHeadInsideTheClip) {
    AudioSource* source = MakeSource("Music", Clip("music", 0.5f));
    source->SetLoop(true);
    source->Play();
    Frames(100);
    EXPECT_TRUE(source->isPlaying());
    // 100 frames are about 1.667 s, which is three full rounds of 0.5 s and a head at about 0.167
    // s.
    EXPECT_NEAR(source->time(), std::fmod(100 * kFrame, 0.5), 1e-3);

    // Turning the loop off lets the current round finish.
    source->SetLoop(false);
    // About 0.333 s of the round is left, or 20 frames, so 31 frames are enough whatever the
    // head's exact place.
    Frames(FramesFor(0.5) + 1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ZeroLengthClipEndsEvenWhenLooping) {
    // With length zero a loop has nothing to wrap its head by, and a remainder by zero would be
    // NaN. Both settings must therefore end within one frame, with the head at exactly 0.
    for (const bool loop : {false, true}) {
        AudioSource* source = MakeSource("Blip", Clip("blip", 0.0f));
        source->SetLoop(loop);
        source->Play();
        Frames(1);
        EXPECT_FALSE(source->isPlaying()) << "loop " << loop;
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePlayHeadAndUnPauseGoesOnFromIt) {
    AudioSource* source = MakeSource("Source", Clip("clip", 0.5f));
    source->Play();
    Frames(10);
    source->Pause();
    const float held = source->time();
    EXPECT_NEAR(held, 10 * kFrame, 1e-4);
    EXPECT_FALSE(source->isPlaying());

    // 50 frames are more than the whole 30-frame clip, so a pause that let time run on would show
    // up as an ended source.
    Frames(50);
    EXPECT_FLOAT_EQ(source->time(), held);
    EXPECT_FALSE(source->isPlaying());

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 10 frames were played before the pause, so 19 more make 29 of 30. The next two pass the end.
    Frames(FramesFor(0.5) - 10 - 1);
    EXPECT_TRUE(source->isPlaying()) << "the paused frames were counted";
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource* source = MakeSource("Source", Clip("clip", 1.0f));
    source->Play();
    Frames(20);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // 79 frames have passed since the first Play, more than the 60 the clip lasts. The source can
    // still be playing only if the second Play started the count again.
    Frames(FramesFor(1.0) - 1);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheMainVoiceAndEveryOneShot) {
    RecordingAudio& audio = Record();
    AudioSource* source = MakeSource("Source", Clip("clip", 1.0f));
    source->Play();
    source->PlayOneShot(Clip("shot", 1.0f));
    source->PlayOneShot(Clip("shot", 1.0f));
    Frames(10);
    // One main voice and two one-shots. The same clip name twice gives two voices, as a one-shot
    // does not replace an earlier one.
    ASSERT_EQ(audio.soundingVoices(), 3);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(audio.soundingVoices(), 0);

    source->UnPause();  // nothing is held, so nothing comes back
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.soundingVoices(), 0);
}

// ---- one-shots ----

TEST_F(AudioSourceTest, OneShotsLeaveTheMainVoiceAlone) {
    // The source has a clip but has not been played, so isPlaying and time must keep answering for
    // the main voice even while a one-shot sounds.
    AudioSource* source = MakeSource("Source", Clip("clip", 1.0f));
    source->PlayOneShot(Clip("shot", 0.5f));
    Frames(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->Play();
    Frames(10);
    source->PlayOneShot(Clip("shot", 0.5f));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-4) << "a one-shot restarted the main voice";
}

TEST_F(AudioSourceTest, OverlappingOneShotsAreTrackedUntilEachEnds) {
    RecordingAudio& audio = Record();
    // Without a clip there is no main voice, so the counts below come from one-shots alone.
    AudioSource* source = MakeSource("Source", nullptr);
    source->PlayOneShot(Clip("short", 0.1f));   // 6 frames
    source->PlayOneShot(Clip("middle", 0.2f));  // 12 frames
    source->PlayOneShot(Clip("long", 0.3f));    // 18 frames
    EXPECT_FALSE(source->isPlaying());

    // Frames are steps, not totals. The checks fall after 5, 7, 13 and 19 frames: one before the
    // first end at 6, then one past each of the ends at 6, 12 and 18.
    const struct {
        int frames;
        int sounding;
    } steps[] = {{5, 3}, {2, 2}, {6, 1}, {6, 0}};
    int elapsed = 0;
    for (const auto& step : steps) {
        Frames(step.frames);
        elapsed += step.frames;
        EXPECT_EQ(audio.soundingVoices(), step.sounding) << "after " << elapsed << " frames";
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_TRUE(audio.records.empty()) << "ended one-shots keep their voices";
}

TEST_F(AudioSourceTest, PauseHoldsOneShotsToo) {
    RecordingAudio& audio = Record();
    AudioSource* source = MakeSource("Source", nullptr);
    source->PlayOneShot(Clip("shot", 0.1f));
    source->Pause();
    // 11 frames would outlast the 6-frame shot if it were not held. A held voice still counts in
    // soundingVoices, which is why 1 is expected here.
    Frames(FramesFor(0.1) + 5);
    EXPECT_EQ(audio.soundingVoices(), 1);
    source->UnPause();
    Frames(FramesFor(0.1) + 1);
    EXPECT_EQ(audio.soundingVoices(), 0);
}

// ---- going idle and being destroyed ----

enum class Idle { DisableSource, DeactivateObject, DeactivateParent };

// The names are looked up by the enumerator's value, so they must stay in the order of the enum. A
// new enumerator needs its name at the same place, or the index runs past the array.
void PrintTo(Idle idle, std::ostream* os) {
    *os << std::array{"DisableSource", "DeactivateObject", "DeactivateParent"}[static_cast<size_t>(idle)];
}

class AudioSourceIdleTest : public AudioTest, public ::testing::WithParamInterface<Idle> {
protected:
    // Turns the source off or on in the way the parameter names. Only DisableSource calls the
    // source itself; the other two reach it through its object or its parent, so the source has to
    // learn of them from the hierarchy.
    void Switch(AudioSource& source, GameObject& parent, bool on) {
        switch (GetParam()) {
            case Idle::DisableSource:
                source.SetEnabled(on);
                break;
            case Idle::DeactivateObject:
                source.gameObject().SetActive(on);
                break;
            case Idle::DeactivateParent:
                parent.SetActive(on);
                break;
        }
    }
};

TEST_P(AudioSourceIdleTest, GoingIdleStopsEveryVoiceAndComingBackDoesNotResume) {
    RecordingAudio& audio = Record();
    GameObject* parent = MakeObject("Parent");
    AudioSource* source = MakeSource("Source", Clip("music", 1.0f), parent);
    // Loop is on so that the main voice could not have ended by itself; a silent source afterwards
    // is the work of going idle.
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip("shot", 1.0f));
    Frames(3);

    Switch(*source, *parent, false);
    EXPECT_FALSE(source->isPlaying());
    // Checked before any frame runs: the voices and the system's entry for the source must be gone
    // as soon as the switch returns.
    EXPECT_EQ(audio.voiceCount(), 0u) << "voices of an idle source stay allocated";
    EXPECT_EQ(engine.audio().sourceCount(), 0u);
    Frames(2);

    Switch(*source, *parent, true);
    // Going idle is a stop and not a pause, so UnPause must find nothing held to bring back.
    source->UnPause();
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.soundingVoices(), 0);
    source->Play();  // and it can play again
    EXPECT_TRUE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceIdleTest,
                         ::testing::Values(Idle::DisableSource, Idle::DeactivateObject, Idle::DeactivateParent),
                         PrintedName());

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    GameObject* object = MakeObject("Source");
    // The object is made inactive before the component is added, so the clip and the flag are in
    // place when the source is first enabled. On an active object the source would be enabled with
    // its defaults, where the flag is off.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    EXPECT_FALSE(source->playOnAwake());
    source->SetClip(Clip("music", 1.0f));
    source->SetPlayOnAwake(true);

    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Frames(10);
    // Off and on within one frame still counts as a new enable: the head goes from 10 frames back
    // to 0.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ANewSourceStaysQuiet) {
    AudioSource* source = MakeSource("Source", Clip("clip", 1.0f));
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

enum class Target { Source, Object, Parent };

void PrintTo(Target target, std::ostream* os) {
    *os << std::array{"Source", "Object", "Parent"}[static_cast<size_t>(target)];
}

class AudioSourceDestroyTest : public AudioTest, public ::testing::WithParamInterface<Target> {};

// Destroys the source directly, with its object, or with the parent above it. Each way must
// release the main voice and the one-shot and take the source off the audio system.
TEST_P(AudioSourceDestroyTest, DestroyingAPlayingSourceFreesItsVoices) {
    RecordingAudio& audio = Record();
    GameObject* parent = MakeObject("Parent");
    AudioSource* source = MakeSource("Source", Clip("music", 1.0f), parent);
    source->Play();
    source->PlayOneShot(Clip("shot", 1.0f));
    // The raw pointer must not be used once the source is destroyed, so the test asks this Ref
    // whether it is gone.
    Ref<AudioSource> ref(source);
    Frames(2);

    switch (GetParam()) {
        case Target::Source:
            Destroy(source);
            break;
        case Target::Object:
            Destroy(&source->gameObject());
            break;
        case Target::Parent:
            Destroy(parent);
            break;
    }
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_EQ(engine.audio().sourceCount(), 0u);
    Frames(FramesFor(1.0) + 1);  // nothing left behind reaches a dead source
    EXPECT_EQ(audio.voiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, AudioSourceDestroyTest,
                         ::testing::Values(Target::Source, Target::Object, Target::Parent), PrintedName());

TEST_F(AudioSourceTest, ASceneLoadWhilePlayingFreesEveryVoice) {
    RecordingAudio& audio = Record();
    engine.scenes().Register("Next", [](Scene&) {});
    MakeSource("Source", Clip("music", 1.0f))->Play();
    Frames(1);
    engine.scenes().LoadNow("Next");
    // No frame runs between the load and this check, so the voices have to be freed by the load
    // itself. The frame after it updates audio with the old scene's source gone.
    EXPECT_EQ(audio.voiceCount(), 0u);
    Frames(1);
}

// ---- what reaches the device ----

TEST_F(AudioSourceTest, SettingsAndWorldPositionReachSoundingVoicesByTheFrameEnd) {
    RecordingAudio& audio = Record();
    GameObject* parent = MakeObject("Parent");
    parent->SetPosition({10.0f, 0.0f, 0.0f});
    AudioSource* source = MakeSource("Source", Clip("main", 1.0f), parent);
    source->gameObject().SetLocalPosition({1.0f, 2.0f, 0.0f});
    source->SetVolume(0.5f);
    source->SetPitch(1.5f);
    source->SetLoop(true);
    source->SetSpatialBlend(1.0f);
    source->SetMaxDistance(20.0f);
    source->SetRolloffMode(AudioRolloffMode::Linear);
    source->Play();
    // The scale multiplies the source's volume: 0.5 times 0.5 gives a gain of 0.25, and after the
    // volume goes to 0.8 the same shot must be at 0.4.
    source->PlayOneShot(Clip("shot", 1.0f), 0.5f);

    // The second 1.0f is not set by this test, so it comes from the source's defaults.
    const VoiceSpatial spatial{1.0f, 1.0f, 20.0f, AudioRolloffMode::Linear};
    const RecordingAudio::VoiceRecord* main = audio.Find("main");
    const RecordingAudio::VoiceRecord* shot = audio.Find("shot");
    ASSERT_TRUE(main && shot);
    // No frame has run yet, so these checks show that a voice starts with the right settings
    // instead of getting them at the next update.
    EXPECT_FLOAT_EQ(main->gain, 0.5f);
    EXPECT_FLOAT_EQ(shot->gain, 0.25f);
    EXPECT_TRUE(main->loop);
    EXPECT_FALSE(shot->loop) << "one-shots never loop";
    for (const auto* voice : {main, shot}) {
        EXPECT_FLOAT_EQ(voice->pitch, 1.5f);
        EXPECT_EQ(voice->spatial, spatial);
        EXPECT_EQ(voice->position, glm::vec3(11.0f, 2.0f, 0.0f));
    }

    source->SetVolume(0.8f);
    source->SetPitch(2.0f);
    source->SetSpatialBlend(0.0f);
    parent->SetPosition({-4.0f, 0.0f, 0.0f});
    // Later changes are sent on with the frame. Both records are read through the same pointers
    // afterwards, so both voices must outlive it: the main one loops, and the 1 s shot has barely
    // begun.
    Frames(1);
    EXPECT_FLOAT_EQ(main->gain, 0.8f);
    EXPECT_FLOAT_EQ(shot->gain, 0.4f);
    for (const auto* voice : {main, shot}) {
        EXPECT_FLOAT_EQ(voice->pitch, 2.0f);
        EXPECT_EQ(voice->spatial.blend, 0.0f);
        EXPECT_EQ(voice->position, glm::vec3(-3.0f, 2.0f, 0.0f));
    }
}

// One setter call and the value its getter must give back. The functions take the source as an
// argument, so the table can be built before the source exists.
struct ClampCase {
    const char* name;
    std::function<void(AudioSource&, float)> set;
    std::function<float(const AudioSource&)> get;
    float input;
    float expected;
};

TEST_F(AudioSourceTest, SettingsAreClampedAndNeverNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto volume = [](AudioSource& s, float v) { s.SetVolume(v); };
    const auto pitch = [](AudioSource& s, float v) { s.SetPitch(v); };
    const auto blend = [](AudioSource& s, float v) { s.SetSpatialBlend(v); };
    const auto maxDistance = [](AudioSource& s, float v) { s.SetMaxDistance(v); };
    const auto minDistance = [](AudioSource& s, float v) { s.SetMinDistance(v); };
    const auto getVolume = [](const AudioSource& s) { return s.volume(); };
    const auto getPitch = [](const AudioSource& s) { return s.pitch(); };
    const auto getBlend = [](const AudioSource& s) { return s.spatialBlend(); };
    const auto getMax = [](const AudioSource& s) { return s.maxDistance(); };
    const auto getMin = [](const AudioSource& s) { return s.minDistance(); };
    // NaN goes to the lower bound of its setting, and an infinite pitch to the largest finite
    // float. The comparison is exact, and as NaN equals nothing, a stored NaN would fail it.
    const ClampCase cases[] = {
        {"volume above 1", volume, getVolume, 1.5f, 1.0f},
        {"volume below 0", volume, getVolume, -0.5f, 0.0f},
        {"volume NaN", volume, getVolume, nan, 0.0f},
        {"volume inside", volume, getVolume, 0.3f, 0.3f},
        {"pitch 0", pitch, getPitch, 0.0f, AudioSource::kMinPitch},
        {"pitch negative", pitch, getPitch, -2.0f, AudioSource::kMinPitch},
        {"pitch NaN", pitch, getPitch, nan, AudioSource::kMinPitch},
        {"pitch high", pitch, getPitch, 3.0f, 3.0f},
        {"pitch infinite", pitch, getPitch, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()},
        {"blend above 1", blend, getBlend, 2.0f, 1.0f},
        {"blend NaN", blend, getBlend, nan, 0.0f},
        {"max distance negative", maxDistance, getMax, -1.0f, 0.0f},
        {"min distance NaN", minDistance, getMin, nan, 0.0f},
    };
    AudioSource* source = MakeSource("Source", Clip("clip", 1.0f));
    for (const ClampCase& c : cases) {
        c.set(*source, c.input);
        EXPECT_EQ(c.get(*source), c.expected) << c.name;
    }
}

TEST_F(AudioSourceTest, AnInfinitePitchKeepsThePlayHeadFinite) {
    AudioSource* source = MakeSource("Source", Clip("clip", 1.0f));
    // An infinite pitch would put the head at infinity after one frame, and wrapping that into the
    // clip gives NaN. Looping keeps the source playing, so the wrapped head can be checked.
    source->SetPitch(std::numeric_limits<float>::infinity());
    source->SetLoop(true);
    source->Play();
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(std::isfinite(source->time()));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsOnlyTheMainVoice) {
    RecordingAudio& audio = Record();
    // Kept in a variable because the test needs to pass the very same clip again.
    const auto music = Clip("music", 1.0f);
    AudioSource* source = MakeSource("Source", music);
    source->Play();
    source->PlayOneShot(Clip("shot", 1.0f));

    source->SetClip(music);  // the same clip changes nothing
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(Clip("other", 1.0f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.soundingVoices(), 1);

    source->Play();
    source->SetClip(nullptr);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // with no clip: nothing
    EXPECT_FALSE(source->isPlaying());
}

enum class Refusal { Disabled, Inactive, NoClip };

void PrintTo(Refusal refusal, std::ostream* os) {
    *os << std::array{"Disabled", "Inactive", "NoClip"}[static_cast<size_t>(refusal)];
}

class AudioSourceRefusalTest : public AudioTest, public ::testing::WithParamInterface<Refusal> {};

// The disabled and inactive cases get real clips, so only the state of the source can be the
// reason for silence. In the NoClip case the one-shot gets null as well.
TEST_P(AudioSourceRefusalTest, PlaysNothing) {
    RecordingAudio& audio = Record();
    const bool noClip = GetParam() == Refusal::NoClip;
    AudioSource* source = MakeSource("Source", noClip ? nullptr : Clip("clip", 1.0f));
    if (GetParam() == Refusal::Disabled) source->SetEnabled(false);
    if (GetParam() == Refusal::Inactive) source->gameObject().SetActive(false);

    source->Play();
    source->PlayOneShot(noClip ? nullptr : Clip("shot", 1.0f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0u);
    Frames(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceRefusalTest,
                         ::testing::Values(Refusal::Disabled, Refusal::Inactive, Refusal::NoClip), PrintedName());

TEST_F(AudioSourceTest, ADeviceOutOfVoicesDropsThePlay) {
    RecordingAudio& audio = Record();
    // The limit is in place before the first play, so the main voice of the first source takes the
    // only slot. Its one-shot and the second source then get none, and neither may push out the
    // voice that holds it.
    audio.voiceLimit = 1;
    AudioSource* first = MakeSource("First", Clip("clip", 1.0f));
    AudioSource* second = MakeSource("Second", Clip("clip", 1.0f));
    first->Play();
    first->PlayOneShot(Clip("shot", 1.0f));
    second->Play();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 1u);
    Frames(2);
    EXPECT_TRUE(first->isPlaying());
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotWhatPlays) {
    AudioSource* original = MakeSource("Original", Clip("clip", 1.0f));
    original->SetVolume(0.4f);
    original->SetPitch(1.25f);
    original->SetLoop(true);
    original->SetSpatialBlend(1.0f);
    original->Play();
    Frames(10);

    // The copy is made while the original is 10 frames into a looping clip, so both its settings
    // and its running state are there to be copied.
    GameObject* copyObject = engine.scenes().active().Instantiate(original->gameObject());
    auto* copy = copyObject->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), original->clip());
    EXPECT_EQ(copy->volume(), 0.4f);
    EXPECT_EQ(copy->pitch(), 1.25f);
    EXPECT_TRUE(copy->loop());
    EXPECT_EQ(copy->spatialBlend(), 1.0f);
    EXPECT_FALSE(copy->isPlaying());

    copy->Play();
    // Stop on the copy would silence the original if the two held the same voice.
    copy->Stop();
    EXPECT_TRUE(original->isPlaying()) << "the copy shares the original's voice";
}

}  // namespace
