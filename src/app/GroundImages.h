#pragma once

#include <span>

#include "platform/backend/gl/GroundTextures.h"

/// The worlds' ground textures, painted at build time by the ground tool (ground/MakeGroundTextures.cpp)
/// and compiled into the program, named as the worlds' floors name them.
class GroundImages {
public:
    /// Every ground texture, one size a side. Static data: the spans stay valid.
    static std::span<const GroundTextures::Image> All();
};
