// On every screen shape the camera keeps the base in view from wall to wall across the hero, with
// the pads around him whole: phones from 9 : 16 to 9 : 21 and a landscape screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/MapLoader.h"
#include "game/player/CameraController.h"
#include "game/player/PlayerController.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Ray.h"
#include "support/Frames.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;
constexpr float kWallX = 7.0f;  // the base's side walls stand this far from its middle
// Worlds stand 44 units apart along z; the next one lies past the hero's fence.
constexpr float kWorldHalfLength = 22.0f;
// Above this, a part of the fog hides the ground behind it: the player sees a sheet, not land.
constexpr float kHidingAlpha = 0.6f;

// Whether the segment from `from` to `to` passes through the axis-aligned box of `centre` and
// `size` (the fog's parts stand unrotated).
bool Crosses(glm::vec3 from, glm::vec3 to, glm::vec3 centre, glm::vec3 size) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = centre[axis] - size[axis] * 0.5f, high = centre[axis] + size[axis] * 0.5f;
        const float step = to[axis] - from[axis];
        if (std::abs(step) < 1e-6f) {
            if (from[axis] < low || from[axis] > high) return false;
            continue;
        }
        const float a = (low - from[axis]) / step, b = (high - from[axis]) / step;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave;
}

struct Shape {
    const char* name;
    int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << " x " << s.height; }

class ScreenShapes : public testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        finger.SetScreenSize(GetParam().width, GetParam().height);
        engine.input().SetBackend(&finger);
        Prefs::SetInt("Tutorial", 10);
        ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
        ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
        StepWhileFrozen(engine, 600, kFrame);
        StepFrames(engine, 120, kFrame);  // the camera settles behind the hero
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override { Prefs::DeleteAll(); }

    bool OnScreen(glm::vec3 point) const {
        return point.z > 0.0f && point.x >= 0.0f && point.x <= static_cast<float>(GetParam().width) &&
               point.y >= 0.0f && point.y <= static_cast<float>(GetParam().height);
    }

    Engine engine;
    ScriptedInput finger;
    const Camera* camera = nullptr;
};

TEST_P(ScreenShapes, KeepTheBaseInViewFromWallToWall) {
    const Shape& shape = GetParam();
    const glm::vec3 hero = PlayerController::instance->gameObject().position();
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 wall = camera->WorldToScreenPoint(hero + glm::vec3(side * kWallX, 0.0f, 0.0f));
        EXPECT_GT(wall.z, 0.0f);
        EXPECT_GE(wall.x, 0.0f) << "wall at x " << side * kWallX;
        EXPECT_LE(wall.x, static_cast<float>(shape.width)) << "wall at x " << side * kWallX;
    }
}

// The pads the hero stands among at the start show whole, none cut by a side of the screen: the
// hiring pads at his right, the shops at his left, the tower pad and the next world's pad ahead.
TEST_P(ScreenShapes, ShowThePadsAroundTheHeroWhole) {
    const glm::vec3 hero = PlayerController::instance->gameObject().position();
    std::set<std::string> unseen{"MinerPad",         "BuilderPad", "SoldierPad", "PlayerUpgradePad",
                                 "WeaponUpgradePad", "TowerGem0",  "WorldPad1"};
    for (const MeshRenderer* renderer : engine.scenes().active().FindObjectsOfType<MeshRenderer>()) {
        const GameObject& square = renderer->gameObject();
        if (square.name() != "Square" || !square.parent() || !unseen.contains(square.parent()->name())) continue;
        if (std::abs(square.position().z - hero.z) > kWorldHalfLength) continue;  // another world's
        unseen.erase(square.parent()->name());
        for (float x : {-0.5f, 0.5f}) {
            for (float z : {-0.5f, 0.5f}) {
                const glm::vec3 corner = camera->WorldToScreenPoint(square.TransformPoint({x, 0.0f, z}));
                EXPECT_TRUE(OnScreen(corner))
                    << square.parent()->name() << " at " << square.position().x << ", " << square.position().z
                    << ": a corner at screen " << corner.x << ", " << corner.y << " (screen " << GetParam().width
                    << " x " << GetParam().height << ")";
            }
        }
    }
    for (const std::string& name : unseen) ADD_FAILURE() << "no pad " << name << " in the hero's world";
}

