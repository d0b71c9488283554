#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Writes 8-bit RGBA pixels (rows of `pitch` bytes, top row first) as a PNG file. Our own small
// writer over zlib, so the game needs no image library just to take screenshots.
bool WritePng(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
              int pitch, std::string& error);
