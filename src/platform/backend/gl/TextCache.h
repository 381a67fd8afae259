#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include "platform/backend/gl/GlApi.h"

#include "platform/backend/gl/FontRaster.h"
#include "platform/ui/TextFit.h"

/// Texts drawn once (DejaVu Sans, through FontRaster) into textures and kept by string and size, so a
/// label that does not change costs one texture bind a frame. White glyphs on transparent: the
/// renderer tints them with the text's colour.
class TextCache {
public:
    struct Entry {
        GLuint texture = 0;
        /// Pixels; row 0 of the texture is the top of the text.
        glm::ivec2 size{0};
        uint64_t lastUsed = 0;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Starts the font library and finds the font; logs and returns false when either fails (texts are then
    /// not drawn). Needs a current GL context.
    bool Open();

    /// The texture of `text` (lines split at '\n') with lines `pixelSize` high, made on first use;
    /// nullptr for an empty text or without a font. Do not keep the pointer across frames.
    const Entry* Get(const std::string& text, int pixelSize, uint64_t frame);
    /// The size in pixels that `text` (lines split at '\n') takes with lines `pixelSize` high, as
    /// `Get` draws it; zero without a font. Needs no GL context. O(length).
    glm::ivec2 Measure(const std::string& text, int pixelSize);
    /// How `text` lies in a `box` (the rect's units) for a label of `fontSize` drawn `pixels` high:
    /// shrunk, then wrapped, to fit. Needs no GL context. Measures a few dozen times.
    TextFit Fit(const std::string& text, int fontSize, glm::vec2 box, int pixels);
    /// Frees the textures not used in the last `frames` frames (counters that changed).
    void Evict(uint64_t frame, uint64_t frames);

    /// The size a text of nominal `pixelSize` is drawn at: close sizes share one font.
    static int BucketSize(float pixelSize);

private:
    const FontRaster* Font(int pixelSize);

    std::string fontPath_;
    bool open_ = false;
    std::map<int, std::unique_ptr<FontRaster>> fonts_;
    std::unordered_map<std::string, Entry> entries_;
};
