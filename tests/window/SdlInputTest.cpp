#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlInput.h"
#include "support/Printers.h"

namespace {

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
        EXPECT_EQ(SdlInput::TranslateKey(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
    }
}

TEST(SdlInput, FingersBecomePixelsMeasuredFromTheBottom) {
    const glm::ivec2 drawable(540, 960);
    EXPECT_EQ(SdlInput::FingerToPixels({0.0f, 0.0f}, drawable), glm::vec2(0.0f, 960.0f));  // top-left
    EXPECT_EQ(SdlInput::FingerToPixels({1.0f, 1.0f}, drawable), glm::vec2(540.0f, 0.0f));  // bottom-right
    EXPECT_EQ(SdlInput::FingerToPixels({0.5f, 0.25f}, drawable), glm::vec2(270.0f, 720.0f));
}

TEST(SdlInput, MouseFollowsTheDrawableScale) {
    // A high-density screen: the drawable has twice the window's pixels each way.
    EXPECT_EQ(SdlInput::MouseToPixels({0, 0}, {540, 960}, {1080, 1920}), glm::vec2(1.0f, 1919.0f));
    EXPECT_EQ(SdlInput::MouseToPixels({539, 959}, {540, 960}, {1080, 1920}), glm::vec2(1079.0f, 1.0f));
    // Same size: the pixel centre, y flipped.
    EXPECT_EQ(SdlInput::MouseToPixels({10, 0}, {540, 960}, {540, 960}), glm::vec2(10.5f, 959.5f));
    // A window not yet sized passes the position through rather than dividing by zero.
    EXPECT_EQ(SdlInput::MouseToPixels({3, 4}, {0, 0}, {0, 0}), glm::vec2(3.0f, 4.0f));
}

}  // namespace
