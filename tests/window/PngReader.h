#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// Reads back the PNG files the game writes (8-bit RGB, stored deflate blocks), checking every
/// chunk's CRC and the stream's Adler-32 on the way. Anything else is refused with a reason.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom

    /// The picture, or nullopt with `error` set.
    static std::optional<PngPicture> Decode(const std::vector<uint8_t>& file, std::string& error);
    static std::optional<PngPicture> Load(const std::filesystem::path& path, std::string& error);

    uint32_t Pixel(int x, int y) const;
};
