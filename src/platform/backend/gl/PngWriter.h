#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

/// Writes 8-bit RGB pictures as PNG without a compression library: the image data goes into
/// stored (uncompressed) deflate blocks, which every PNG reader accepts. Files are about
/// width × height × 3 bytes, fine for screenshots.
class PngWriter {
public:
    /// The PNG file of `rgb` (rows top to bottom, 3 bytes a pixel). Empty when the sizes do not
    /// match or are not positive.
    static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgb);
    /// Encodes and writes `path`; logs and returns false on failure.
    static bool Save(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgb);

    /// The checksum of PNG chunks (CRC-32, polynomial 0xEDB88320).
    static uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
    /// The checksum closing a zlib stream.
    static uint32_t Adler32(std::span<const uint8_t> bytes);
};