// The ad break's dolly brings the camera half as close again on every shape, however far the
// shape made it stand back.
TEST_P(ScreenShapes, LetTheAdBreakBringTheCameraCloser) {
    const glm::vec3 hero = PlayerController::instance->gameObject().position();
    const float trailing = glm::length(camera->gameObject().position() - hero);
    CameraController::instance->DollyIn();
    StepFrames(engine, 120, kFrame);
    EXPECT_NEAR(glm::length(camera->gameObject().position() - hero), trailing / 1.5f, trailing * 0.01f);
    CameraController::instance->DollyOut();
    StepFrames(engine, 120, kFrame);
    EXPECT_NEAR(glm::length(camera->gameObject().position() - hero), trailing, trailing * 0.01f);
}

// Wherever in whichever world the hero stands, each corner of the screen shows land: a stretch
// of the land under the worlds, seen through nothing that hides it (the fog over the worlds not
// yet open is a thin mist, never a sheet). A tall phone's camera stands back and sees farthest.
TEST_P(ScreenShapes, ShowLandAtEveryCornerWhereverTheHeroStands) {
    const Shape& shape = GetParam();
    MapLoader::Result loaded = MapLoader::Load(kDefaultMap);
    ASSERT_TRUE(loaded) << loaded.error;
    const MapData& map = *loaded.map;
    for (size_t w = 0; w < map.worlds.size(); ++w) {
        Prefs::SetInt("Tutorial", 10);
        Prefs::SetInt("World", static_cast<int>(w));
        ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
        StepWhileFrozen(engine, 600, kFrame);
        Scene& scene = engine.scenes().active();
        std::vector<const GameObject*> land;
        const GameObject* scenery = scene.FindByName("Scenery");
        ASSERT_NE(scenery, nullptr);
        for (int i = 0; i < scenery->childCount(); ++i) {
            if (scenery->GetChild(i)->name() == "Land") land.push_back(scenery->GetChild(i));
        }
        const GameObject* fog = scene.FindByName("Fog");
        ASSERT_NE(fog, nullptr);
        const std::vector<MeshRenderer*> mist = fog->GetComponentsInChildren<MeshRenderer>();

        const glm::vec3 base = map.worlds[w].base;
        const float back = w == 0 ? base.z - map.bounds.back : map.worlds[w - 1].base.z + map.bounds.fence;
        const float front = base.z + map.bounds.fence;
        const float side = map.bounds.halfWidth;
        for (const glm::vec2 stand :
             {glm::vec2(-side, back), glm::vec2(side, back), glm::vec2(-side, front), glm::vec2(side, front)}) {
            Rigidbody* body = PlayerController::instance->rb.get();
            ASSERT_NE(body, nullptr);
            body->SetPosition({stand.x, body->position().y, stand.y});
            StepFrames(engine, 120, kFrame);  // the camera catches up
            camera = Camera::main();
            ASSERT_NE(camera, nullptr);
            const glm::vec3 hero = PlayerController::instance->gameObject().position();
            for (const glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(shape.width, 0.0f), glm::vec2(0.0f, shape.height),
                                           glm::vec2(shape.width, shape.height)}) {
                SCOPED_TRACE(testing::Message() << "world " << w + 1 << ", hero at (" << hero.x << ", " << hero.z
                                                << "), screen corner (" << corner.x << ", " << corner.y << ")");
                const Ray ray = camera->ScreenPointToRay(corner);
                ASSERT_LT(ray.direction.y, 0.0f) << "the corner looks at the sky";
                const glm::vec3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
                EXPECT_TRUE(std::any_of(land.begin(), land.end(),
                                        [ground](const GameObject* piece) {
                                            const glm::vec3 half = piece->localScale() * 0.5f;
                                            return std::abs(ground.x - piece->position().x) <= half.x &&
                                                   std::abs(ground.z - piece->position().z) <= half.z;
                                        }))
                    << "ground at (" << ground.x << ", " << ground.z << ") is past the land";
                for (const MeshRenderer* part : mist) {
                    const GameObject& object = part->gameObject();
                    if (part->material().GetColor(Material::kBaseColor).a <= kHidingAlpha) continue;
                    EXPECT_FALSE(Crosses(ray.origin, ground, object.position(), object.lossyScale()))
                        << "the fog's " << object.name() << " hides the ground at (" << ground.x << ", " << ground.z
                        << ")";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes,
                         testing::Values(Shape{"Phone9x16", 540, 960}, Shape{"Phone9x19_5", 1080, 2340},
                                         Shape{"Phone9x21", 1080, 2520}, Shape{"Landscape", 1920, 1080}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
