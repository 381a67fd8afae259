/*
 * Makes icon textures on first request and keeps them by name until the atlas is destroyed. Get
 * strips the prefix, looks in the cache, then tries Paint, which draws an icon from signed
 * distance shapes into a coverage buffer, and falls back to FromFont, which rasterises a glyph
 * from an icon font. Both ways lead to a texture that Get gives mipmaps and filtering. A GL
 * context must be current for making the textures and for deleting them.
 */
#include "platform/backend/gl/IconAtlas.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace {

// Needed just for the names in `kGlyphs`; painted icons work without this font installed.
constexpr const char* kIconFont =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";

struct Glyph {
    std::string_view name;
    char32_t codepoint;
};

// Material Design Icons code points (font version 1.6).
constexpr Glyph kGlyphs[] = {
    {"coin", 0xF178},   {"gem", 0xF1C8},   {"hammer", 0xF29B}, {"shield", 0xF498},
    {"magnet", 0xF347}, {"lock", 0xF33E},  {"arrow", 0xF05E},  {"tower", 0xF11A},
    {"gate", 0xF299},   {"sword", 0xF4E5}, {"heart", 0xF2D1},  {"person", 0xF004},
};

// Signed distances in the icon's unit square (y down); negative inside.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 ab = b - a;
    // Projects p onto the line and clamps to its ends, which gives the stroke round caps. The ends
    // must differ, or this divides by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - radius;
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round) {
    // The box is shrunk by `round` and the distance grown back by it, which rounds the corners, so
    // `round` must not exceed the smaller half side. At the centre of the chest's body q is
    // (-0.36, -0.16), giving -0.16 - 0.04 = -0.20, its half height.
    const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(round));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// An icon as strokes laid down in order: each adds to the coverage, or cuts it away.
class Painter {
public:
    explicit Painter(unsigned char* pixels) : pixels_(pixels) {}

    void Add(const std::function<float(glm::vec2)>& shape) { Lay(shape, false); }
    void Cut(const std::function<float(glm::vec2)>& shape) { Lay(shape, true); }

private:
    // Blends one shape into the buffer over what is already there, so the order of Add and Cut
    // calls matters.
    void Lay(const std::function<float(glm::vec2)>& shape, bool cut) {
        constexpr int n = IconAtlas::kPixels;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Sampled at the pixel's centre. Distances times n are in pixels, so coverage is 1
                // from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside.
                const glm::vec2 p((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
                // One pixel of soft edge.
                const float cover = std::clamp(0.5f - shape(p) * static_cast<float>(n), 0.0f, 1.0f);
                unsigned char& pixel = pixels_[y * n + x];
                const float now = static_cast<float>(pixel) / 255.0f;
                // Adding takes the larger coverage, so overlapping strokes don't build up at their
                // soft edges: 0.5 over 0.5 stays 0.5. Cutting scales what is there: 1 cut by 0.25
                // leaves 0.75.
                const float next = cut ? now * (1.0f - cover) : std::max(now, cover);
                pixel = static_cast<unsigned char>(std::lround(next * 255.0f));
            }
        }
    }

    unsigned char* pixels_;
};

void Pickaxe(Painter& paint) {
    paint.Add([](glm::vec2 p) { return Segment(p, {0.18f, 0.88f}, {0.62f, 0.38f}, 0.055f); });
    // The head: a curved bar across the handle's top, thick in the middle, pointed at both ends.
    const glm::vec2 from{0.20f, 0.22f}, bend{0.66f, 0.06f}, to{0.86f, 0.70f};
    constexpr int kPieces = 14;
    for (int i = 0; i < kPieces; ++i) {
        // A quadratic Bezier curve from `from` to `to`, pulled towards `bend`; it is approximated
        // by straight pieces that share their end points, so no gaps show.
        const auto at = [&](float t) { return (1 - t) * (1 - t) * from + 2 * (1 - t) * t * bend + t * t * to; };
        const float t0 = static_cast<float>(i) / kPieces, t1 = static_cast<float>(i + 1) / kPieces;
        const float mid = 0.5f * (t0 + t1);
        // Half a sine wave along the curve: the radius is about 0.025 in the first and last pieces
        // and about 0.08 in the middle.
        const float radius = 0.018f + 0.062f * std::sin(mid * 3.14159f);
        paint.Add([=](glm::vec2 p) { return Segment(p, at(t0), at(t1), radius); });
    }
}

