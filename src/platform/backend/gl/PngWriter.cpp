/*
 * Builds a PNG in memory and writes it out in one go. Encode puts a filter byte before each row,
 * wraps the rows in a zlib stream of stored blocks closed by an Adler-32, and packs that into
 * chunks that each end in a CRC-32. An empty result is its only failure signal, and Save reports
 * it as a size mismatch.
 */
#include "platform/backend/gl/PngWriter.h"

#include <spdlog/spdlog.h>
#include <array>
#include <fstream>
#include <string_view>

namespace {

// A stored block gives its length in 16 bits, so longer data has to be split.
constexpr size_t kMaxStoredBlock = 65535;

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so its start is noted after the
    // length is written.
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, PngWriter::Crc32(std::span<const uint8_t>(out).subspan(typeAt)));
}

}  // namespace

uint32_t PngWriter::Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> made{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    // Inverting on the way in and out lets a result be passed back as `crc` to go on: Crc32(b,
    // Crc32(a)) equals the checksum of a followed by b.
    crc = ~crc;
    for (uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

uint32_t PngWriter::Adler32(std::span<const uint8_t> bytes) {
    constexpr uint32_t kModulus = 65521;
    uint32_t a = 1, b = 0;
    for (uint8_t byte : bytes) {
        // Reducing at every byte keeps both sums below 65521, so neither overflows and each fits
        // its 16-bit half of the result.
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, std::span<const uint8_t> rgb) {
    if (width <= 0 || height <= 0) return {};
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // The row slices below rely on this exact match to stay inside `rgb`.
    if (rgb.size() != rowBytes * static_cast<size_t>(height)) return {};

    // Every row starts with filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = rgb.subspan(static_cast<size_t>(y) * rowBytes, rowBytes);
        raw.insert(raw.end(), row.begin(), row.end());
    }

    // The zlib header for deflate. Read as one big-endian number it is 30721, a multiple of 31,
    // which readers check.
    std::vector<uint8_t> zlib = {0x78, 0x01};
    for (size_t at = 0; at < raw.size() || at == 0; at += kMaxStoredBlock) {
        // A 200 by 120 picture has 601 * 120 = 72120 raw bytes and becomes blocks of 65535 and
        // 6585, the second marked as last.
        const size_t length = std::min(kMaxStoredBlock, raw.size() - at);
        const bool last = at + length >= raw.size();
        // Bit 0 marks the final block and the two type bits are 0 for stored. The rest pads to a
        // byte boundary, so whole bytes can be written without packing bits.
        zlib.push_back(last ? 1 : 0);
        const auto len = static_cast<uint16_t>(length);
        // The format repeats the length inverted as a check. Both go low byte first, unlike the
        // big-endian numbers elsewhere in the file.
        const auto nlen = static_cast<uint16_t>(~len);
        zlib.insert(zlib.end(), {static_cast<uint8_t>(len & 0xFF), static_cast<uint8_t>(len >> 8),
                                 static_cast<uint8_t>(nlen & 0xFF), static_cast<uint8_t>(nlen >> 8)});
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        if (last) break;
    }
    // Taken over the raw rows, without the block headers.
    PutBigEndian(zlib, Adler32(raw));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    // IHDR must be the first chunk and IEND the last.
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

bool PngWriter::Save(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgb) {
    const std::vector<uint8_t> png = Encode(width, height, rgb);
    if (png.empty()) {
        spdlog::error("cannot save {}: a {}x{} picture needs {} bytes, got {}", path.string(), width, height,
                      static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 3,
                      rgb.size());
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A file that failed to open also ends here, since writing to it sets the stream's fail state.
    if (!file) {
        spdlog::error("cannot write {}", path.string());
        return false;
    }
    spdlog::info("saved {} ({}x{})", path.string(), width, height);
    return true;
}
