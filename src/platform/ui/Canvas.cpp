/*
 * Derives the canvas scale from the current screen size on every call, and registers the canvas
 * with the UiSystem while enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    const InputSystem& input = Engine::Current().input();
    const glm::vec2 screen(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
    // Sizes that are not positive skip this branch and get 1 from ScaleFactorFor, so neither
    // division meets a zero.
    if (screenMatch == ScreenMatch::Expand && screen.x > 0.0f && screen.y > 0.0f && referenceResolution.x > 0.0f &&
        referenceResolution.y > 0.0f) {
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    return ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float weight = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at weight 0.5 give 2^0 = 1, not
    // 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * weight);
}

// The engine is looked up afresh in both calls, so the same one must be current for removal.
void Canvas::OnEnable() { Engine::Current().ui().AddCanvas(*this); }
void Canvas::OnDisable() { Engine::Current().ui().RemoveCanvas(*this); }
