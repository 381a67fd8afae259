#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "support/Frames.h"

// An engine at 60 frames a second, on the silent backend unless a test asks for the recorder.
class AudioTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    static int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }
    static std::shared_ptr<const AudioClip> Clip(const char* name, float seconds) {
        return AudioClip::OfLength(name, seconds);
    }

    void Frames(int count) { StepFrames(engine, count, kFrame); }

    GameObject* MakeObject(const char* name, GameObject* parent = nullptr) {
        return engine.scenes().active().CreateObject(name, parent);
    }

    AudioSource* MakeSource(const char* name, std::shared_ptr<const AudioClip> clip, GameObject* parent = nullptr) {
        auto* source = MakeObject(name, parent)->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    // Call before anything plays, so that every voice is made by the recorder.
    RecordingAudio& Record() {
        if (!recorder) {
            auto owned = std::make_unique<RecordingAudio>();
            recorder = owned.get();
            engine.audio().SetBackend(std::move(owned));
        }
        return *recorder;
    }

    Engine engine;
    RecordingAudio* recorder = nullptr;  // owned by the engine's audio system
};
