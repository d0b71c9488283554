// The skeletons' and themes' JSON reader against nlohmann's, which read those files before it: the
// same documents accepted with the same values, the same ones rejected at the same line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/io/json_document.h"
#include "engine/io/json_fields.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const JsonDocument doc = JsonDocument::Parse(text);
        FUZZ_CHECK(JsonFields::Dump(doc.Root()) == nlohmann::json::parse(text).dump());
    } catch (const JsonParseError& e) {
        // nlohmann reads any depth; the bound is ours alone.
        if (e.kind() == JsonParseError::Kind::TooDeep) return 0;
        try {
            (void)nlohmann::json::parse(text);
            FUZZ_CHECK(!"nlohmann accepts what ours rejects");
        } catch (const nlohmann::json::parse_error& reference) {
            FUZZ_CHECK(e.kind() == JsonParseError::Kind::Syntax);
            const auto end =
                text.begin() + static_cast<std::ptrdiff_t>(std::min(reference.byte, size));
            FUZZ_CHECK(e.line() == 1 + std::count(text.begin(), end, '\n'));
        } catch (const nlohmann::json::exception&) {
            FUZZ_CHECK(e.kind() == JsonParseError::Kind::NumberTooLarge);
        }
    }
    return 0;
}
