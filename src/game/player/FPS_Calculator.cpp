#include "game/player/FPS_Calculator.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kSmoothing = 0.1f;

}  // namespace

void FPS_Calculator::Update() {
    // Real frame time: the frame rate goes on while the game is frozen for a panel or an ad.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (!fpsText || deltaTime <= 0.0f) return;  // no frame timed yet: no rate to show
    // Whole frames per second: the digits after the point only flicker.
    fpsText->text = std::to_string(std::lround(1.0f / deltaTime));
}
