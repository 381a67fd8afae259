// On every screen shape the camera keeps the base in view from wall to wall across the hero:
// phones from 9 : 16 to 9 : 21 and a landscape screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/GameScene.h"
#include "game/player/PlayerController.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "support/Frames.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;
constexpr float kWallX = 7.0f;  // the base's side walls stand this far from its middle

struct Shape {
    const char* name;
    int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << " x " << s.height; }

class ScreenShapes : public testing::TestWithParam<Shape> {
protected:
    void TearDown() override { Prefs::DeleteAll(); }
    Engine engine;
    ScriptedInput finger;
};

TEST_P(ScreenShapes, KeepTheBaseInViewFromWallToWall) {
    const Shape& shape = GetParam();
    finger.SetScreenSize(shape.width, shape.height);
    engine.input().SetBackend(&finger);
    Prefs::SetInt("Tutorial", 10);
    ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    StepWhileFrozen(engine, 600, kFrame);
    StepFrames(engine, 120, kFrame);  // the camera settles behind the hero
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 hero = PlayerController::instance->gameObject().position();
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 wall = camera->WorldToScreenPoint(hero + glm::vec3(side * kWallX, 0.0f, 0.0f));
        EXPECT_GT(wall.z, 0.0f);
        EXPECT_GE(wall.x, 0.0f) << "wall at x " << side * kWallX;
        EXPECT_LE(wall.x, static_cast<float>(shape.width)) << "wall at x " << side * kWallX;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes,
                         testing::Values(Shape{"Phone9x16", 540, 960}, Shape{"Phone9x19_5", 1080, 2340},
                                         Shape{"Phone9x21", 1080, 2520}, Shape{"Landscape", 1920, 1080}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
