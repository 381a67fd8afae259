#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/core/support/CallLog.h"
#include "platform/core/support/Recorder.h"

// An engine with an empty active scene and a shared call log. The log is declared first so that
// it outlives the engine, whose teardown still writes OnDisable and OnDestroy lines.
class EngineFixture : public ::testing::Test {
public:
    // 0.02 s: exactly one fixed step per frame, so every frame reads the same.
    static constexpr double kStep = 0.02;

    CallLog log;
    Engine engine;

    Scene& scene() { return engine.scenes().active(); }
    // Registers `build` as scene "S" and loads it, as the game loads its maps.
    void Load(std::function<void(Scene&)> build) {
        engine.scenes().Register("S", std::move(build));
        ASSERT_TRUE(engine.scenes().LoadNow("S"));
    }
    GameObject* Object(std::string name, GameObject* parent = nullptr) {
        return (parent ? parent->scene() : scene()).CreateObject(std::move(name), parent);
    }
    // A new object of the same name carrying one recorder.
    Recorder* Recorded(std::string name, GameObject* parent = nullptr) {
        return Object(name, parent)->AddComponent<Recorder>(log, name);
    }
    Recorder* Record(GameObject* object, std::string name) {
        return object->AddComponent<Recorder>(log, std::move(name));
    }
    // Runs `count` frames, writing "|" into the log before each.
    void Frames(int count, double seconds = kStep) {
        for (int i = 0; i < count; ++i) {
            log.Add("|");
            engine.Frame(seconds);
        }
    }
};
