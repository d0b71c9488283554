/*
 * Writes PNG files and takes them apart again with zlib instead of the game's own code, so the
 * writer is checked against the format. The first test walks the chunks in file order, collects
 * the compressed data and compares the inflated rows with the source pixels. The second asks for
 * files that cannot be written.
 */
#include "engine/io/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {
// PNG stores numbers with the highest byte first: 0, 0, 1, 2 reads as 258. Four bytes must be left
// from the given position.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}
}  // namespace

// Reads the file back chunk by chunk, checking every CRC, and inflates the pixels.
TEST(PngWriterTest, WritesAPictureAStandardDecoderReadsBack) {
    TempDir dir;
    // Rows hold 12 bytes of pixels in a pitch of 16. The other 4 keep the filler 0xee, which would
    // show up below if the writer copied whole pitches.
    const int w = 3, h = 2, pitch = 16;  // a pitch wider than the row, as surfaces have
    std::vector<uint8_t> pixels(static_cast<size_t>(pitch * h), 0xee);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w * 4; ++x)
            pixels[static_cast<size_t>(y * pitch + x)] = static_cast<uint8_t>(y * 50 + x);
    }
    std::string error;
    ASSERT_TRUE(WritePng(dir / "a.png", w, h, pixels.data(), pitch, error)) << error;

    std::ifstream in(dir / "a.png", std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    std::vector<std::string> types;
    std::vector<uint8_t> idat;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so it takes 12 bytes
    // more than its data.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = U32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        // The CRC covers the type and the data but not the length, hence len + 4 bytes from the
        // type on.
        EXPECT_EQ(U32(png, at + 8 + len), crc32(0, png.data() + at + 4, len + 4)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(U32(png, at + 8), 3u);
            EXPECT_EQ(U32(png, at + 12), 2u);
        }
        if (type == "IDAT")
            idat.insert(idat.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + len));
        types.push_back(type);
        at += 12 + len;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Each row is stored with one filter byte in front: (12 + 1) * 2 = 26 bytes.
    std::vector<uint8_t> raw(static_cast<size_t>((w * 4 + 1) * h));
    // Goes in as the room in the buffer and comes back as the number of bytes inflated.
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(raw[static_cast<size_t>(y * (w * 4 + 1))], 0);  // no filter
        for (int x = 0; x < w * 4; ++x) {
            EXPECT_EQ(raw[static_cast<size_t>(y * (w * 4 + 1) + 1 + x)], y * 50 + x);
        }
    }
}

TEST(PngWriterTest, AFolderThatCannotBeWrittenIsAnErrorNotACrash) {
    std::vector<uint8_t> pixel(4, 0);
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", 1, 1, pixel.data(), 4, error));
    EXPECT_FALSE(error.empty());
    // A picture without pixels is refused too.
    EXPECT_FALSE(WritePng("/tmp/never.png", 0, 0, pixel.data(), 4, error));
}
