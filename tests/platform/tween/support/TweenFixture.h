#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "support/Frames.h"

// Names a parameterised case after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        return test.param.name;
    }
};

// An engine with an empty active scene; tweens are driven by whole frames.
class TweenFixture : public ::testing::Test {
public:
    Engine engine;

    Scene& scene() { return engine.scenes().active(); }
    GameObject* Object(std::string name = "Target", GameObject* parent = nullptr) {
        return scene().CreateObject(std::move(name), parent);
    }
    void Frames(int count, double seconds) { StepFrames(engine, count, seconds); }
};
