/*
 * Tests the camera that follows the hero, in a real engine stepped at a fixed rate. SetUp builds a
 * scene with a hero, a HUD and a camera, wires the controller's fields by hand and runs one frame,
 * so each test starts with the camera already in place. The tests then move the hero or call the
 * dolly methods, step some frames and read back the camera's position, the controller's offset and
 * the badge's scale and visibility.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/HudPrefab.h"
#include "content/Shapes.h"
#include "game/player/CameraController.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/Frames.h"
#include "support/Printers.h"
#include "support/VectorNear.h"

namespace {

constexpr double kStep = 0.02;  // one physics step per frame
constexpr glm::vec3 kOffset{0.0f, 10.0f, -8.0f};
constexpr glm::vec3 kHeroStart{3.0f, 0.0f, 4.0f};

// A hero, the camera that follows him, and the HUD with the ad-break badge.
class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("Camera", [this](Scene& scene) {
            hero_ = Shapes::Empty(scene, "Player", nullptr, kHeroStart);
            hud_ = HudPrefab::Build(scene, 1, 0);
            // Placed away from the hero's offset point of (3, 10, -4), so the start test passes
            // only if the controller brings the camera all the way there in the first frame; a
            // fifth of the gap would fall short.
            GameObject* camera = Shapes::Empty(scene, "Main Camera", nullptr, {0.0f, 30.0f, -30.0f});
            camera->SetTag("MainCamera");
            camera->SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
            camera->AddComponent<Camera>();
            auto* controller = camera->AddComponent<CameraController>();
            controller->player = hero_;
            controller->offset = kOffset;
            controller->cupTransform = hud_.cup;
            controller->adBreakText = hud_.adBreakText;
        });
        ASSERT_TRUE(engine.scenes().LoadNow("Camera"));
        engine.Frame(kStep);
    }

    void Steps(int count) { StepFrames(engine, count, kStep); }

    // Needs the scene loaded by SetUp, which creates the instance dereferenced here.
    CameraController& controller() const { return *CameraController::instance; }
    GameObject& camera() const { return controller().gameObject(); }
    bool BadgeShown() const { return hud_.adBreak->activeSelf(); }

    Engine engine;
    Ref<GameObject> hero_;
    HudPrefab::Parts hud_;
};

TEST_F(CameraControllerTest, StartsAtTheOffsetFromTheHero) {
    EXPECT_THAT(camera().position(), VectorNear(glm::vec3(kHeroStart + kOffset)));
}

TEST_F(CameraControllerTest, TrailsTheHeroAFifthOfTheGapPerStepWithoutTurning) {
    const glm::quat rotation = camera().rotation();
    const glm::vec3 before = camera().position();
    hero_->SetPosition(kHeroStart + glm::vec3(5.0f, 0.0f, 10.0f));

    Steps(1);
    // step time 0.02 × 10 = a fifth of the way
    EXPECT_THAT(camera().position(), VectorNear(glm::vec3(before + glm::vec3(1.0f, 0.0f, 2.0f))));

    // Each step leaves 0.8 of the gap, so after 100 more only about 0.8^100, or 2e-10, of it
    // remains and the camera counts as arrived.
    Steps(100);
    EXPECT_THAT(camera().position(), VectorNear(glm::vec3(hero_->position() + kOffset)));
    EXPECT_FLOAT_EQ(glm::dot(camera().rotation(), rotation), 1.0f);
}

TEST_F(CameraControllerTest, DollyInBringsTheOffsetCloserAndDollyOutRestoresIt) {
    controller().DollyIn();
    // 10 / 1.5 = 6.667 and -8 / 1.5 = -5.333. The offset changes at once, while the camera needs
    // the steps below to catch up.
    EXPECT_THAT(controller().offset, VectorNear(glm::vec3{0.0f, 6.667f, -5.333f}, 1e-3f))
        << "two thirds, to three places";
    Steps(100);
    EXPECT_THAT(camera().position(), VectorNear(glm::vec3(kHeroStart + kOffset / 1.5f)));

    controller().DollyOut();
    EXPECT_THAT(controller().offset, VectorNear(glm::vec3(kOffset), 1e-5f));
    Steps(100);
    EXPECT_THAT(camera().position(), VectorNear(glm::vec3(kHeroStart + kOffset)));
}

TEST_F(CameraControllerTest, TheAdBreakBadgeGrowsInAndHidesAfterASecond) {
    ASSERT_FALSE(BadgeShown());

    controller().DollyIn();
    Steps(1);
    EXPECT_TRUE(BadgeShown());
    const float grown = hud_.cup->localScale().x;
    // Strictly between the two ends, which shows a tween under way rather than a jump to full
    // size.
    EXPECT_GT(grown, 0.0f);
    EXPECT_LT(grown, 1.0f);

    Steps(40);  // 0.82 s: both tweens have ended
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(hud_.cup->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(hud_.adBreakText->localScale(), glm::vec3(1.0f));

    Steps(10);  // 1.02 s
    EXPECT_FALSE(BadgeShown());
}

}  // namespace
