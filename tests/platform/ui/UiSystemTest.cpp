/*
 * Drives the UI through scripted presses and checks which element reacts. Elements are built with
 * AddImage and AddButton, input is queued on the scripted backend, and a frame has to run before
 * the UI sees it. Each button made by AddButton appends its name to clicks, so that one list shows
 * which buttons fired, how often and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "support/Printers.h"

namespace {

// A screen-space HUD at the reference resolution, where canvas units are screen pixels, and
// helpers that place elements by their bottom-left corner in their parent.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.input().SetBackend(&scripted);
        hud = AddCanvas("HUD", 0);
    }

    void Frame() { engine.Frame(1.0 / 60); }
    // Runs the frames itself, so clicks and the pointer state can be read as soon as it returns.
    void TapAt(float x, float y) {
        scripted.Tap(x, y);
        Frame();
        Frame();
    }
    Scene& scene() { return engine.scenes().active(); }

    GameObject* AddCanvas(const std::string& name, int sortingOrder) {
        GameObject* object = scene().CreateObject(name);
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return object;
    }

    // An element with a raycast image covering (x, y, width, height) of its parent's rect.
    Image* AddImage(const std::string& name, GameObject* parent, Rect area) {
        GameObject* object = scene().CreateObject(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        // With both anchors and the pivot at the parent's bottom left, anchoredPosition is the
        // element's own corner and sizeDelta its full size, so area can be copied over unchanged.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = area.min();
        rect->sizeDelta = area.size();
        return object->AddComponent<Image>();
    }

    Button* AddButton(const std::string& name, GameObject* parent, Rect area) {
        auto* button = AddImage(name, parent, area)->gameObject().AddComponent<Button>();
        // The name is captured by value because the listener outlives this call. It is the
        // button's first listener, so the name comes before whatever a test's own listeners add.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    Engine engine;
    ScriptedInput scripted;
    GameObject* hud = nullptr;
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

// The order is depth first: Back, BackChild, Front, FrontChild, and the last one containing the
// point wins. (270, 270) lies in the first three, so Front gets it.
TEST_F(UiTest, LaterSiblingsAndChildrenAreOnTop) {
    Button* back = AddButton("Back", hud, {0, 0, 500, 500});
    AddButton("BackChild", &back->gameObject(), {260, 260, 100, 100});
    Button* front = AddButton("Front", hud, {250, 250, 500, 500});
    AddButton("FrontChild", &front->gameObject(), {400, 400, 50, 50});

    TapAt(100, 100);  // only Back
    TapAt(270, 270);  // BackChild, but Front is a later sibling of its parent
    TapAt(660, 660);  // FrontChild (placed in Front, at 650..700) over Front
    TapAt(720, 720);  // Front alone
    EXPECT_EQ(clicks, (Clicks{"Back", "Front", "FrontChild", "Front"}));
}

TEST_F(UiTest, HigherSortingOrderWinsOverHierarchy) {
    GameObject* popups = hud;  // created first, so earlier in the hierarchy
    popups->GetComponent<Canvas>()->sortingOrder = 5;
    AddButton("Popup", popups, {0, 0, 400, 400});
    // Later in the hierarchy, so it would take the tap if sorting order were not compared first.
    AddButton("Behind", AddCanvas("Game", 0), {0, 0, 400, 400});
    TapAt(200, 200);
    EXPECT_EQ(clicks, (Clicks{"Popup"}));
}

TEST_F(UiTest, ImageOverAButtonBlocksOnlyAsARaycastTarget) {
    AddButton("Button", hud, {0, 0, 400, 400});
    Image* cover = AddImage("Cover", hud, {0, 0, 400, 400});
    cover->raycastTarget = false;
    TapAt(200, 200);
    EXPECT_EQ(clicks, (Clicks{"Button"}));

    cover->raycastTarget = true;
    TapAt(200, 200);
    // Still the one click from before: the cover took this tap, and having no button it did
    // nothing with it.
    EXPECT_EQ(clicks, (Clicks{"Button"}));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiTest, InactiveOrDisabledElementsAreNotHit) {
    AddButton("Below", hud, {0, 0, 400, 400});
    Button* above = AddButton("Above", hud, {0, 0, 400, 400});
    above->gameObject().SetActive(false);
    TapAt(200, 200);
    above->gameObject().SetActive(true);
    // The Button component itself stays enabled: hits are found on the image, so switching that
    // off is enough to let the tap through to Below.
    above->GetComponent<Image>()->SetEnabled(false);
    TapAt(200, 200);
    above->GetComponent<Image>()->SetEnabled(true);
    TapAt(200, 200);
    EXPECT_EQ(clicks, (Clicks{"Below", "Below", "Above"}));
}

TEST_F(UiTest, NonInteractableButtonTakesThePressAndDoesNothing) {
    AddButton("Below", hud, {0, 0, 400, 400});
    AddButton("Above", hud, {0, 0, 400, 400})->interactable = false;
    TapAt(200, 200);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    AddButton("Left", hud, {0, 0, 400, 400});
    AddButton("Right", hud, {500, 0, 400, 400});
    struct Case {
        const char* name;
        glm::vec2 press, release;
        Clicks expected;
    };
    // The buttons span x from 0 to 400 and from 500 to 900, so 450 lies in the gap and hits
    // neither.
    const Case cases[] = {
        {"inside, dragged within", {100, 100}, {300, 300}, {"Left"}},
        {"inside, released outside", {100, 100}, {450, 100}, {}},
        {"outside, released inside", {450, 100}, {100, 100}, {}},
        {"on one button, released on another", {100, 100}, {600, 100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        scripted.Press(c.press.x, c.press.y);
        Frame();
        scripted.Drag(c.release.x, c.release.y);
        Frame();
        scripted.Release();
        Frame();
        EXPECT_EQ(clicks, c.expected);
    }
}

// No frame runs between press and release, so looking only at whether the pointer is down at each
// frame would miss the click.
TEST_F(UiTest, PressAndReleaseWithinOneFrameClicks) {
    AddButton("Button", hud, {0, 0, 400, 400});
    scripted.Press(100, 100);
    scripted.Release();
    Frame();
    EXPECT_EQ(clicks, (Clicks{"Button"}));
}

TEST_F(UiTest, PressOnALabelGoesToTheButtonAboveIt) {
    Button* button = AddButton("Buy", hud, {0, 0, 400, 200});
    GameObject* label = scene().CreateObject("Price", &button->gameObject());
    label->AddComponent<RectTransform>()->sizeDelta = {300, 100};
    label->AddComponent<Text>()->text = "25";
    // Makes sure the text really is the topmost hit: 300 x 100 centred in the 400 x 200 button
    // covers (200, 100). The click must then climb from the label to its parent.
    ASSERT_EQ(engine.ui().Raycast({200, 100}), label->GetComponent<Text>());
    TapAt(200, 100);
    EXPECT_EQ(clicks, (Clicks{"Buy"}));
}

TEST_F(UiTest, WorldSpaceAndDisabledCanvasesAreNotHit) {
    // Both extra canvases sort above the HUD, so either would take the tap if it were considered
    // at all.
    GameObject* labels = AddCanvas("Labels", 10);
    labels->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    AddImage("Label", labels, {0, 0, 400, 400});
    Button* hidden = AddButton("Hidden", AddCanvas("Hidden", 20), {0, 0, 400, 400});
    hidden->GetComponent<RectTransform>()->canvas()->SetEnabled(false);
    AddButton("Button", hud, {0, 0, 400, 400});
    TapAt(200, 200);
    EXPECT_EQ(clicks, (Clicks{"Button"}));
}

TEST_F(UiTest, PointerOverUiIsDecidedByTheLastPress) {
    AddButton("Button", hud, {0, 0, 400, 400});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    scripted.Press(100, 100);
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // Nothing lies at (800, 1500), yet dragging and releasing there keeps the answer; only the
    // next press, in the tap below, changes it.
    scripted.Drag(800, 1500);
    scripted.Release();
    Frame();
    EXPECT_TRUE(engine.ui().IsPointerOverUi());
    TapAt(800, 1500);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

// At half size the button covers 490 to 540 by 910 to 960, so (500, 920) hits. Tested against
// unscaled canvas units, that tap would miss.
TEST_F(UiTest, HitTestingFollowsTheScreenScale) {
    AddButton("Corner", hud, {980, 1820, 100, 100});
    scripted.SetScreenSize(540, 960);
    TapAt(300, 300);
    TapAt(500, 920);
    EXPECT_EQ(clicks, (Clicks{"Corner"}));
}

TEST_F(UiTest, ListenerMayDeactivateOrDestroyItsButton) {
    Button* closer = AddButton("Close", hud, {0, 0, 400, 400});
    Button* destroyer = AddButton("Destroy", hud, {500, 0, 400, 400});
    GameObject* closeObject = &closer->gameObject();
    closer->onClick.AddListener([closeObject] { closeObject->SetActive(false); });
    closer->onClick.AddListener([this] { clicks.push_back("after"); });
    // Removes the very listener that is running and then still uses its captures, so the call must
    // keep the listeners alive until it ends. The one added next must run too, although it has
    // been removed by then.
    destroyer->onClick.AddListener([this, destroyer] {
        destroyer->onClick.RemoveAllListeners();
        scene().Destroy(&destroyer->gameObject());
    });
    destroyer->onClick.AddListener([this] { clicks.push_back("after destroy"); });

    TapAt(200, 200);
    TapAt(700, 200);
    EXPECT_EQ(clicks, (Clicks{"Close", "after", "Destroy", "after destroy"}));
    // The closed button is only inactive and still a child; the destroyed one is gone.
    EXPECT_EQ(hud->childCount(), 1);
    clicks.clear();
    TapAt(200, 200);
    TapAt(700, 200);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, ButtonDestroyedBetweenPressAndReleaseIsNotClicked) {
    Button* button = AddButton("Button", hud, {0, 0, 400, 400});
    scripted.Press(100, 100);
    Frame();
    scene().Destroy(&button->gameObject());
    // Lets the destruction take effect while the pointer is still down, so the release meets a
    // press whose button no longer exists.
    Frame();
    scripted.Release();
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, ClickingAToggleFlipsItAndTellsTheListeners) {
    auto* toggle = AddImage("Sound", hud, {0, 0, 200, 100})->gameObject().AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });

    TapAt(100, 50);
    EXPECT_TRUE(toggle->isOn());
    TapAt(100, 50);
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(true, false);  // set quietly, as a panel restoring a stored setting does
    toggle->SetIsOn(true);         // no change, nothing to tell
    toggle->interactable = false;
    TapAt(100, 50);
    EXPECT_TRUE(toggle->isOn());
    // Only the first two taps are heard. Had the last tap got through, it would have switched the
    // toggle off and added a second false.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
