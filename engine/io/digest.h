#pragma once

#include <optional>
#include <string>
#include <string_view>

// MD5 and Base64 as the saved game uses them. Both work on raw bytes; the saved game's texts are
// UTF-8, so a std::string of text already is its byte sequence.

// The MD5 digest (RFC 1321) as 32 lowercase hexadecimal digits, high digit of each byte first.
std::string Md5Hex(std::string_view bytes);

// Base64 with the standard alphabet (+ and /), = padding and no line breaks (RFC 4648).
std::string Base64Encode(std::string_view bytes);

// Strict: characters outside the alphabet (white space included), a missing or misplaced =, or
// stray bits in the last group all give nullopt.
std::optional<std::string> Base64Decode(std::string_view text);
