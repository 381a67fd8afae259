#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

/// How a canvas is placed. A screen-space canvas covers the screen (the HUD and its panels); a
/// world-space canvas is a flat panel in the scene (labels over pads), its elements measured in
/// world units in the plane of the canvas object's transform.
enum class RenderMode { ScreenSpace, WorldSpace };

/// The root of a tree of interface elements (objects with a RectTransform below it).
///
/// A screen-space canvas is laid out at the 1080 x 1920 reference resolution and scaled to the
/// real screen by one factor, chosen between fitting the width and fitting the height:
///   scaleFactor = 2 ^ lerp(log2(screenWidth / 1080), log2(screenHeight / 1920), matchWidthOrHeight)
/// So 0 keeps widths exact, 1 keeps heights exact, and 0.5 (the default) splits the difference
/// in log space: a screen twice as tall as the reference aspect scales by 1/sqrt(2), not 1/2.
class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    static constexpr float kDefaultMatch = 0.5f;

    RenderMode renderMode = RenderMode::ScreenSpace;
    /// Canvases with a higher order draw on top and are hit first.
    int sortingOrder = 0;
    /// The resolution the layout was made for, in pixels.
    glm::vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
    /// 0 matches the width, 1 the height; values outside [0, 1] are clamped.
    float matchWidthOrHeight = kDefaultMatch;
    /// Expand: the whole reference rect fits on any screen (scaled by the smaller of the width's
    /// and the height's ratio), and the canvas grows past it along the longer side; so a layout
    /// made for 9 : 16 keeps every element on a 9 : 21 phone and on a landscape screen.
    /// `matchWidthOrHeight` is then unused.
    enum class ScreenMatch { WidthOrHeight, Expand };
    ScreenMatch screenMatch = ScreenMatch::WidthOrHeight;

    /// Screen pixels per canvas unit on the current screen; 1 for a world-space canvas.
    float scaleFactor() const;
    /// The scale factor for a screen of `screen` pixels; 1 when either size is not positive.
    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
