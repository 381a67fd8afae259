#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

/// How a label's text is laid into its rect: at its own size when it fits; else shrunk, down to a
/// legible share of its size; past that, wrapped at spaces into more lines and shrunk again. A
/// text that fits in no way keeps the layout that comes nearest, and says so.
class TextFit {
public:
    /// The smallest share of its font size a label is shrunk to before it wraps.
    static constexpr float kLegibleScale = 0.7f;

    /// The text's size in the rect's units at the label's font size (lines split at '\n').
    using Measure = std::function<glm::vec2(const std::string&)>;

    std::string shown;     // the text with a line break wherever it wraps
    float scale = 1.0f;    // of the label's font size
    glm::vec2 size{0.0f};  // of the text as shown, in the rect's units
    bool fits = true;      // within the rect at no less than the legible scale

    /// Lays `text` into a rect of `box` (the rect's units). Measures a few dozen times at most.
    static TextFit Lay(const std::string& text, glm::vec2 box, const Measure& measure);
};
