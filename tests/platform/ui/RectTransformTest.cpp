/*
 * Checks the arithmetic that turns anchors, pivot, offset and size into screen pixels or
 * world-space corners. The fixture gives an engine a scripted screen and one canvas; tests hang
 * rects under it and read them at 1080 x 1920, the size in force until SetScreen is called, then
 * often at a second size. A new screen size is followed by one frame before anything is read,
 * which SetScreen takes care of.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/Printers.h"

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.input().SetBackend(&scripted);
        canvasObject = engine.scenes().active().CreateObject("HUD");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    void SetScreen(int width, int height) {
        scripted.SetScreenSize(width, height);
        engine.Frame(1.0 / 60);
    }

    RectTransform* AddRect(const std::string& name, GameObject* parent) {
        return engine.scenes().active().CreateObject(name, parent)->AddComponent<RectTransform>();
    }

    Engine engine;
    ScriptedInput scripted;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

struct LayoutCase {
    std::string name;
    // sizeDelta is added to the span between the anchors: with equal anchors it is the whole size,
    // with stretched ones a negative value is a margin, as in 1080 - 100 = 980.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 localPosition;
    Rect atReference;  // screen rect at 1080 x 1920; at 540 x 960 it is exactly half
};

// Found by gtest through argument-dependent lookup, so it must stay in the namespace of
// LayoutCase; without it a failure prints the case as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Each expected corner is anchor point + anchoredPosition + localPosition - pivot * size.
// TopRightCorner: (1080, 1920) + (-20, -30) = (1060, 1890), less the whole size (200, 80), gives
// (860, 1810).
const LayoutCase kLayouts[] = {
    {"CentredByDefault", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}, {490, 910, 100, 100}},
    {"BottomCentreButton", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {400, 200}, {0, 0}, {340, 100, 400, 200}},
    {"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 80}, {0, 0}, {860, 1810, 200, 80}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {0, 0}, {50, 100, 980, 1720}},
    {"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 0}, {0, 1770, 1080, 150}},
    {"PivotOffCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {300, 100}, {0, 0}, {540, 860, 300, 100}},
    {"LocalPositionAddsToAnchoredPosition",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {5, 0},
     {100, 100},
     {-55, 10},
     {440, 920, 100, 100}},
};

class Layout : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, GivesKnownScreenRectsAtBothResolutions) {
    const LayoutCase& layout = GetParam();
    RectTransform* rect = AddRect("Element", canvasObject);
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->anchoredPosition = layout.anchoredPosition;
    rect->sizeDelta = layout.sizeDelta;
    rect->gameObject().SetLocalPosition(glm::vec3(layout.localPosition, 0.0f));

    ExpectRect(rect->GetScreenRect(), layout.atReference);
    SetScreen(540, 960);
    const Rect& full = layout.atReference;
    ExpectRect(rect->GetScreenRect(), {full.x / 2, full.y / 2, full.width / 2, full.height / 2});
}

INSTANTIATE_TEST_SUITE_P(RectTransform, Layout, ::testing::ValuesIn(kLayouts),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// The panel is 600 x 800 at half scale round (540, 960), so its top left is (390, 1160). The
// corner's offset (20, -40) is halved too, putting its pivot at (400, 1140), and its default 100 x
// 100 becomes 50 x 50 below that. The group's scale of 3 must leave no trace. rect() stays
// unscaled and is measured from the pivot, hence y = -100.
TEST_F(RectTransformTest, NestedRectsFollowTheParentsRectAndScale) {
    RectTransform* panel = AddRect("Panel", canvasObject);
    panel->sizeDelta = {600, 800};
    panel->gameObject().SetLocalScale({0.5f, 0.5f, 1.0f});
    // An object without a RectTransform in between is passed through.
    GameObject* group = engine.scenes().active().CreateObject("Group", &panel->gameObject());
    group->SetLocalScale({3.0f, 3.0f, 1.0f});
    RectTransform* corner = AddRect("Corner", group);
    corner->anchorMin = corner->anchorMax = corner->pivot = {0, 1};
    corner->anchoredPosition = {20, -40};

    ExpectRect(panel->GetScreenRect(), {390, 760, 300, 400});
    ExpectRect(corner->GetScreenRect(), {400, 1090, 50, 50});
    ExpectRect(corner->rect(), {0, -100, 100, 100});
    SetScreen(540, 960);
    ExpectRect(corner->GetScreenRect(), {200, 545, 25, 25});
}

TEST_F(RectTransformTest, TheScreenSpaceCanvasCoversTheScreenAtAnyAspect) {
    RectTransform* full = AddRect("Full", canvasObject);
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    // The canvas object's own rect and scale do not move a screen-space canvas.
    canvasObject->AddComponent<RectTransform>()->sizeDelta = {10, 10};
    canvasObject->SetLocalScale({2.0f, 2.0f, 2.0f});
    SetScreen(1080, 960);
    ExpectRect(full->GetScreenRect(), {0, 0, 1080, 960});
}

// Blends the two ratios as powers: at 1080 x 960 the width ratio is 1 and the height ratio 0.5, so
// a match of 0.5 gives sqrt(0.5), about 0.707, where a linear mean would give 0.75. A match of 7
// counts as 1, and a zero width falls back to a factor of 1.
TEST(CanvasScale, MatchesWidthOrHeightInLogSpace) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f}, {{540, 960}, 0.5f, 0.5f},  {{2160, 3840}, 0.0f, 2.0f},
        {{1080, 960}, 0.0f, 1.0f},  {{1080, 960}, 1.0f, 0.5f}, {{1080, 960}, 0.5f, std::sqrt(0.5f)},
        {{1080, 960}, 7.0f, 0.5f},  {{0, 960}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-5f)
            << c.screen.x << " x " << c.screen.y << " match " << c.match;
    }
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotOnThatPixel) {
    RectTransform* panel = AddRect("Panel", canvasObject);
    panel->anchorMin = panel->anchorMax = {0, 0};
    panel->anchoredPosition = {100, 50};
    panel->gameObject().SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform* bar = AddRect("HealthBar", &panel->gameObject());
    // Anchors split in x, a scaled parent and a local position all shift the pivot, so
    // SetScreenPosition has to undo each of them to land on the pixel.
    bar->anchorMin = {0.2f, 0.3f};
    bar->anchorMax = {0.6f, 0.3f};
    bar->pivot = {0.5f, 0.0f};
    bar->sizeDelta = {0, 10};
    bar->gameObject().SetLocalPosition({7, 3, 0});

    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        SetScreen(screen.x, screen.y);
        bar->SetScreenPosition({300, 500});
        const glm::vec2 at = bar->screenPosition();
        EXPECT_NEAR(at.x, 300.0f, 1e-3f);
        EXPECT_NEAR(at.y, 500.0f, 1e-3f);
        // Checks the result by a second route: with the pivot at the bottom centre, the rect's
        // centre x and its bottom edge must be the requested point.
        const Rect onScreen = bar->GetScreenRect();
        EXPECT_NEAR(onScreen.center().x, 300.0f, 1e-3f);
        EXPECT_NEAR(onScreen.y, 500.0f, 1e-3f);
    }
}

TEST_F(RectTransformTest, WorldSpaceCornersAreInTheCanvasObjectsPlane) {
    canvas->renderMode = RenderMode::WorldSpace;
    canvasObject->SetPosition({10, 0, 5});
    canvasObject->SetLocalScale({0.01f, 0.01f, 0.01f});
    // Unlike on a screen-space canvas, the object's own transform counts here: at scale 0.01 the
    // label is 1 x 0.5 world units, centred 0.5 to the right of x = 10. Corners run bottom left,
    // top left, top right, bottom right.
    canvasObject->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    RectTransform* label = AddRect("Count", canvasObject);
    label->sizeDelta = {100, 50};
    label->anchoredPosition = {50, 0};

    const auto corners = label->GetWorldCorners();
    const glm::vec3 expected[] = {{10.0f, -0.25f, 5}, {10.0f, 0.25f, 5}, {11.0f, 0.25f, 5}, {11.0f, -0.25f, 5}};
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-5f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-5f) << "corner " << i;
        EXPECT_NEAR(corners[i].z, expected[i].z, 1e-5f) << "corner " << i;
    }
    // Screen placement makes no sense for it and changes nothing.
    EXPECT_DEBUG_DEATH(label->SetScreenPosition({0, 0}), "'Count' cannot be placed on the screen");
    // A debug build runs the call above in a child process, which cannot alter this label; with
    // NDEBUG it runs right here, and this line then proves that the call was ignored.
    EXPECT_EQ(label->anchoredPosition, glm::vec2(50, 0));
    EXPECT_DEBUG_DEATH(ExpectRect(label->GetScreenRect(), {}), "'Count' is on a world-space canvas");
}

}  // namespace
