/*
 * Checks how SDL input becomes the game's own: key codes, and pointer positions in drawable pixels
 * with y measured up from the bottom. The conversions are static functions, so most tests feed
 * them plain numbers and need no window. The last test runs the stateful path instead: a virtual
 * controller's axes go through Poll into an InputFrame, and the touch phases found there depend on
 * what earlier polls saw.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "support/Printers.h"

namespace {

// The last two cases pin the fallback: keys with no counterpart here must come out as
// KeyCode::None, not as a neighbouring key.
TEST(SdlInput, TranslatesTheKeysTheGameReads) {
    const struct {
        SDL_Keycode sdl;
        KeyCode game;
    } cases[] = {
        {SDLK_w, KeyCode::W},
        {SDLK_a, KeyCode::A},
        {SDLK_s, KeyCode::S},
        {SDLK_d, KeyCode::D},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_F12, KeyCode::F12},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_F1, KeyCode::None},
        {SDLK_LSHIFT, KeyCode::None},
    };
    for (const auto& c : cases) {
        // The key name is streamed because every case fails on this same line; EXPECT lets the
        // remaining cases run after a mismatch.
        EXPECT_EQ(SdlInput::TranslateKey(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
    }
}

TEST(SdlInput, FingersBecomePixelsMeasuredFromTheBottom) {
    const glm::ivec2 drawable(540, 960);
    EXPECT_EQ(SdlInput::FingerToPixels({0.0f, 0.0f}, drawable), glm::vec2(0.0f, 960.0f));  // top-left
    EXPECT_EQ(SdlInput::FingerToPixels({1.0f, 1.0f}, drawable), glm::vec2(540.0f, 0.0f));  // bottom-right
    // SDL's finger y runs down from the top: 0.25 * 960 = 240 pixels below the top edge, which is
    // 960 - 240 = 720 above the bottom.
    EXPECT_EQ(SdlInput::FingerToPixels({0.5f, 0.25f}, drawable), glm::vec2(270.0f, 720.0f));
}

TEST(SdlInput, MouseFollowsTheDrawableScale) {
    // A high-density screen: the drawable has twice the window's pixels each way.
    EXPECT_EQ(SdlInput::MouseToPixels({0, 0}, {540, 960}, {1080, 1920}), glm::vec2(1.0f, 1919.0f));
    // The pixel centre is scaled before the flip: x = 539.5 * 2 = 1079, y = 1920 - 959.5 * 2 = 1.
    EXPECT_EQ(SdlInput::MouseToPixels({539, 959}, {540, 960}, {1080, 1920}), glm::vec2(1079.0f, 1.0f));
    // Same size: the pixel centre, y flipped.
    EXPECT_EQ(SdlInput::MouseToPixels({10, 0}, {540, 960}, {540, 960}), glm::vec2(10.5f, 959.5f));
    // A window not yet sized passes the position through rather than dividing by zero.
    EXPECT_EQ(SdlInput::MouseToPixels({3, 4}, {0, 0}, {0, 0}), glm::vec2(3.0f, 4.0f));
}

struct StickCase {
    const char* name;
    glm::ivec2 axes;                  // SDL's axis values, y down
    std::optional<glm::vec2> pixels;  // on a 540 x 960 surface: centre (270, 240), reach 96
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StickCase.
void PrintTo(const StickCase& c, std::ostream* out) {
    *out << c.name << " axes (" << c.axes.x << ", " << c.axes.y << ")";
}

class StickFinger : public testing::TestWithParam<StickCase> {};

TEST_P(StickFinger, TheLeftStickIsAFingerOnTheJoystick) {
    const std::optional<glm::vec2> at = SdlInput::StickToPixels(GetParam().axes, {540, 960});
    // Presence is compared first, so the early return below is reached only when no finger was
    // expected either.
    ASSERT_EQ(at.has_value(), GetParam().pixels.has_value());
    if (!at) return;
    // The tolerance absorbs the uneven axis range: 16384 / 32767 * 96 is 48.0015, not exactly 48.
    EXPECT_NEAR(at->x, GetParam().pixels->x, 0.01f);
    EXPECT_NEAR(at->y, GetParam().pixels->y, 0.01f);
}

// JustOutOfTheDeadZone expects 96 * 9000 / 32767, about 26.4 pixels from the centre: the offset is
// proportional to the raw axis and does not restart from zero at the dead zone's edge. The case
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Sticks, StickFinger,
                         testing::Values(StickCase{"AtRest", {0, 0}, std::nullopt},
                                         StickCase{"RestingOffCentre", {6000, -4000}, std::nullopt},
                                         StickCase{"FullRight", {32767, 0}, glm::vec2(366.0f, 240.0f)},
                                         StickCase{"FullUp", {0, -32768}, glm::vec2(270.0f, 336.0f)},
                                         StickCase{"HalfDownLeft", {-16384, 16384}, glm::vec2(222.0f, 192.0f)},
                                         StickCase{"JustOutOfTheDeadZone",
                                                   {9000, 0},
                                                   glm::vec2(270.0f + 96.0f * 9000.0f / 32767.0f, 240.0f)}),
                         [](const testing::TestParamInfo<StickCase>& test) { return std::string(test.param.name); });

// A controller plugged in while the game runs: SDL's virtual controller stands in for one. Its
// left stick pushed out of the dead zone lands the stick's finger, moves it, and lets it go.
TEST(SdlInput, AControllersLeftStickLandsMovesAndLiftsAFinger) {
    const SdlWindow window;  // never opened: where the finger lands is the table above's business
    SdlInput input(window);
    // Attached after `input` exists, so the controller has to be picked up while polling. With
    // SDL_CONTROLLER_AXIS_MAX axes, the controller axis constants below serve as joystick axis
    // indices.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();

    using Phases = std::vector<TouchPhase>;
    // SDL holds a virtual axis value back until its next joystick update, so each push sets both
    // axes and then polls once. Filtering by kStickFingerId keeps other touches out of the result.
    const auto push = [&input, stick](Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, y);
        InputFrame frame;
        input.Poll(frame);
        Phases phases;
        for (const InputFrame::TouchEvent& touch : frame.touches) {
            if (touch.fingerId == SdlInput::kStickFingerId) phases.push_back(touch.phase);
        }
        return phases;
    };
    EXPECT_EQ(push(0, 0), Phases{});  // plugged in
    // Landing and moving arrive in the same poll, in this order.
    EXPECT_EQ(push(30000, 0), (Phases{TouchPhase::Began, TouchPhase::Moved}));
    EXPECT_EQ(push(30000, -20000), Phases{TouchPhase::Moved});
    // 1000 is back inside the dead zone, so the finger lifts without a last move; the next push
    // finds it already up and reports nothing.
    EXPECT_EQ(push(1000, 0), Phases{TouchPhase::Ended});
    EXPECT_EQ(push(0, 0), Phases{});
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
}

}  // namespace
