/*
 * Builds a store page address, escaping the identifier byte by byte.
 */
#include "services/store_page.h"

#include <cstdio>

namespace store_page {
namespace {
bool Plain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}
}  // namespace

std::string Url(std::string_view id) {
    std::string url = std::string(kStoreAddress) + "/store/apps/details?id=";
    for (const char c : id) {
        if (Plain(c)) {
            url += c;
            continue;
        }
        char escaped[4];
        // The cast stops a negative char from widening to a large unsigned value; '&' becomes %26,
        // three characters plus the terminator.
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
        url += escaped;
    }
    return url;
}
}  // namespace store_page
