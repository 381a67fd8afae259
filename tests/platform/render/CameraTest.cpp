/*
 * Checks how a camera turns world points into screen points and pixels into rays, and which camera
 * counts as the main one. The fixture puts one camera on an object in a live engine's scene.
 * Projection cases start from a point given in the camera's own space, move it into the world by
 * the camera's pose and expect the pixel it began as, while other tests hold the results against
 * the camera's matrices or send a ray out and project its points back. Screen points carry the
 * depth in front of the camera as z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/Engine.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "support/Printers.h"
#include "support/VectorNear.h"

namespace {

// Reports one screen size on the first poll, as a window does when it opens.
class ScreenSizeBackend : public InputBackend {
public:
    explicit ScreenSizeBackend(glm::ivec2 size) : size_(size) {}
    // Later polls leave the frame's screen size untouched, so the size must be taken up from the
    // first one.
    void Poll(InputFrame& frame) override {
        if (!reported_) frame.screenSize = size_;
        reported_ = true;
    }

private:
    glm::ivec2 size_;
    bool reported_ = false;
};

// In pixels; the same tolerance also covers z, which is in world units.
constexpr float kPixelTolerance = 0.05f;

class CameraTest : public ::testing::Test {
protected:
    // The members below are built from this engine, so it has to be declared first.
    Engine engine;
    GameObject* eye = engine.scenes().active().CreateObject("Eye");
    Camera* camera = eye->AddComponent<Camera>();

    // Edges of the view at `depth` in front of the camera, in camera space.
    float HalfHeightAt(float depth) const { return depth * std::tan(glm::radians(camera->fieldOfView) * 0.5f); }
    float HalfWidthAt(float depth) const { return HalfHeightAt(depth) * camera->aspect(); }
};

// ---- projection ----

struct ProjectionCase {
    const char* label;
    glm::ivec2 screen;
    glm::vec3 cameraSpacePoint;  // x and y as fractions of the half-extent at its depth
    glm::vec3 expectedPixel;     // x and y as fractions of the screen size
};

void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.label; }

class CameraProjection : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, ProjectsKnownPoints) {
    const ProjectionCase& c = GetParam();
    ScreenSizeBackend backend(c.screen);
    engine.input().SetBackend(&backend);
    engine.Frame(0.02);
    // The backend is a local of this test, so the engine must let go of it before it is destroyed.
    engine.input().SetBackend(nullptr);
    // Makes sure the new size has reached the camera, as the half width below depends on its
    // aspect.
    ASSERT_EQ(camera->pixelWidth(), c.screen.x);

    // An arbitrary pose, so that the camera's own position and turn are part of every case.
    eye->SetPosition({4.0f, 9.0f, -6.0f});
    eye->SetEulerAngles({35.0f, 20.0f, 0.0f});
    // Negative for a point behind the camera. The extents use its absolute value, so that x and y
    // keep their sign and the flip comes from the projection alone: 0.5 divided by the negative
    // depth turns into -0.5, and (-0.5 + 1) / 2 is the expected 0.25.
    const float depth = c.cameraSpacePoint.z;
    const glm::vec3 local(c.cameraSpacePoint.x * HalfWidthAt(std::abs(depth)),
                          c.cameraSpacePoint.y * HalfHeightAt(std::abs(depth)), depth);
    const glm::vec3 world = eye->position() + eye->rotation() * local;

    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // A fraction of 0.75 on a screen 1080 wide is pixel 810. Depth is compared as it is, not
    // scaled.
    EXPECT_THAT(screen, VectorNear(glm::vec3{c.expectedPixel.x * static_cast<float>(c.screen.x),
                                             c.expectedPixel.y * static_cast<float>(c.screen.y), c.expectedPixel.z},
                                   kPixelTolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjection,
    ::testing::Values(ProjectionCase{"AheadToTheCentre", {1080, 1920}, {0, 0, 10}, {0.5f, 0.5f, 10}},
                      ProjectionCase{"RightToTheRightHalf", {1080, 1920}, {0.5f, 0, 10}, {0.75f, 0.5f, 10}},
                      ProjectionCase{"AboveToTheUpperHalf", {1080, 1920}, {0, 0.5f, 10}, {0.5f, 0.75f, 10}},
                      ProjectionCase{"TopRightCornerPortrait", {1080, 1920}, {1, 1, 25}, {1, 1, 25}},
                      ProjectionCase{"TopRightCornerLandscape", {1920, 1080}, {1, 1, 25}, {1, 1, 25}},
                      ProjectionCase{"BottomLeftCornerSquare", {800, 800}, {-1, -1, 3}, {0, 0, 3}},
                      // Behind the camera the picture flips, as a pinhole's does; z tells it apart.
                      ProjectionCase{"BehindHasNegativeDepth", {1080, 1920}, {0.5f, 0, -5}, {0.25f, 0.5f, -5}}),
    [](const ::testing::TestParamInfo<ProjectionCase>& tested) { return std::string(tested.param.label); });

TEST_F(CameraTest, PointInTheCameraPlaneStaysFinite) {
    // The camera has not been moved and the point's z is 0, so its depth is 0 and a plain division
    // by it would give infinity.
    const glm::vec3 screen = camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
    EXPECT_FLOAT_EQ(screen.z, 0.0f);
}

TEST_F(CameraTest, LookAtPutsTheTargetInTheCentre) {
    const glm::vec3 targets[] = {{1.0f, 0.0f, 4.0f}, {-20.0f, 3.0f, -7.0f}, {3.0f, -30.0f, -8.0f}};
    eye->SetPosition({3.0f, 12.0f, -8.0f});
    for (const glm::vec3& target : targets) {
        eye->LookAt(target);
        // The middle of a 1080 by 1920 screen. Since the target lies straight ahead, its depth
        // equals its distance: for the first one the offset is (-2, -12, 12), a length of about
        // 17.09.
        EXPECT_THAT(camera->WorldToScreenPoint(target),
                    VectorNear(glm::vec3{540.0f, 960.0f, glm::length(target - eye->position())}, kPixelTolerance));
    }
}

TEST_F(CameraTest, ScreenPointsFollowEveryChangeOfTheView) {
    // The camera rides on a rig, as the game's does; after each change a point projects as the
    // camera's matrices say it should, asked right then.
    GameObject* rig = engine.scenes().active().CreateObject("Rig");
    eye->SetParent(rig, false);
    eye->SetLocalPosition({0.0f, 10.0f, -6.0f});
    eye->SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
    const glm::vec3 point(2.0f, 0.5f, 3.0f);
    // Works the pixel out anew from the matrices at each call. Dividing by w gives -1 to 1 across
    // the view, which is shifted to 0 to 1 and scaled to pixels; w itself is the depth.
    auto expected = [&] {
        const glm::vec4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * glm::vec4(point, 1.0f);
        return glm::vec3((clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(camera->pixelWidth()),
                         (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(camera->pixelHeight()), clip.w);
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"nothing yet", [] {}},
        {"the rig moved",
         [&] {
             rig->SetPosition({5.0f, 0.0f, 1.0f});
         }},
        {"the rig turned",
         [&] {
             rig->SetEulerAngles({0.0f, 40.0f, 0.0f});
         }},
        {"the camera moved on the rig",
         [&] {
             eye->SetLocalPosition({1.0f, 12.0f, -8.0f});
         }},
        {"a narrower view", [&] { camera->fieldOfView = 35.0f; }},
        {"a nearer near plane", [&] { camera->nearClipPlane = 0.05f; }},
    };
    // The changes add up, each made on top of the earlier ones. No frame runs between a change and
    // its check, so a matrix kept from the last projection would show here.
    for (const Change& change : changes) {
        change.make();
        EXPECT_THAT(camera->WorldToScreenPoint(point), VectorNear(expected(), kPixelTolerance)) << change.what;
    }
    // A copy of the rig has its own camera, placed elsewhere: it sees the point from there.
    GameObject* copy = engine.scenes().active().Instantiate(*rig, glm::vec3(-7.0f, 0.0f, 0.0f), rig->rotation());
    // The camera sits on the rig's child, so it has to be searched for below the copy.
    const Camera* copied = copy->GetComponentInChildren<Camera>();
    ASSERT_NE(copied, nullptr);
    // Written out again because `expected` is bound to the fixture's camera, not to the copy's.
    const glm::vec4 clip = copied->projectionMatrix() * copied->worldToCameraMatrix() * glm::vec4(point, 1.0f);
    EXPECT_NEAR(copied->WorldToScreenPoint(point).x,
                (clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(copied->pixelWidth()), kPixelTolerance);
}

// ---- rays ----

TEST_F(CameraTest, RayThroughAPixelHitsWhatProjectsThere) {
    eye->SetPosition({-2.0f, 15.0f, -10.0f});
    eye->LookAt({0.0f, 0.0f, 5.0f});
    // The centre, two opposite corners and a point off both axes, on a screen of 1080 by 1920.
    const glm::vec2 pixels[] = {{540.0f, 960.0f}, {0.0f, 0.0f}, {1080.0f, 1920.0f}, {100.0f, 1500.0f}};
    for (const glm::vec2& pixel : pixels) {
        const Ray ray = camera->ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane and every point of it lands on the same pixel.
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-3f);
        for (float distance : {1.0f, 20.0f, 200.0f}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(ray.GetPoint(distance));
            // Half a pixel, wider than kPixelTolerance, for a point that has gone through the
            // inverse projection and back.
            EXPECT_NEAR(screen.x, pixel.x, 0.5f) << "at " << distance;
            EXPECT_NEAR(screen.y, pixel.y, 0.5f) << "at " << distance;
        }
    }
    const Ray centre = camera->ScreenPointToRay({540.0f, 960.0f});
    EXPECT_THAT(centre.direction, VectorNear(glm::vec3(eye->forward()), 1e-4f));
}

// ---- the main camera ----

TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCamera) {
    // The fixture's camera is untagged.
    EXPECT_EQ(Camera::main(), nullptr);

    Scene& scene = engine.scenes().active();
    GameObject* off = scene.CreateObject("Off");
    off->SetTag("MainCamera");
    // Tagged and created before the others but disabled, so it has to be passed over.
    off->AddComponent<Camera>()->SetEnabled(false);
    GameObject* first = scene.CreateObject("First");
    first->SetTag("MainCamera");
    Camera* firstCamera = first->AddComponent<Camera>();
    GameObject* second = scene.CreateObject("Second");
    second->SetTag("MainCamera");
    Camera* secondCamera = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), firstCamera);

    // Here the component stays enabled and its object is switched off, which must rule it out as
    // well.
    first->SetActive(false);
    EXPECT_EQ(Camera::main(), secondCamera);
    second->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);

    // The camera is older than its tag, so the answer has to follow tags set after the component
    // was added.
    eye->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    scene.Destroy(eye);
    // The destroyed camera is asked about only once a frame has run after Destroy.
    engine.Frame(0.02);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
