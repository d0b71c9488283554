#include "engine/io/json_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/io/content_error.h"

JsonFields::json JsonFields::Parse(std::string_view text) const {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(e.byte, text.size()));
        throw ContentError(file_, 1 + static_cast<int>(std::count(text.begin(), end, '\n')),
                           "not valid JSON");
    } catch (const json::exception&) {
        // The parser's other complaint: a number too large for any type it has.
        throw ContentError(file_, 0, "holds a number too large to read");
    }
}

void JsonFields::Fail(const std::string& where, const std::string& problem) const {
    throw ContentError(file_, 0, where.empty() ? problem : where + ": " + problem);
}

std::string JsonFields::Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::optional<float> JsonFields::AsFloat(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

const JsonFields::json& JsonFields::Object(const json& parent, const char* key,
                                           const std::string& where) const {
    auto it = parent.find(key);
    if (it == parent.end()) Fail(where, "needs " + Quoted(key));
    if (!it->is_object()) Fail(where, Quoted(key) + " is not an object");
    return *it;
}

const JsonFields::json& JsonFields::Array(const json& parent, const char* key,
                                          const std::string& where) const {
    auto it = parent.find(key);
    if (it == parent.end()) Fail(where, "needs " + Quoted(key));
    if (!it->is_array()) Fail(where, Quoted(key) + " is not a list");
    return *it;
}

float JsonFields::Number(const json& object, const char* key, float fallback,
                         const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(where, Quoted(key) + " is " + it->dump() + ", not a number");
    const auto v = AsFloat(*it);
    if (!v) Fail(where, Quoted(key) + " is out of range");
    return *v;
}

float JsonFields::Required(const json& object, const char* key, const std::string& where) const {
    if (!object.contains(key)) Fail(where, "needs " + Quoted(key));
    return Number(object, key, 0, where);
}

Color JsonFields::ColorOf(const json& object, const char* key, Color fallback,
                          const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    const bool digits = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char c) {
                            return std::isxdigit(static_cast<unsigned char>(c));
                        });
    if (!it->is_string() || text[0] != '#' || !digits || (text.size() != 7 && text.size() != 9)) {
        Fail(where, Quoted(key) + " is " + text + ", not a colour (#rrggbb or #rrggbbaa)");
    }
    const auto value = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    if (text.size() == 7) return Color::Hex(value);
    return Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.f);
}

Color JsonFields::RequiredColor(const json& object, const char* key,
                                const std::string& where) const {
    if (!object.contains(key)) Fail(where, "needs " + Quoted(key));
    return ColorOf(object, key, Color{}, where);
}

std::string JsonFields::Text(const json& object, const char* key, const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(where, "needs " + Quoted(key));
    if (!it->is_string() || it->get<std::string>().empty()) {
        Fail(where, Quoted(key) + " is not a name");
    }
    return it->get<std::string>();
}
