#pragma once

#include <cstdint>
#include <vector>

#include "content/WorldLook.h"

/// Paints the worlds' ground textures: square, seamless when repeated, RGBA rows in +z order. Each
/// is balanced to a mean of mid grey in every channel, since the shader doubles a texel over the
/// ground's own colour: a world keeps its colour and gains its grass, leaves or sand. Run at build
/// time by the ground tool; the same size always paints the same picture.
class GroundPainter {
public:
    /// The picture of `surface`, `size` texels a side (a power of two, at least 16; empty
    /// otherwise). O(size²).
    static std::vector<uint8_t> Paint(WorldLook::Surface surface, int size);
};
