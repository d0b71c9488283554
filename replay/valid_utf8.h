#pragma once

#include <string>
#include <string_view>

// Text from outside the game (a stored value, a file name in a log line) as valid UTF-8: each byte
// that is not part of a well-formed sequence becomes U+FFFD. JSON holds nothing else.
std::string ValidUtf8(std::string_view text);