void Rifle(Painter& paint) {
    paint.Add([](glm::vec2 p) { return Segment(p, {0.08f, 0.60f}, {0.30f, 0.52f}, 0.075f); });  // stock
    paint.Add([](glm::vec2 p) { return Box(p, {0.46f, 0.49f}, {0.17f, 0.065f}, 0.02f); });      // body
    paint.Add([](glm::vec2 p) { return Segment(p, {0.55f, 0.46f}, {0.95f, 0.46f}, 0.028f); });  // barrel
    paint.Add([](glm::vec2 p) { return Segment(p, {0.52f, 0.54f}, {0.57f, 0.72f}, 0.045f); });  // magazine
    paint.Add([](glm::vec2 p) { return Segment(p, {0.36f, 0.54f}, {0.32f, 0.68f}, 0.035f); });  // grip
    // The scope reaches down to y 0.385 and the body starts at 0.425, so a gap stays between them.
    paint.Add([](glm::vec2 p) { return Segment(p, {0.40f, 0.35f}, {0.58f, 0.35f}, 0.035f); });  // scope
}

void Chest(Painter& paint) {
    paint.Add([](glm::vec2 p) { return Box(p, {0.5f, 0.64f}, {0.40f, 0.20f}, 0.04f); });  // body
    paint.Add([](glm::vec2 p) { return Box(p, {0.5f, 0.36f}, {0.40f, 0.14f}, 0.12f); });  // lid
    // The body starts at y 0.44 and the lid ends at 0.50, so they overlap; this slit from 0.47 to
    // 0.51 parts them again.
    paint.Cut([](glm::vec2 p) { return Segment(p, {0.05f, 0.49f}, {0.95f, 0.49f}, 0.02f); });
    // Clears a space 0.04 wider on each side than the lock, which must be added afterwards to
    // stand free inside it.
    paint.Cut([](glm::vec2 p) { return Box(p, {0.5f, 0.52f}, {0.09f, 0.11f}, 0.02f); });
    paint.Add([](glm::vec2 p) { return Box(p, {0.5f, 0.52f}, {0.05f, 0.07f}, 0.01f); });  // the lock
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

constexpr glm::vec2 kCentre{0.5f, 0.5f};  // of the icon's unit square

// A cog: a ring with eight square teeth and a hole in the middle.
void Gear(Painter& paint) {
    paint.Add([](glm::vec2 p) { return Circle(p, kCentre, 0.30f); });
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kTeeth;
        const glm::vec2 along{std::cos(angle), std::sin(angle)};
        // Each tooth starts inside the disc of radius 0.30, so it joins without a seam, and
        // reaches 0.38 + 0.075 = 0.455 from the centre, still inside the square.
        paint.Add([=](glm::vec2 p) { return Segment(p, kCentre + along * 0.28f, kCentre + along * 0.38f, 0.075f); });
    }
    paint.Cut([](glm::vec2 p) { return Circle(p, kCentre, 0.12f); });
}

