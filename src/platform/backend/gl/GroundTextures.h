#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "platform/backend/gl/GlApi.h"

/// The textures the mesh shader lays over level faces in world units (x and z, repeating), each
/// found by the name a material gives as its main texture. Held as layers of one GL texture array
/// with mipmaps, so that every shape of a draw samples its own. Needs the GL context current.
class GroundTextures {
public:
    /// One square picture, RGBA, rows in +z order; mid grey (128) leaves a surface's colour as it is.
    struct Image {
        std::string_view name;
        int size = 0;  // texels a side
        std::span<const uint8_t> rgba;
    };
    /// The shader's value for a surface without a texture.
    static constexpr float kNone = 0.0f;

    GroundTextures() = default;
    ~GroundTextures();
    GroundTextures(const GroundTextures&) = delete;
    GroundTextures& operator=(const GroundTextures&) = delete;

    /// Uploads `images` in place of any before; false (logged, none kept) when they are not all
    /// square pictures of one size with the bytes that size needs.
    bool Load(std::span<const Image> images);
    /// The shader's value for a surface whose main texture is `name`: its layer + 1, or `kNone`
    /// for an empty or unknown name. O(number of textures).
    float Of(std::string_view name) const;
    /// Binds the array to texture unit `unit`.
    void Bind(GLuint unit) const;

private:
    GLuint texture_ = 0;
    std::vector<std::string> names_;  // by layer
};
