#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

class Canvas;

/// The rectangle of an interface element, laid out in its parent rect: the rect of the nearest
/// ancestor with a RectTransform, or the canvas rect when the canvas object comes first.
/// Objects without a RectTransform in between are passed through.
///
/// All values are in the parent's units (reference pixels on a screen-space canvas, world units
/// on a world-space one). The anchors are fractions of the parent rect; the anchor point is
/// interpolated between them by the pivot, and the pivot sits at `anchoredPosition` from it.
/// The size is the span between the anchors plus `sizeDelta`. The object's `localScale()`
/// (x, y) scales the rect and everything below it about the pivot; its `localPosition()` (x, y)
/// is added to `anchoredPosition`, so a local move of an element with centred anchors and a
/// zero anchored position moves it relative to its parent's centre. Rotation is not applied.
///
/// A screen-space canvas rect always covers the screen, whatever the canvas object's own
/// RectTransform says; a world-space canvas rect is its RectTransform's `sizeDelta` around its
/// pivot (empty without one). An element outside any canvas is placed as if under a default
/// screen-space canvas. A canvas inside another canvas acts as a root of its own.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    /// The nearest Canvas on this object or an ancestor, enabled or not; nullptr when none.
    Canvas* canvas() const;
    /// This element's rect around its own pivot, in its own units (before its scale).
    Rect rect() const;
    /// The rect on the screen in pixels, y up. Screen-space canvases only (a world-space one logs
    /// and gives an empty rect). Walks the parent chain: O(depth).
    Rect GetScreenRect() const;
    /// The four corners (bottom-left, top-left, top-right, bottom-right): in world units for a
    /// world-space canvas, in screen pixels with z = 0 for a screen-space one. O(depth).
    std::array<glm::vec3, 4> GetWorldCorners() const;
    /// Where the pivot is on the screen, in pixels (screen-space canvases).
    glm::vec2 screenPosition() const;
    /// Moves the pivot to a screen pixel by changing `anchoredPosition` (health bars that follow
    /// units through the camera). Screen-space canvases only; logs and does nothing otherwise, or
    /// when a parent is scaled to zero.
    void SetScreenPosition(glm::vec2 pixels);
};
