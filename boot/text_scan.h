#pragma once

#include <string_view>
#include <vector>

// The splitting the text content files share, so that white space and line ends mean the same
// thing in each. Every view points into the text passed in.
namespace TextScan {

// Space, tab, and the carriage return a CR LF file leaves at each line end.
bool IsSpace(char c);
std::string_view TrimSpace(std::string_view text);

// Every piece between separators, empty ones included: "a,,b," gives "a", "", "b", "".
std::vector<std::string_view> Split(std::string_view text, char separator);

// The words of a line, without the white space between them.
std::vector<std::string_view> Words(std::string_view text);

}  // namespace TextScan
