/*
 * Reads typed fields out of a parsed document and turns what it finds wrong into a ContentError
 * naming the file. Parse translates the parser's exceptions; the field readers look a key up,
 * check the value's type and report through Fail. Fail throws and never returns, so the code after
 * a failed check may dereference the optional without testing it again. Dump builds a DOM only to
 * spell a value in a message; reading a good file never needs it.
 */
#include "engine/io/json_fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/content_error.h"

namespace {
using nlohmann::json;

// A number as a map-based DOM holds it: an integer that fits 64 bits stays one.
json NumberAsDom(JsonValue v) {
    // The sign picks the type: "-5" is read as int64_t, while "18446744073709551615" fits only
    // uint64_t. One more than that is out of range for from_chars, so the number falls through to
    // its double.
    const std::string_view text = v.AsString();
    if (v.IsInteger()) {
        const char* end = text.data() + text.size();
        auto whole = [end](std::from_chars_result r) {
            return r.ec == std::errc() && r.ptr == end;
        };
        if (text.starts_with('-')) {
            int64_t i = 0;
            if (whole(std::from_chars(text.data(), end, i))) return i;
        } else {
            uint64_t u = 0;
            if (whole(std::from_chars(text.data(), end, u))) return u;
        }
    }
    return v.AsNumber();
}

// The messages have always shown a value as nlohmann's compact form spells it; the DOM is built
// only on the way to a message.
json AsDom(JsonValue v) {
    switch (v.type()) {
        case JsonValue::Type::Null:
            return nullptr;
        case JsonValue::Type::Boolean:
            return v.AsBool();
        case JsonValue::Type::Number:
            return NumberAsDom(v);
        case JsonValue::Type::String:
            return std::string(v.AsString());
        case JsonValue::Type::Array: {
            json list = json::array();
            for (size_t i = 0; i < v.size(); ++i) list.push_back(AsDom(v[i]));
            return list;
        }
        case JsonValue::Type::Object: {
            json object = json::object();
            // Members gives a repeated key once with its last value, so {"a":1,"a":2} is shown as
            // {"a":2}.
            for (const JsonMember& m : v.Members()) object[std::string(m.key)] = AsDom(m.value);
            return object;
        }
    }
    return nullptr;
}
}  // namespace

JsonDocument JsonFields::Parse(std::string_view text) const {
    try {
        return JsonDocument::Parse(text);
    } catch (const JsonParseError& e) {
        switch (e.kind()) {
            case JsonParseError::Kind::Syntax:
                throw ContentError(file_, e.line(), "not valid JSON");
            case JsonParseError::Kind::NumberTooLarge:
                throw ContentError(file_, 0, "holds a number too large to read");
            case JsonParseError::Kind::TooDeep:
                throw ContentError(file_, e.line(),
                                   "nests lists and objects more than " +
                                       std::to_string(JsonDocument::kMaxDepth) + " deep");
        }
        // Each kind above throws its own error; this keeps the function from running off its end
        // without a document.
        throw;
    }
}

void JsonFields::Fail(const std::string& where, const std::string& problem) const {
    // A JsonValue carries no line of the text, so the line is 0 and `where` has to tell the place.
    throw ContentError(file_, 0, where.empty() ? problem : where + ": " + problem);
}

std::string JsonFields::Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::optional<float> JsonFields::AsFloat(JsonValue v) {
    if (!v.IsNumber()) return std::nullopt;
    const double d = v.AsNumber();
    // Compared as a double, before the cast: converting a value beyond float's range is undefined.
    // 1e39 gives nullopt, while 1e-50 passes and becomes 0.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::string JsonFields::Dump(JsonValue v) {
    return AsDom(v).dump();
}

JsonValue JsonFields::Object(JsonValue parent, const char* key, const std::string& where) const {
    // Find also gives nothing when the parent is not an object, so that case is reported as a
    // missing key.
    const auto v = parent.Find(key);
    if (!v) Fail(where, "needs " + Quoted(key));
    if (!v->IsObject()) Fail(where, Quoted(key) + " is not an object");
    return *v;
}

JsonValue JsonFields::Array(JsonValue parent, const char* key, const std::string& where) const {
    const auto v = parent.Find(key);
    if (!v) Fail(where, "needs " + Quoted(key));
    if (!v->IsArray()) Fail(where, Quoted(key) + " is not a list");
    return *v;
}

float JsonFields::Number(JsonValue object, const char* key, float fallback,
                         const std::string& where) const {
    const auto v = object.Find(key);
    if (!v) return fallback;
    // A wrong type and a number too big for a float get different messages: the text "3" is shown
    // as not a number, 1e39 as out of range.
    if (!v->IsNumber()) Fail(where, Quoted(key) + " is " + Dump(*v) + ", not a number");
    const auto f = AsFloat(*v);
    if (!f) Fail(where, Quoted(key) + " is out of range");
    return *f;
}

float JsonFields::Required(JsonValue object, const char* key, const std::string& where) const {
    // Checked first, so that the fallback of 0 below can never stand in for a missing field.
    if (!object.Contains(key)) Fail(where, "needs " + Quoted(key));
    return Number(object, key, 0, where);
}

Color JsonFields::ColorOf(JsonValue object, const char* key, Color fallback,
                          const std::string& where) const {
    const auto v = object.Find(key);
    if (!v) return fallback;
    // A value that is not a string is spelled out for the message only; the check below still
    // refuses it.
    const std::string text = v->IsString() ? std::string(v->AsString()) : Dump(*v);
    // The size test comes first, so an empty string never forms begin() + 1, and a lone "#" has no
    // digits.
    const bool digits = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char c) {
                            return std::isxdigit(static_cast<unsigned char>(c));
                        });
    if (!v->IsString() || text[0] != '#' || !digits || (text.size() != 7 && text.size() != 9)) {
        Fail(where, Quoted(key) + " is " + text + ", not a colour (#rrggbb or #rrggbbaa)");
    }
    // At most eight hex digits are left here, so the value fits 32 bits and stoul cannot throw.
    // "#ff800080" gives 0xff800080: the colour is 0xff8000 and the alpha 0x80 / 255, about 0.5.
    const auto value = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    if (text.size() == 7) return Color::Hex(value);
    return Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.f);
}

Color JsonFields::RequiredColor(JsonValue object, const char* key, const std::string& where) const {
    if (!object.Contains(key)) Fail(where, "needs " + Quoted(key));
    return ColorOf(object, key, Color{}, where);
}

std::string JsonFields::Text(JsonValue object, const char* key, const std::string& where) const {
    const auto v = object.Find(key);
    if (!v) Fail(where, "needs " + Quoted(key));
    if (!v->IsString() || v->AsString().empty()) Fail(where, Quoted(key) + " is not a name");
    // A copy, so the name may outlive the document and its text.
    return std::string(v->AsString());
}
