#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

/// Pictures of texts and glyphs from one TrueType font at one pixel size: white on transparent,
/// RGBA bytes in memory order as GL reads them, row 0 at the top. The desktop draws them with
/// SDL_ttf, the browser with stb_truetype (one source file each, the same interface).
class FontRaster {
public:
    struct Picture {
        glm::ivec2 size{0};
        std::vector<unsigned char> rgba;  // size.x * size.y * 4 bytes; empty when nothing was drawn
    };

    /// Starts the font library; logs and returns false when it cannot. Once per process, before Open.
    static bool Start();
    /// Stops it after the last raster is gone.
    static void Stop();
    /// The font at `path` with lines `pixelSize` high (the em square); nullptr, one line logged,
    /// when the file cannot be read as a font.
    static std::unique_ptr<FontRaster> Open(const std::string& path, int pixelSize);
    ~FontRaster();
    FontRaster(const FontRaster&) = delete;
    FontRaster& operator=(const FontRaster&) = delete;

    /// UTF-8 `text`, its lines split at '\n' and set flush left, one line skip apart.
    Picture Text(const std::string& text) const;
    /// The size in pixels `Text` gives `text`: its widest line, and one line skip per line.
    /// Draws nothing.
    glm::ivec2 Measure(const std::string& text) const;
    /// The glyph of `codepoint` centred on a transparent square `side` pixels wide.
    Picture Glyph(char32_t codepoint, int side) const;

    /// The font library's own data of one font at one size.
    struct Font;

private:
    explicit FontRaster(std::unique_ptr<Font> font);

    std::unique_ptr<Font> font_;
};
