/*
 * Checks PngWriter from its checksums up to whole files. The checksums and the header are compared
 * with fixed values, which do not depend on PngPicture. The round trips then encode a generated
 * gradient and decode it with PngPicture, so writer and reader must agree on size and pixels. The
 * last test covers input that Encode refuses.
 */
#include <gtest/gtest.h>
#include <string>

#include "PngReader.h"
#include "platform/backend/gl/PngWriter.h"

namespace {

// The span copies nothing, so the text must outlive it. A temporary string made in a call's
// argument lasts until the whole expression ends, which is enough for the uses below.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Red follows x, green follows y and blue mixes both, so swapped axes or channels change the data.
// The casts wrap, so red starts again at column 256.
std::vector<uint8_t> Gradient(int width, int height) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgb.insert(rgb.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)});
        }
    }
    return rgb;
}

TEST(PngWriter, ChecksumsMatchTheirPublishedValues) {
    EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(PngWriter::Crc32(Bytes("")), 0u);
    EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(PngWriter::Adler32(Bytes("")), 1u);
    // A running CRC over two halves equals the CRC of the whole.
    EXPECT_EQ(PngWriter::Crc32(Bytes("6789"), PngWriter::Crc32(Bytes("12345"))), 0xCBF43926u);
}

TEST(PngWriter, HeaderDescribesThePicture) {
    const std::vector<uint8_t> png = PngWriter::Encode(3, 2, Gradient(3, 2));
    // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25. The comparison below
    // covers the first 29 and leaves out the chunk's CRC.
    ASSERT_GE(png.size(), 33u);
    const uint8_t expected[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                'R',  0,   0,   0,   3,    0,    0,    0,    2, 8, 2, 0,  0,   0};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), png.begin()));
}

struct RoundTrip {
    const char* name;
    int width;
    int height;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class PngRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Sizes around the 65535-byte limit of a stored block: one block, exactly full, and several.
TEST_P(PngRoundTrip, ReadsBackWhatWasWritten) {
    const RoundTrip& trip = GetParam();
    const std::vector<uint8_t> rgb = Gradient(trip.width, trip.height);
    std::string error;
    const auto picture = PngPicture::Decode(PngWriter::Encode(trip.width, trip.height, rgb), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, trip.width);
    EXPECT_EQ(picture->height, trip.height);
    EXPECT_EQ(picture->rgb, rgb);
}

// ManyBlocks has 96 rows of 540 * 3 + 1 = 1621 bytes, 155616 in total, which needs at least three
// stored blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         testing::Values(RoundTrip{"OnePixel", 1, 1}, RoundTrip{"Small", 7, 5},
                                         // rows of 16 bytes: 4096 of them are one byte past a full block
                                         RoundTrip{"AroundOneBlock", 5, 4096}, RoundTrip{"ManyBlocks", 540, 96}),
                         [](const testing::TestParamInfo<RoundTrip>& param) { return std::string(param.param.name); });

TEST(PngWriter, RefusesSizesThatDoNotMatchTheData) {
    // Encode reports a refusal as an empty vector. The second call offers 6 bytes where a 2 by 2
    // picture needs 12.
    EXPECT_TRUE(PngWriter::Encode(0, 4, {}).empty());
    EXPECT_TRUE(PngWriter::Encode(2, 2, Gradient(2, 1)).empty());
    EXPECT_TRUE(PngWriter::Encode(-1, 1, Gradient(1, 1)).empty());
}

}  // namespace
