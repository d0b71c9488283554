/*
 * Cuts text by moving views over it, copying no characters. Split keeps empty pieces, while Words
 * and TrimSpace drop what IsSpace accepts.
 */
#include "boot/text_scan.h"

namespace TextScan {

// A line feed is not white space here, so TrimSpace and Words keep one inside their results.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        // With no separator left the rest is the last piece, so empty text still gives one empty
        // piece.
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsSpace(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace TextScan
