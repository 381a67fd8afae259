// The browser's FontRaster: stb_truetype (Debian's libstb-dev) in place of SDL_ttf, with SDL_ttf's
// measures: the em square `pixelSize` high, lines one ascent + descent + line gap apart.
#include "platform/backend/gl/FontRaster.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

struct FontRaster::Font {
    // `info` points into these bytes instead of copying them, so they must stay alive and unmoved
    // for as long as the font is used.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    // Pixels per font unit; every metric read from `info` is multiplied by it.
    float scale = 1.0f;
    int ascent = 0;    // pixels above the baseline
    int lineSkip = 0;  // pixels from one baseline to the next
};

namespace {

// The code points of UTF-8 `text`; a malformed byte stands for itself.
std::vector<char32_t> Decode(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
        // A sequence cut short by the end of the text would read past it, so its lead byte is kept
        // alone. In a text of 6 bytes, a three-byte lead at index 4 needs index 6 and fails here.
        if (extra && i + extra >= text.size()) {
            points.push_back(lead);
            ++i;
            continue;
        }
        // The shifted mask keeps only the payload bits of the lead byte. For C3 A9, `extra` is 1
        // and the mask 0x1f, which leaves 3; the next byte adds 0x29, giving 0xE9.
        char32_t point = extra ? lead & (0x3f >> extra) : lead;
        for (int k = 1; k <= extra; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        points.push_back(point);
        i += extra + 1;
    }
    return points;
}

// Coverage `alpha` of white, at (x, y) of a picture, kept where it is stronger than what lies there.
void Put(FontRaster::Picture& picture, int x, int y, unsigned char alpha) {
    // Glyphs may overhang the picture, for instance to the left of the first pen position; what
    // falls outside is dropped.
    if (x < 0 || y < 0 || x >= picture.size.x || y >= picture.size.y) return;
    unsigned char* pixel = picture.rgba.data() + (static_cast<size_t>(y) * picture.size.x + x) * 4;
    // Coverage lives in alpha alone. Taking the stronger value keeps the empty corner of one
    // glyph's box from erasing its neighbour where the boxes overlap.
    pixel[0] = pixel[1] = pixel[2] = 255;
    pixel[3] = std::max(pixel[3], alpha);
}

// Draws one glyph with its origin (pen position on the baseline) at `origin`.
void Draw(const FontRaster::Font& font, FontRaster::Picture& picture, char32_t point, glm::vec2 origin) {
    int width = 0, height = 0, left = 0, top = 0;
    // The fraction of x goes to the rasteriser and the whole part to `x0`, so glyphs keep their
    // subpixel spacing. An origin of 10.25 gives a shift of 0.25 and starts from column 10.
    const float shift = origin.x - std::floor(origin.x);
    unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(&font.info, font.scale, font.scale, shift, 0.0f,
                                                             static_cast<int>(point), &width, &height, &left, &top);
    const int x0 = static_cast<int>(std::floor(origin.x)) + left;
    // `top` counts from the baseline with y down, so it is negative for rows above it. Both
    // callers pass a whole y, so the cast loses nothing.
    const int y0 = static_cast<int>(origin.y) + top;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) Put(picture, x0 + x, y0 + y, bitmap[y * width + x]);
    }
    stbtt_FreeBitmap(bitmap, nullptr);
}

// Pen movement in pixels from `point` to `next`, kerning included; a `next` of 0 means that
// nothing follows and adds no kerning.
float Advance(const FontRaster::Font& font, char32_t point, char32_t next) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font.info, static_cast<int>(point), &advance, &bearing);
    float pixels = static_cast<float>(advance) * font.scale;
    if (next) {
        pixels += static_cast<float>(
                      stbtt_GetCodepointKernAdvance(&font.info, static_cast<int>(point), static_cast<int>(next))) *
                  font.scale;
    }
    return pixels;
}

// The code points of `text`, line by line.
std::vector<std::vector<char32_t>> Lines(const std::string& text) {
    // Starting with one line makes empty text one line high, and a trailing newline adds an empty
    // line.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t point : Decode(text)) {
        if (point == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(point);
        }
    }
    return lines;
}

