#include "game/player/FPS_Calculator.h"

#include <charconv>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kSmoothing = 0.1f;
constexpr int kSignificantDigits = 7;

}  // namespace

void FPS_Calculator::Update() {
    deltaTime += (Time::deltaTime() - deltaTime) * kSmoothing;
    if (!fpsText) return;
    char digits[32];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, 1.0f / deltaTime, std::chars_format::general, kSignificantDigits);
    fpsText->text.assign(digits, written.ptr);
}
