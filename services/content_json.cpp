/*
 * Parses authored JSON text and turns the JSON library's exceptions into ContentError, so a caller
 * has one error type to handle.
 */
#include "services/content_json.h"

#include <algorithm>

#include "engine/io/content_error.h"

nlohmann::json ParseContentJson(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the offending character itself, which may be the line's end.
        const size_t before = e.byte > 0 ? e.byte - 1 : 0;
        const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(before, text.size()));
        throw ContentError(file, 1 + static_cast<int>(std::count(text.begin(), end, '\n')),
                           "not valid JSON");
    } catch (const nlohmann::json::exception&) {
        throw ContentError(file, 0, "holds a number too large to read");
    }
}
