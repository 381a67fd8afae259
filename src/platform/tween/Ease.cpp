/*
 * Eases progress with plain polynomials; it holds no state and does not clamp `t`.
 */
#include "platform/tween/Ease.h"

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // Mirrors the first half, so t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
            return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            const float s = t - 1.0f;
            return 1.0f + (kOvershoot + 1.0f) * s * s * s + kOvershoot * s * s;
        }
    }
    return t;
}
