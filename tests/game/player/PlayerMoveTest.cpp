// The hero's floating joystick, walking and loading cover.
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "game/ui/UIManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"

namespace {

using hero_test::HeroFixture;
using hero_test::kBase;

// Drives the hero with scripted touches and checks the walk, the joystick's picture, the loading
// cover and the health bar's place. Most tests load the scene, steer with a press and a drag in
// separate frames, and then compare positions after a number of steps. Input is read per frame and
// the walk follows in steps, so several tests allow a frame between a change of touch and its
// effect. A finger stays down until the test releases it.
constexpr glm::vec2 kTouch{540.0f, 900.0f};

class PlayerMove : public HeroFixture {
protected:
    /// Presses at `kTouch`, drags by `drag` and lets one frame read it.
    void Steer(glm::vec2 drag) {
        // Press and drag need separate frames: the first fixes the touch-down point, the second
        // gives the offset from it. The finger is still down on return, so the hero keeps walking.
        input.Press(kTouch.x, kTouch.y);
        Frame();
        input.Drag(kTouch.x + drag.x, kTouch.y + drag.y);
        Frame();
    }
};

TEST_F(PlayerMove, StartLoadsTheStoredUpgradesAndStandsAtTheBase) {
    // All values are stored before `Load` and differ from the defaults, so a hero who ignored the
    // prefs would be noticed.
    Prefs::SetFloat("Speed", 5.5f);
    Prefs::SetInt("Health", 260);
    Prefs::SetInt("Income", 3);
    Prefs::SetInt("SpeedPrice", 40);
    Prefs::SetInt("SpeedLevel", 3);
    Load();
    EXPECT_FLOAT_EQ(PlayerController::speed, 5.5f);
    EXPECT_EQ(PlayerController::fullHealth, 260);
    EXPECT_EQ(PlayerController::income, 3);
    EXPECT_EQ(hero->health, 260);
    EXPECT_FLOAT_EQ(heroPosition().x, kBase.x);
    EXPECT_FLOAT_EQ(heroPosition().z, kBase.z);
    EXPECT_FALSE(hero->dead);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // Prices and levels on the buy buttons: income at its defaults, speed as stored.
    EXPECT_EQ(hero->incomePrice, 20);
    EXPECT_EQ(hero->speedPrice, 40);
    // Button 0 sells income and button 1 speed; on each, child 0 shows the price and child 2 the
    // level.
    const auto label = [this](int button, int child) {
        return hud.upgradeButtons[static_cast<size_t>(button)]
            ->gameObject()
            .GetChild(child)
            ->GetComponent<Text>()
            ->text;
    };
    EXPECT_EQ(label(0, 0), "20");
    EXPECT_EQ(label(0, 2), "LVL1");
    EXPECT_EQ(label(1, 0), "40");
    EXPECT_EQ(label(1, 2), "LVL3");
}

TEST_F(PlayerMove, ATouchThatDoesNotMoveLeavesTheHeroStanding) {
    Load();
    // Walk first, so that a stale direction would show.
    Steer({0.0f, 40.0f});
    Steps(5);
    ASSERT_TRUE(PlayerController::isMoving);
    input.Release();
    Frame();

    // Touches down elsewhere without dragging. The upward direction of the earlier walk must not
    // be taken up again, so `look` has to be exactly zero.
    input.Press(200.0f, 300.0f);
    Frame();
    Frame();
    EXPECT_EQ(hero->look, glm::vec3(0.0f));
    EXPECT_TRUE(Leg("Stop"));
    EXPECT_FALSE(PlayerController::isMoving);
    const glm::vec3 standing = heroPosition();
    Steps(10);
    EXPECT_EQ(heroPosition(), standing);
}

struct WalkCase {
    const char* name;
    glm::vec2 drag;       // pixels from the touch-down point
    glm::vec3 direction;  // expected walk in the ground plane
    // Counted clockwise from +z as seen from above, in 0 to 360: right is 90 and left is 270, not
    // -90.
    float yaw;            // expected heading, degrees
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class PlayerWalk : public PlayerMove, public testing::WithParamInterface<WalkCase> {};

// Any drag walks at the full stored speed: no dead zone and no analogue speed.
TEST_P(PlayerWalk, WalksAtFullSpeedInTheDraggedDirectionAndTurnsToIt) {
    Prefs::SetFloat("Speed", 5.0f);
    Load();
    Steer(GetParam().drag);
    const glm::vec3 from = heroPosition();
    Steps(50);
    const glm::vec3 walked = heroPosition() - from;
    // One second at 5 units per second: 5 units for a straight drag, about 3.54 on each axis for
    // the diagonal.
    const glm::vec3 expected = GetParam().direction * 5.0f * 50.0f * 0.02f;
    EXPECT_NEAR(walked.x, expected.x, 1e-3f);
    EXPECT_NEAR(walked.z, expected.z, 1e-3f);
    EXPECT_NEAR(heroYaw(), GetParam().yaw, 0.5f);
    EXPECT_TRUE(PlayerController::isMoving);
    EXPECT_TRUE(Leg("Forward"));
    EXPECT_FALSE(Leg("Stop"));
}

// One pixel and 400 pixels upwards must give the same walk, since only the direction of the drag
// counts, not its length.
INSTANTIATE_TEST_SUITE_P(Drags, PlayerWalk,
                         testing::Values(WalkCase{"OnePixelRight", {1.0f, 0.0f}, {1, 0, 0}, 90.0f},
                                         WalkCase{"OnePixelUp", {0.0f, 1.0f}, {0, 0, 1}, 0.0f},
                                         WalkCase{"FarUp", {0.0f, 400.0f}, {0, 0, 1}, 0.0f},
                                         WalkCase{"Left", {-30.0f, 0.0f}, {-1, 0, 0}, 270.0f},
                                         WalkCase{
                                             "DownRight", {50.0f, -50.0f}, {0.70710678f, 0, -0.70710678f}, 135.0f}),
                         [](const testing::TestParamInfo<WalkCase>& test) { return std::string(test.param.name); });

class SmallScreen : public PlayerMove {
protected:
    // The fixture asks for the height in `SetUp`, before the scene loads, so the override reaches
    // everything that is sized from the screen.
    int ScreenHeight() const override { return 1480; }
};

TEST_F(SmallScreen, TheKnobFollowsTheFingerInsideTheRimAndRestsOnTheRimOutside) {
    Load();
    // On this screen the value equals the rim radius in pixels that the cases below count on.
    EXPECT_FLOAT_EQ(hero->aspectRatio, 90.0f);
    struct Case {
        glm::vec2 drag;
        glm::vec2 knob;  // where the knob settles, from the touch-down point
    };
    // The second drag is 500 pixels long, so it is scaled by 90 / 500 = 0.18 to (54, 72), keeping
    // its direction.
    const Case cases[] = {
        {{30.0f, -40.0f}, {30.0f, -40.0f}},  // inside: under the finger
        {{300.0f, 400.0f}, {54.0f, 72.0f}},  // outside: on the rim, radius 90
        {{-500.0f, 0.0f}, {-90.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Steer(c.drag);
        // The knob glides to its place rather than jumping, so two seconds are run before it is
        // measured.
        for (int i = 0; i < 120; ++i) Frame(1.0 / 60.0);
        const glm::vec2 knob = knobScreen() - kTouch;
        EXPECT_NEAR(knob.x, c.knob.x, 0.5f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(knob.y, c.knob.y, 0.5f) << c.drag.x << "," << c.drag.y;
        // Ends this touch, so that the next case gets its own touch-down point.
        input.Release();
        Frame();
    }
}

TEST_F(PlayerMove, DuringTheLoadingCoverTheJoystickShowsButTheHeroCannotMove) {
    Load(false);
    // Game time stands still under the cover, so the loops below watch real time instead. The
    // cover goes between 2.9 and 3.1 s.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    input.Press(kTouch.x, kTouch.y);
    Frame(1.0 / 60.0);
    input.Drag(kTouch.x + 60.0f, kTouch.y);
    const glm::vec3 start = heroPosition();
    while (Time::realtimeSinceStartup() < 2.9f) Frame(1.0 / 60.0);
    EXPECT_FALSE(hero->startGame);
    EXPECT_TRUE(hud.loadingPanel->activeSelf());
    EXPECT_TRUE(hud.joystick->activeSelf());
    EXPECT_NEAR(glm::distance(knobScreen(), kTouch), 0.0f, 0.5f);  // scaled frame time is 0
    EXPECT_EQ(heroPosition(), start);

    while (Time::realtimeSinceStartup() < 3.1f) Frame(1.0 / 60.0);
    EXPECT_TRUE(hero->startGame);
    EXPECT_FALSE(hud.loadingPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The finger has been held to the right since the cover was up, so he sets off without a new
    // press. Ten steps at the default speed make about 0.8 units.
    Steps(10);
    EXPECT_GT(heroPosition().x, start.x + 0.5f);
}

TEST_F(PlayerMove, AnOpenPanelHidesTheJoystickAndStopsTheHero) {
    Load();
    Steer({0.0f, 50.0f});
    Steps(3);
    UIManager::panelActive = true;
    Frame();
    EXPECT_FALSE(hud.joystick->activeSelf());
    const glm::vec3 stopped = heroPosition();
    Steps(10);
    EXPECT_EQ(heroPosition(), stopped);
    // The panel halts the hero without updating the flag, so `isMoving` must not be read as actual
    // motion while a panel is open.
    EXPECT_TRUE(PlayerController::isMoving);

    input.Release();
    Steps(2);
    EXPECT_TRUE(PlayerController::isMoving);  // still the panel's
    // Only now is the release acted on: the flag clears within one frame of the panel closing.
    UIManager::panelActive = false;
    Frame();
    EXPECT_FALSE(PlayerController::isMoving);
}

TEST_F(PlayerMove, ReleasingHidesTheBaseAtOnceAndStopsOnTheNextStep) {
    Load();
    Steer({-20.0f, 0.0f});
    Steps(3);
    ASSERT_TRUE(hud.joystick->activeSelf());
    input.Release();
    // Hiding the joystick happens in the frame of the release itself, while the walk ends a step
    // later.
    Frame();
    EXPECT_FALSE(hud.joystick->activeSelf());
    // The release frame's step still saw the finger down; the next one stops.
    Frame();
    EXPECT_FALSE(PlayerController::isMoving);
    EXPECT_TRUE(Leg("Stop"));
    EXPECT_TRUE(Leg("Forward"));  // the legs stop through "Stop" only
    const glm::vec3 stopped = heroPosition();
    Steps(5);
    EXPECT_EQ(heroPosition(), stopped);
}

TEST_F(PlayerMove, TheHealthBarFloatsTwoUnitsAboveTheHero) {
    Load();
    Steer({25.0f, 10.0f});
    Steps(20);
    input.Release();
    // Lets him come to a stand, so that the bar and the position it is compared with belong to the
    // same moment.
    Steps(2);
    const glm::vec3 screen = Camera::main()->WorldToScreenPoint(heroPosition() + glm::vec3(0.0f, 2.0f, 0.0f));
    const glm::vec2 placed = bar()->GetComponent<RectTransform>()->screenPosition();
    EXPECT_NEAR(placed.x, screen.x, 0.5f);
    EXPECT_NEAR(placed.y, screen.y, 0.5f);
    // The counter-check: a bar left at the starting point would be close to this projection.
    const glm::vec3 atBase = Camera::main()->WorldToScreenPoint(kBase + glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_GT(glm::distance(placed, glm::vec2(atBase)), 20.0f);  // it moved with him
}

TEST_F(PlayerMove, ATapWithinOneFrameLeavesNoJoystickBehind) {
    Load();
    input.Press(kTouch.x, kTouch.y);
    // No frame runs between press and release, so both reach the hero in the same frame.
    input.Release();
    Frame(1.0 / 60.0);
    EXPECT_FALSE(hud.joystick->activeSelf());
    // A further second shows that nothing left over from the tap brings the joystick up later.
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60.0);
    EXPECT_FALSE(hud.joystick->activeSelf());
    EXPECT_FALSE(PlayerController::isMoving);
    EXPECT_TRUE(Leg("Stop"));
}

}  // namespace
