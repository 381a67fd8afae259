#include "game/player/FPS_Calculator.h"

#include <charconv>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kSmoothing = 0.1f;
constexpr int kSignificantDigits = 7;

}  // namespace

void FPS_Calculator::Update() {
    // Real frame time: the frame rate goes on while the game is frozen for a panel or an ad.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (!fpsText) return;
    char digits[32];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, 1.0f / deltaTime, std::chars_format::general, kSignificantDigits);
    fpsText->text.assign(digits, written.ptr);
}
