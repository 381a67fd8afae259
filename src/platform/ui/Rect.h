#pragma once

#include <glm/glm.hpp>

/// An axis-aligned rectangle: the corner with the smallest coordinates (bottom-left with y up)
/// and a size that is never negative.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// The rectangle spanned by two opposite corners given in any order.
    static Rect FromCorners(glm::vec2 a, glm::vec2 b) {
        const glm::vec2 low = glm::min(a, b);
        const glm::vec2 size = glm::max(a, b) - low;
        return {low.x, low.y, size.x, size.y};
    }

    /// The corner with the smallest coordinates.
    glm::vec2 min() const { return {x, y}; }
    /// The corner with the largest coordinates.
    glm::vec2 max() const { return {x + width, y + height}; }
    /// Width and height.
    glm::vec2 size() const { return {width, height}; }
    /// The middle point.
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges count as inside.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};
