/*
 * Keeps the ground pictures as layers of one GL texture array, with `names_` listing them in layer
 * order. Load drops the old array, checks the new pictures, then uploads them and records their
 * names; Of turns a position in that list into the shader's value, and Bind makes the array
 * available to the draw. After a failed or empty load there is no array and every name gives
 * `kNone`.
 */
#include "platform/backend/gl/GroundTextures.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cstddef>

GroundTextures::~GroundTextures() { glDeleteTextures(1, &texture_); }

bool GroundTextures::Load(std::span<const Image> images) {
    glDeleteTextures(1, &texture_);
    texture_ = 0;
    names_.clear();
    if (images.empty()) return true;
    const int size = images.front().size;
    for (const Image& image : images) {
        // Computed in size_t so large sides don't overflow int; a side of 256 needs 262144 bytes.
        // A negative side counts as 0 here and is refused below.
        const auto bytes = static_cast<size_t>(std::max(image.size, 0)) * static_cast<size_t>(image.size) * 4;
        if (image.size <= 0 || image.size != size || image.rgba.size() != bytes) {
            spdlog::error("ground texture {}: {} bytes for {} texels a side, where all are {} a side", image.name,
                          image.rgba.size(), image.size, size);
            return false;
        }
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, static_cast<GLsizei>(images.size()), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (size_t layer = 0; layer < images.size(); ++layer) {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), size, size, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, images[layer].rgba.data());
        names_.emplace_back(images[layer].name);
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One mipmap level a pixel, not a blend of two: under a software rasteriser that halves the
    // ground's cost, and the fog softens where one level gives way to the next.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return true;
}

float GroundTextures::Of(std::string_view name) const {
    if (name.empty()) return kNone;
    const auto found = std::find(names_.begin(), names_.end(), name);
    // The first name gives 1, the second 2, leaving 0 for `kNone`; of duplicate names the first
    // layer wins.
    return found == names_.end() ? kNone : static_cast<float>(found - names_.begin() + 1);
}

void GroundTextures::Bind(GLuint unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    // Unit 0 is made active again, so later texture binds don't replace the array on `unit`.
    glActiveTexture(GL_TEXTURE0);
}
