#pragma once

#include <string>

#include "platform/ui/Graphic.h"

/// Whether a text's markup is read: plain text shows every character as written; rich text reads
/// <b>, <i>, <color=...> and <size=...> tags (and their closing tags) and shows what is between.
enum class TextKind { Plain, Rich };

/// Where the lines sit in the text's rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A text label in its rect (counters, prices, pop-ups).
class Text final : public Graphic {
public:
    Text() { color = glm::vec4(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    TextKind kind = TextKind::Rich;
    /// Height of a line in the parent's units (reference pixels on a screen-space canvas).
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// A rim drawn around every letter, so that the text reads on any ground behind it: its
    /// colour (none while transparent) and its width as a share of the shown font size.
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.08f;

    /// The characters shown: `text` with the rich-text tags taken out (plain text as is). Tags
    /// it does not know ("<3", "<br>") stay as written. O(length).
    std::string plainText() const;
};
