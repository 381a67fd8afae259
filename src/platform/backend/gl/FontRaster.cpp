/*
 * Draws texts and single glyphs through SDL_ttf and hands them back as tightly packed RGBA
 * pictures. Open ties a loaded font to a raster, and Text and Glyph both end in TakePixels, which
 * converts the SDL surface and frees it. A failed drawing comes out as an empty picture, while
 * Measure works from the font's metrics alone.
 */
#include "platform/backend/gl/FontRaster.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>
#include <algorithm>
#include <cstring>

struct FontRaster::Font {
    TTF_Font* ttf = nullptr;
    ~Font() { TTF_CloseFont(ttf); }
};

namespace {

// RGBA bytes in memory order, row by row without the surface's padding; frees `drawn`.
FontRaster::Picture TakePixels(SDL_Surface* drawn) {
    FontRaster::Picture picture;
    if (!drawn) return picture;
    // On a little-endian machine ABGR8888 lies in memory as the bytes R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return picture;
    picture.size = {rgba->w, rgba->h};
    picture.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const auto* rows = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be longer than its pixels, so the source steps by `pitch` while the
        // target steps by exactly four bytes a pixel.
        std::memcpy(picture.rgba.data() + static_cast<size_t>(y) * rgba->w * 4, rows + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace

bool FontRaster::Start() {
    if (TTF_Init() == 0) return true;
    spdlog::error("cannot start SDL_ttf: {}; texts will not show", TTF_GetError());
    return false;
}

void FontRaster::Stop() { TTF_Quit(); }

std::unique_ptr<FontRaster> FontRaster::Open(const std::string& path, int pixelSize) {
    auto font = std::make_unique<Font>();
    font->ttf = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font->ttf) {
        spdlog::error("cannot open {} at {} px: {}", path, pixelSize, TTF_GetError());
        return nullptr;
    }
    return std::unique_ptr<FontRaster>(new FontRaster(std::move(font)));
}

FontRaster::FontRaster(std::unique_ptr<Font> font) : font_(std::move(font)) {}
FontRaster::~FontRaster() = default;

FontRaster::Picture FontRaster::Text(const std::string& text) const {
    // A wrap width of 0 breaks lines only at newlines.
    return TakePixels(TTF_RenderUTF8_Blended_Wrapped(font_->ttf, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
}

glm::ivec2 FontRaster::Measure(const std::string& text) const {
    glm::ivec2 size(0);
    int lines = 0;
    size_t from = 0;
    // The `<=` counts a last empty line: "ab\n" has two lines, and an empty text has width 0 and
    // the height of one line.
    while (from <= text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        int width = 0, height = 0;
        if (end > from) TTF_SizeUTF8(font_->ttf, text.substr(from, end - from).c_str(), &width, &height);
        size.x = std::max(size.x, width);
        ++lines;
        from = end + 1;
    }
    size.y = lines * TTF_FontLineSkip(font_->ttf);
    return size;
}

FontRaster::Picture FontRaster::Glyph(char32_t codepoint, int side) const {
    SDL_Surface* drawn =
        TTF_RenderGlyph32_Blended(font_->ttf, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!drawn) return {};
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!square) {
        SDL_FreeSurface(drawn);
        return {};
    }
    SDL_FillRect(square, nullptr, 0);
    // Copies the glyph's colour and alpha as they are; blending onto the transparent black square
    // would darken its soft edges.
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
    // A glyph larger than the square gets a negative offset and is cropped evenly: 40 pixels wide
    // on a side of 32 starts at -4.
    SDL_Rect place{(side - drawn->w) / 2, (side - drawn->h) / 2, drawn->w, drawn->h};
    SDL_BlitSurface(drawn, nullptr, square, &place);
    SDL_FreeSurface(drawn);
    return TakePixels(square);
}
