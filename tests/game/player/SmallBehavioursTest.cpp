/*
 * Checks five small components, each alone in a scene of one to three objects. A test hands Load a
 * builder that creates the objects and keeps references to them, then steps a counted number of
 * frames and compares the result with values worked out by hand. Frame counts matter, because the
 * glint and the frame rate label change by a fixed share or distance per frame. Components that
 * act on loading or on an explicit call are checked without stepping at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "content/Shapes.h"
#include "game/player/FPS_Calculator.h"
#include "game/player/FixMobileDepth.h"
#include "game/player/FixPosition.h"
#include "game/player/GlowAnim.h"
#include "game/player/LookCamera.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/Frames.h"
#include "support/Printers.h"

// Outside the unnamed namespace, beside the type, where GoogleTest looks for it.
static void PrintTo(Camera::DepthTextureMode mode, std::ostream* os) {
    *os << (mode == Camera::DepthTextureMode::None ? "None" : "Depth");
}

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Loads a scene made by `build` and runs its first frame.
class SmallBehavioursTest : public ::testing::Test {
protected:
    // Steps no frame itself, so the first call of Frames gives the components their first update
    // and the counts in the tests start from there.
    void Load(const std::function<void(Scene&)>& build) {
        engine.scenes().Register("Small", build);
        ASSERT_TRUE(engine.scenes().LoadNow("Small"));
    }
    void Frames(int count, double seconds = kFrame) { StepFrames(engine, count, seconds); }

    Engine engine;
};

TEST_F(SmallBehavioursTest, FixPositionRemembersTheWorldPose) {
    Ref<GameObject> pickup;
    Load([&](Scene& scene) {
        GameObject* holder = Shapes::Empty(scene, "Holder", nullptr, {10.0f, 0.0f, 0.0f});
        holder->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        pickup = Shapes::Empty(scene, "Gem", holder, {0.0f, 1.0f, 2.0f});
    });
    // Added after loading, so startPos is still zero until Initialize records the pose. The later
    // move to (50, 50, 50) must not reach the record.
    auto* home = pickup->AddComponent<FixPosition>();
    EXPECT_EQ(home->startPos, glm::vec3(0.0f));

    home->Initialize();
    pickup->SetPosition({50.0f, 50.0f, 50.0f});

    // The holder's quarter turn carries the local z of 2 onto world x, so this is about (12, 1,
    // 0). The rotation check below takes the absolute value of the dot product because a
    // quaternion and its negative are the same rotation.
    const glm::vec3 expected = pickup->parent()->TransformPoint({0.0f, 1.0f, 2.0f});
    EXPECT_NEAR(glm::distance(home->startPos, expected), 0.0f, 1e-4f);
    // The holder's quarter turn: the world rotation, not the gem's own (none).
    EXPECT_NEAR(std::abs(glm::dot(home->startRot, EulerToQuat({0.0f, 90.0f, 0.0f}))), 1.0f, 1e-5f);
}

// The glint moves by frames, not by time: frames of any length make the same cycle.
class GlowAnimTest : public SmallBehavioursTest, public ::testing::WithParamInterface<double> {};

TEST_P(GlowAnimTest, SweepsFromFourRangesLeftToTheRangeIn101Frames) {
    Ref<GameObject> glint;
    Load([&](Scene& scene) {
        glint = Shapes::Empty(scene, "Glow", nullptr);
        glint->SetLocalPosition({-800.0f, 0.0f, 0.0f});
        glint->AddComponent<GlowAnim>()->rangeX = 200.0f;
    });

    // From -800 to 200 is 1000 units, which 100 frames cover at 10 each. Standing exactly on
    // rangeX does not restart the glint, only passing it does. The second cycle shows that a
    // restart leads to the same count again.
    for (int cycle = 0; cycle < 2; ++cycle) {
        Frames(100, GetParam());
        EXPECT_FLOAT_EQ(glint->localPosition().x, 200.0f) << "cycle " << cycle;  // the last step in view
        Frames(1, GetParam());  // to 210, past the end: back to the start
        EXPECT_EQ(glint->localPosition(), glm::vec3(-800.0f, 0.0f, 0.0f)) << "cycle " << cycle;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, GlowAnimTest, ::testing::Values(1.0 / 60.0, 1.0 / 20.0), FrameRateName());

TEST_F(SmallBehavioursTest, GlowAnimRestartsOnTheAxisFromAnywherePastTheEnd) {
    Ref<GameObject> glint;
    Load([&](Scene& scene) {
        glint = Shapes::Empty(scene, "Glow", nullptr);
        // One step of 10 leads from 195 to 205, past the range of 200. The restart goes to -4 *
        // 200 on x and also clears the 7 and 3 on y and z.
        glint->SetLocalPosition({195.0f, 7.0f, 3.0f});
        glint->AddComponent<GlowAnim>()->rangeX = 200.0f;
    });

    Frames(1);

    EXPECT_EQ(glint->localPosition(), glm::vec3(-800.0f, 0.0f, 0.0f));
}

TEST_F(SmallBehavioursTest, FpsCalculatorClosesATenthOfTheGapEachFrame) {
    Ref<Text> label;
    Ref<FPS_Calculator> fps;
    Load([&](Scene& scene) {
        GameObject* object = Shapes::Empty(scene, "Fps", nullptr);
        label = object->AddComponent<Text>();
        fps = object->AddComponent<FPS_Calculator>();
        fps->fpsText = label;
    });

    // The smoothed frame time starts at 0 and takes a tenth of the gap to 1/60 s, which gives
    // 1/600 s and a label of 600.
    Frames(1);
    EXPECT_NEAR(std::stof(label->text), 600.0f, 0.01f);
    // After 60 frames 0.9^60, about 0.0018, of the gap is left, so the label reads 60 / 0.9982,
    // about 60.108.
    Frames(59);
    EXPECT_NEAR(std::stof(label->text), 60.108f, 0.005f);
    EXPECT_NEAR(fps->deltaTime, 1.0f / 60.108f, 1e-6f);
    // The general format of a float: at most seven significant digits.
    int digits = 0;
    // Counts digits only, so the decimal point does not use up one of the seven. More than two
    // digits means that the label is not rounded to a bare "60".
    for (char c : label->text) digits += c >= '0' && c <= '9' ? 1 : 0;
    EXPECT_LE(digits, 7);
    EXPECT_GT(digits, 2);

    // Frozen game time leaves the frame rate where it was.
    Time::SetTimeScale(0.0f);
    // The smoothing goes on in real time: after 90 frames in all the label reads about 60.005.
    // With scaled time the frame time would shrink towards 0 and the label would climb.
    Frames(30);
    EXPECT_NEAR(std::stof(label->text), 60.0f, 0.01f);
    // The scale is set through a static call, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(SmallBehavioursTest, LookCameraFacesTheMainCameraWithTheWorldXAsUpHint) {
    Ref<GameObject> camera;
    Ref<GameObject> label;
    Load([&](Scene& scene) {
        camera = Shapes::Empty(scene, "Main Camera", nullptr, {0.0f, 14.0f, -9.0f});
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        label = Shapes::Empty(scene, "Label", nullptr, {2.0f, 1.0f, 3.0f});
        label->AddComponent<LookCamera>();
    });

    // Seen from the label, the camera lies at (-2, 13, -12) and then at (-8, 2, 5), so the label
    // has to turn to the other side in z. Neither direction is parallel to world x, so the up hint
    // below has a length to normalise.
    for (glm::vec3 cameraAt : {glm::vec3(0.0f, 14.0f, -9.0f), glm::vec3(-6.0f, 3.0f, 8.0f)}) {
        camera->SetPosition(cameraAt);
        Frames(1);

        const glm::vec3 toCamera = glm::normalize(cameraAt - label->position());
        EXPECT_NEAR(glm::dot(label->forward(), toCamera), 1.0f, 1e-5f);
        // The up axis leans toward world +x as far as facing the camera allows.
        const glm::vec3 hint = glm::normalize(glm::vec3(1.0f, 0.0f, 0.0f) - toCamera.x * toCamera);
        EXPECT_NEAR(glm::dot(label->up(), hint), 1.0f, 1e-4f);
    }
}

class FixMobileDepthTest : public SmallBehavioursTest,
                           public ::testing::WithParamInterface<Camera::DepthTextureMode> {};

TEST_P(FixMobileDepthTest, TurnsOnTheDepthTextureAndNothingElse) {
    Ref<Camera> camera;
    Load([&](Scene& scene) {
        GameObject* object = Shapes::Empty(scene, "Main Camera", nullptr);
        camera = object->AddComponent<Camera>();
        camera->depthTextureMode = GetParam();
        // Any value would do as a witness that the component leaves the rest of the camera alone.
        // Both settings are made before FixMobileDepth is added, and a camera already on Depth has
        // to stay there.
        camera->fieldOfView = 40.0f;
        object->AddComponent<FixMobileDepth>();
    });

    EXPECT_EQ(camera->depthTextureMode, Camera::DepthTextureMode::Depth);
    EXPECT_EQ(camera->fieldOfView, 40.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, FixMobileDepthTest,
                         ::testing::Values(Camera::DepthTextureMode::None, Camera::DepthTextureMode::Depth),
                         PrintedName());

}  // namespace