// The widest line's advance, and one line skip per line.
glm::ivec2 Size(const FontRaster::Font& font, const std::vector<std::vector<char32_t>>& lines) {
    float widest = 0.0f;
    for (const auto& line : lines) {
        float width = 0.0f;
        for (size_t i = 0; i < line.size(); ++i) width += Advance(font, line[i], i + 1 < line.size() ? line[i + 1] : 0);
        widest = std::max(widest, width);
    }
    // Widths are summed as fractions and rounded up once: two advances of 10.4 give 21, not 22.
    return {static_cast<int>(std::ceil(widest)), font.lineSkip * static_cast<int>(lines.size())};
}

}  // namespace

// stb_truetype has no library-wide state, so there is nothing to set up here or to tear down in
// Stop.
bool FontRaster::Start() { return true; }

void FontRaster::Stop() {}

std::unique_ptr<FontRaster> FontRaster::Open(const std::string& path, int pixelSize) {
    auto font = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary);
    font->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be read also ends up empty. This test comes first because the calls after
    // it read the font's header from the bytes.
    if (font->file.empty() ||
        !stbtt_InitFont(&font->info, font->file.data(), stbtt_GetFontOffsetForIndex(font->file.data(), 0))) {
        spdlog::error("cannot open {} at {} px: not a readable TrueType font", path, pixelSize);
        return nullptr;
    }
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    font->ascent = static_cast<int>(std::ceil(static_cast<float>(ascent) * font->scale));
    // `descent` is negative below the baseline, so subtracting it adds its depth. With a scale of
    // 1/64, an ascent of 1900, a descent of -500 and no gap, the ascent becomes 30 and the line
    // skip 38.
    font->lineSkip = static_cast<int>(std::lround(static_cast<float>(ascent - descent + gap) * font->scale));
    return std::unique_ptr<FontRaster>(new FontRaster(std::move(font)));
}

FontRaster::FontRaster(std::unique_ptr<Font> font) : font_(std::move(font)) {}
FontRaster::~FontRaster() = default;

FontRaster::Picture FontRaster::Text(const std::string& text) const {
    const std::vector<std::vector<char32_t>> lines = Lines(text);
    Picture picture;
    // Empty text is 0 wide; the picture still gets at least one pixel each way.
    picture.size = glm::max(Size(*font_, lines), glm::ivec2(1));
    picture.rgba.assign(static_cast<size_t>(picture.size.x) * picture.size.y * 4, 0);
    for (size_t row = 0; row < lines.size(); ++row) {
        const auto& line = lines[row];
        glm::vec2 pen{0.0f, static_cast<float>(font_->ascent + font_->lineSkip * static_cast<int>(row))};
        for (size_t i = 0; i < line.size(); ++i) {
            Draw(*font_, picture, line[i], pen);
            // The same advances as in Size, kerning included, so that the line ends where it was
            // measured to end.
            pen.x += Advance(*font_, line[i], i + 1 < line.size() ? line[i + 1] : 0);
        }
    }
    return picture;
}

// Unlike the picture from Text, this is not raised to one pixel: empty text measures 0 wide and
// one line high.
glm::ivec2 FontRaster::Measure(const std::string& text) const { return Size(*font_, Lines(text)); }

FontRaster::Picture FontRaster::Glyph(char32_t codepoint, int side) const {
    Picture picture;
    picture.size = {side, side};
    picture.rgba.assign(static_cast<size_t>(side) * side * 4, 0);
    // Centred as SDL_ttf centres its glyph picture: one advance wide, one line high.
    const float advance = Advance(*font_, codepoint, 0);
    // With a side of 64, an advance of 20, a line skip of 38 and an ascent of 30, the origin is
    // (22, 43). A side smaller than the glyph pushes pixels outside, where Put drops them.
    const glm::vec2 origin{(static_cast<float>(side) - advance) * 0.5f,
                           static_cast<float>((side - font_->lineSkip) / 2 + font_->ascent)};
    Draw(*font_, picture, codepoint, origin);
    return picture;
}
