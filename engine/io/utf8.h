#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The character at the start of some text as UTF-8 (RFC 3629: the shortest form, no surrogates,
// nothing above U+10FFFF).
struct Utf8Character {
    bool wellFormed = false;
    // Its bytes when well formed; otherwise the bytes before the first that does not belong (the
    // text's end, for one cut short), which is where a reader names the fault.
    std::size_t length = 0;
};

// `text` must not be empty.
Utf8Character FirstUtf8Character(std::string_view text);

// Text from outside the game (a stored value, a file name in a log line) as valid UTF-8: each byte
// that does not begin a well-formed character becomes U+FFFD. JSON holds nothing else.
std::string ValidUtf8(std::string_view text);
