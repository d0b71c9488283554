// The remote values reader (the server's file and the values kept in the store): what it accepts
// reads back the same once kept, as the next launch reads it.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "services/local_remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto values = LocalRemoteConfig::ParseValues(text, problem);
    FUZZ_CHECK(values.has_value() == problem.empty());
    if (!values) return 0;
    // As ActivateAsync keeps them.
    const std::string kept =
        nlohmann::json(*values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string again;
    const auto reread = LocalRemoteConfig::ParseValues(kept, again);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(*reread == *values);
    return 0;
}