// A snowflake: three crossed bars, each end forked.
void Snowflake(Painter& paint) {
    for (int i = 0; i < 6; ++i) {
        // The quarter turn sets one bar upright; six arms at 60 degree steps make the three bars.
        const float angle = 6.2831853f * static_cast<float>(i) / 6.0f + 1.5707963f;
        const glm::vec2 along{std::cos(angle), std::sin(angle)};
        const glm::vec2 tip = kCentre + along * 0.40f, fork = kCentre + along * 0.26f;
        paint.Add([=](glm::vec2 p) { return Segment(p, kCentre, tip, 0.035f); });
        // Branches leave the arm at 0.6 radians, about 34 degrees, to either side.
        for (float side : {-0.6f, 0.6f}) {
            const glm::vec2 branch{std::cos(angle + side), std::sin(angle + side)};
            paint.Add([=](glm::vec2 p) { return Segment(p, fork, fork + branch * 0.12f, 0.03f); });
        }
    }
}

// A tick.
void Check(Painter& paint) {
    paint.Add([](glm::vec2 p) { return Segment(p, {0.16f, 0.54f}, {0.40f, 0.78f}, 0.08f); });
    // Starts where the first stroke ends, with the same radius, so the round caps merge into one
    // corner.
    paint.Add([](glm::vec2 p) { return Segment(p, {0.40f, 0.78f}, {0.86f, 0.24f}, 0.08f); });
}

}  // namespace

IconAtlas::~IconAtlas() {
    // Remembered failures are stored as 0, which glDeleteTextures ignores.
    for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
}

// `pixels` must have room for kPixels * kPixels bytes; an unknown name returns false and leaves
// them untouched.
bool IconAtlas::Paint(std::string_view name, unsigned char* pixels) {
    using Recipe = void (*)(Painter&);
    constexpr std::array<std::pair<std::string_view, Recipe>, 6> kPainted{{{"pickaxe", Pickaxe},
                                                                           {"rifle", Rifle},
                                                                           {"chest", Chest},
                                                                           {"gear", Gear},
                                                                           {"snowflake", Snowflake},
                                                                           {"check", Check}}};
    for (const auto& [painted, recipe] : kPainted) {
        if (painted != name) continue;
        // Lay blends with the existing values, so the buffer has to start empty.
        std::fill_n(pixels, kPixels * kPixels, 0);
        Painter painter(pixels);
        recipe(painter);
        return true;
    }
    return false;
}

GLuint IconAtlas::Get(std::string_view sprite) {
    if (!sprite.starts_with(kPrefix)) return 0;
    const std::string name(sprite.substr(kPrefix.size()));
    // A remembered failure returns 0 from here without another attempt.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint texture = 0;
    std::vector<unsigned char> coverage(kPixels * kPixels);
    if (Paint(name, coverage.data())) {
        // Every texel is white and the coverage goes into alpha, so filtering at the edges brings
        // in no dark colour.
        std::vector<unsigned char> rgba(coverage.size() * 4, 255);
        for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPixels, kPixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        texture = FromFont(name);
    }
    // These calls act on the bound texture, so both branches must leave the new one bound to
    // GL_TEXTURE_2D. A cached icon is returned without being bound.
    if (texture) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    textures_[name] = texture;  // a failure is remembered too, so it is logged once
    return texture;
}

GLuint IconAtlas::FromFont(std::string_view name) {
    const Glyph* glyph = nullptr;
    for (const Glyph& candidate : kGlyphs) {
        if (candidate.name == name) glyph = &candidate;
    }
    if (!glyph) {
        spdlog::warn("no icon named '{}'", name);
        return 0;
    }
    // The font is opened on the first request for a known glyph and tried once, so a missing font
    // is reported a single time.
    if (!fontTried_) {
        fontTried_ = true;
        font_ = FontRaster::Open(kIconFont, kPixels);
        if (!font_) spdlog::error("no icons from the font: install fonts-materialdesignicons-webfont");
    }
    if (!font_) return 0;
    const FontRaster::Picture square = font_->Glyph(glyph->codepoint, kPixels);
    // Get remembers this 0 as well, so an empty glyph isn't rasterised again.
    if (square.rgba.empty()) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Reads kPixels * kPixels * 4 bytes, so the picture must be a full square of that side.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPixels, kPixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, square.rgba.data());
    return texture;
}
