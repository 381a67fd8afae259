/*
 * Decodes a PNG held in memory into rows of RGB bytes, or gives up with a reason in `error`.
 * Decode first walks the chunks, taking the size from IHDR and joining the IDAT data, then unpacks
 * the joined zlib stream and finally strips the filter byte from each row. Each stage relies on
 * the bounds checked before it, so the order of the tests matters. Load reads a file whole and
 * hands it to Decode.
 */
#include "PngReader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <span>

#include "platform/backend/gl/PngWriter.h"

namespace {

// Needs four readable bytes at `at`. Each is widened before its shift, so a first byte of 0x80 or
// more cannot overflow a signed int. The bytes 0, 0, 1, 2 give 258.
uint32_t BigEndian(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

}  // namespace

std::optional<PngPicture> PngPicture::Decode(const std::vector<uint8_t>& file, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        error = "no PNG signature";
        return std::nullopt;
    }
    PngPicture picture;
    std::vector<uint8_t> zlib;
    bool ended = false;
    for (size_t at = 8; at < file.size() && !ended;) {
        // A chunk takes 12 bytes besides its data: 4 of length, 4 of type and 4 of CRC.
        if (at + 12 > file.size()) {
            error = "truncated chunk";
            return std::nullopt;
        }
        const uint32_t length = BigEndian(&file[at]);
        if (at + 12 + length > file.size()) {
            error = "chunk runs past the end";
            return std::nullopt;
        }
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        // The CRC covers the type and the data but not the length field, hence the start at + 4.
        const std::span<const uint8_t> typeAndData(&file[at + 4], 4 + length);
        if (PngWriter::Crc32(typeAndData) != BigEndian(&file[at + 8 + length])) {
            error = "bad CRC in " + type;
            return std::nullopt;
        }
        const uint8_t* data = &file[at + 8];
        if (type == "IHDR") {
            // The length is tested first, so the fixed offsets below stay inside the chunk's data.
            // They hold the bit depth, the colour type (2 is RGB) and the interlace method.
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) {
                error = "not 8-bit RGB without interlace";
                return std::nullopt;
            }
            picture.width = static_cast<int>(BigEndian(data));
            picture.height = static_cast<int>(BigEndian(data + 4));
        } else if (type == "IDAT") {
            // Several IDAT chunks form one zlib stream, and a deflate block may cross from one to
            // the next, so they are joined before unpacking.
            zlib.insert(zlib.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // Six bytes are the 2-byte zlib header plus the 4-byte Adler-32. A width or height with its
    // top bit set turns negative as an int and is refused here too.
    if (!ended || picture.width <= 0 || picture.height <= 0 || zlib.size() < 6) {
        error = "missing IHDR, IDAT or IEND";
        return std::nullopt;
    }
    // The two header bytes, read as one big-endian number, must divide by 31: 0x78 0x01 is 30721,
    // or 31 * 991. The low four bits name the method, 8 for deflate.
    if ((zlib[0] * 256 + zlib[1]) % 31 != 0 || (zlib[0] & 0x0F) != 8) {
        error = "bad zlib header";
        return std::nullopt;
    }
    std::vector<uint8_t> raw;
    size_t at = 2;
    for (bool last = false; !last;) {
        // A stored block opens with one byte of flags and two 16-bit lengths. Bits 1 and 2 hold
        // the block type, zero for stored.
        if (at + 5 > zlib.size() || (zlib[at] & 0x06) != 0) {
            error = "not a stored deflate block";
            return std::nullopt;
        }
        last = (zlib[at] & 1) != 0;
        const size_t length = zlib[at + 1] | (size_t{zlib[at + 2]} << 8);
        const size_t check = zlib[at + 3] | (size_t{zlib[at + 4]} << 8);
        // The second length is the complement of the first: 5 goes with 0xFFFA.
        if ((length ^ 0xFFFF) != check || at + 5 + length > zlib.size()) {
            error = "bad stored block length";
            return std::nullopt;
        }
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
        at += 5 + length;
    }
    // Exactly four bytes must remain, which also keeps the BigEndian read in range.
    if (at + 4 != zlib.size() || PngWriter::Adler32(raw) != BigEndian(&zlib[at])) {
        error = "bad Adler-32";
        return std::nullopt;
    }
    const size_t row = static_cast<size_t>(picture.width) * 3;
    // Each row is one filter byte and three bytes a pixel: a 3 by 2 picture needs (9 + 1) * 2 =
    // 20.
    if (raw.size() != (row + 1) * static_cast<size_t>(picture.height)) {
        error = "image data of the wrong size";
        return std::nullopt;
    }
    for (int y = 0; y < picture.height; ++y) {
        const size_t start = static_cast<size_t>(y) * (row + 1);
        if (raw[start] != 0) {
            error = "a row uses a filter";
            return std::nullopt;
        }
        picture.rgb.insert(picture.rgb.end(), raw.begin() + static_cast<std::ptrdiff_t>(start + 1),
                           raw.begin() + static_cast<std::ptrdiff_t>(start + 1 + row));
    }
    return picture;
}

std::optional<PngPicture> PngPicture::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(file, error);
}

// Packs the pixel as 0xRRGGBB, with y counted from the top. The caller keeps x and y inside the
// picture. In one 3 wide, (1, 1) starts at byte (3 + 1) * 3 = 12.
uint32_t PngPicture::Pixel(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | uint32_t{rgb[at + 2]};
}
