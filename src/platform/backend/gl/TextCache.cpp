/*
 * Turns strings into GL textures and keeps them by text and pixel size. Until Open has found a
 * font file and started the font library, Get returns null and Measure zero. Both draw on the
 * fonts that Font opens, one for each pixel size, and Fit lays text out through Measure. Get
 * stamps an entry with the caller's frame number, by which Evict later drops the unused ones.
 */
#include "platform/backend/gl/TextCache.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
    // Emptied by hand because members are destroyed only after this body, when the font library
    // has already stopped.
    fonts_.clear();
    if (open_) FontRaster::Stop();
}

bool TextCache::Open() {
    for (const char* path : kFontPaths) {
        std::error_code error;
        // With an error code the check does not throw; a path that cannot be examined counts as
        // absent.
        if (std::filesystem::exists(path, error)) {
            fontPath_ = path;
            break;
        }
    }
    if (fontPath_.empty()) {
        spdlog::error("no DejaVu Sans font found (install fonts-dejavu-core); texts will not show");
        return false;
    }
    if (!FontRaster::Start()) return false;
    open_ = true;
    return true;
}

int TextCache::BucketSize(float pixelSize) {
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 6, 160);
    const int step = size < 24 ? 1 : size < 64 ? 2 : 4;
    // Rounds to the nearest step, ties upwards: 51 has step 2 and becomes 52, 69 has step 4 and
    // becomes 68.
    return (size + step / 2) / step * step;
}

const FontRaster* TextCache::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.get();
    // A failure is remembered too, so it is logged once.
    return (fonts_[pixelSize] = FontRaster::Open(fontPath_, pixelSize)).get();
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, uint64_t frame) {
    if (!open_ || text.empty()) return nullptr;
    std::string key = text;
    // The separator keeps "a1" at size 2 apart from "a" at size 12.
    key += '\x1f';
    key += std::to_string(pixelSize);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    const FontRaster* font = Font(pixelSize);
    if (!font) return nullptr;
    const FontRaster::Picture drawn = font->Text(text);
    if (drawn.rgba.empty()) return nullptr;
    Entry entry;
    entry.size = drawn.size;
    entry.lastUsed = frame;
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, drawn.size.x, drawn.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 drawn.rgba.data());
    // There are no mipmaps, which GL's default minifying filter would need.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Map elements stay in place when the map grows, so the pointer holds until Evict erases the
    // entry.
    return &entries_.emplace(std::move(key), entry).first->second;
}

glm::ivec2 TextCache::Measure(const std::string& text, int pixelSize) {
    const FontRaster* font = open_ ? Font(pixelSize) : nullptr;
    if (!font || text.empty()) return glm::ivec2(0);
    return font->Measure(text);
}

TextFit TextCache::Fit(const std::string& text, int fontSize, glm::vec2 box, int pixels) {
    // Box units per drawn pixel: font size 20 drawn at 40 gives 0.5, so 300 pixels measure 150
    // units. `pixels` must not be zero.
    const float units = static_cast<float>(fontSize) / static_cast<float>(pixels);
    return TextFit::Lay(text, box, [&](const std::string& lines) { return glm::vec2(Measure(lines, pixels)) * units; });
}

void TextCache::Evict(uint64_t frame, uint64_t frames) {
    std::erase_if(entries_, [&](auto& item) {
        // With `frames` 60, a text last used in frame 100 stays through 160 and goes at 161.
        if (frame - item.second.lastUsed <= frames) return false;
        glDeleteTextures(1, &item.second.texture);
        return true;
    });
}
