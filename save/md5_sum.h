#pragma once

#include <string>
#include <string_view>

// The digest the saved game is checked with: MD5 of the text's UTF-8 bytes, 32 lowercase
// hexadecimal digits.
std::string Md5Sum(std::string_view text);
