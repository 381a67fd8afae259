#include "game/ui/CounterPulse.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kSeconds = 0.25f;
constexpr float kSwell = 0.22f;  // of the counter's size, at the start of a pulse
}  // namespace

void CounterPulse::LateUpdate() {
    if (!count) return;
    if (count->text != shown_) {
        if (!shown_.empty()) age_ = 0.0f;
        shown_ = count->text;
    }
    if (age_ < 0.0f) return;
    // Real time: the pulse plays out while a panel has frozen the game.
    age_ += Time::unscaledDeltaTime();
    const float swell = age_ < kSeconds ? kSwell * (1.0f - age_ / kSeconds) : 0.0f;
    gameObject().SetLocalScale(glm::vec3(1.0f + swell));
    if (age_ >= kSeconds) age_ = -1.0f;
}
