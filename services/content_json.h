#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The JSON document of an authored content file; a ContentError naming `file` and the line of
// the fault when it is not valid JSON.
nlohmann::json ParseContentJson(std::string_view text, const std::string& file);
