#include "platform/backend/gl/TextCache.h"

#include <SDL_ttf.h>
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
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (open_) TTF_Quit();
}

bool TextCache::Open() {
    for (const char* path : kFontPaths) {
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            fontPath_ = path;
            break;
        }
    }
    if (fontPath_.empty()) {
        spdlog::error("no DejaVu Sans font found (install fonts-dejavu-core); texts will not show");
        return false;
    }
    if (TTF_Init() != 0) {
        spdlog::error("cannot start SDL_ttf: {}; texts will not show", TTF_GetError());
        return false;
    }
    open_ = true;
    return true;
}

int TextCache::BucketSize(float pixelSize) {
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 6, 160);
    const int step = size < 24 ? 1 : size < 64 ? 2 : 4;
    return (size + step / 2) / step * step;
}

TTF_Font* TextCache::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) spdlog::error("cannot open {} at {} px: {}", fontPath_, pixelSize, TTF_GetError());
    fonts_[pixelSize] = font;  // a failure is remembered too, so it is logged once
    return font;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, uint64_t frame) {
    if (!open_ || text.empty()) return nullptr;
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!drawn) return nullptr;
    // RGBA bytes in memory order, as GL reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return nullptr;
    Entry entry;
    entry.size = {rgba->w, rgba->h};
    entry.lastUsed = frame;
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &entries_.emplace(std::move(key), entry).first->second;
}

glm::ivec2 TextCache::Measure(const std::string& text, int pixelSize) {
    TTF_Font* font = open_ ? Font(pixelSize) : nullptr;
    if (!font || text.empty()) return glm::ivec2(0);
    glm::ivec2 size(0);
    int lines = 0;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        int width = 0, height = 0;
        if (end > from) TTF_SizeUTF8(font, text.substr(from, end - from).c_str(), &width, &height);
        size.x = std::max(size.x, width);
        ++lines;
        from = end + 1;
    }
    size.y = lines * TTF_FontLineSkip(font);
    return size;
}

TextFit TextCache::Fit(const std::string& text, int fontSize, glm::vec2 box, int pixels) {
    const float units = static_cast<float>(fontSize) / static_cast<float>(pixels);
    return TextFit::Lay(text, box, [&](const std::string& lines) { return glm::vec2(Measure(lines, pixels)) * units; });
}

void TextCache::Evict(uint64_t frame, uint64_t frames) {
    std::erase_if(entries_, [&](auto& item) {
        if (frame - item.second.lastUsed <= frames) return false;
        glDeleteTextures(1, &item.second.texture);
        return true;
    });
}
