/*
 * Builds the whole PNG in memory, then writes it out in one go. The rows are gathered behind their
 * filter bytes, packed by zlib, and framed as chunks after the signature. The file is opened only
 * once packing has succeeded, so an earlier failure leaves an existing one untouched.
 */
#include "engine/io/png_writer.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <vector>

namespace {
// PNG integers are big-endian: 258 becomes 00 00 01 02.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length, because the checksum covers the type and the data but not the
    // length. For the 13 bytes of IHDR it runs over 17.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutU32(out, static_cast<uint32_t>(crc));
}
}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
              int pitch, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty picture";
        return false;
    }
    // Each row starts with its filter byte; 0 keeps the row as it is.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        // Stepping by `pitch` but copying `rowBytes` keeps any padding out.
        const uint8_t* row = rgba + static_cast<ptrdiff_t>(y) * pitch;
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // The worst-case size goes in as the capacity; compress2 replaces it with the size used, hence
    // the resize below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK) {
        error = "compression failed";
        return false;
    }
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open also shows here, since writing to a failed stream does nothing.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
