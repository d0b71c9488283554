#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/gfx/color.h"
#include "engine/io/json_document.h"

// The fields of an authored JSON file, read with every problem thrown as a ContentError that
// names the file and where in it the problem is:
//   content/themes.json: theme 2 "Candy": board: "rim" is #ff, not a colour (#rrggbb or #rrggbbaa)
// `where` names the place (empty for the document itself); the readers add the field.
class JsonFields {
public:
    explicit JsonFields(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    // The document; text that is not JSON is reported at the line where the parser stopped.
    // The text must outlive the document.
    JsonDocument Parse(std::string_view text) const;
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const;

    JsonValue Object(JsonValue parent, const char* key, const std::string& where) const;
    JsonValue Array(JsonValue parent, const char* key, const std::string& where) const;
    // A number a float holds; `fallback` when the field is left out.
    float Number(JsonValue object, const char* key, float fallback, const std::string& where) const;
    float Required(JsonValue object, const char* key, const std::string& where) const;
    // "#rrggbb" or "#rrggbbaa"; `fallback` when left out.
    Color ColorOf(JsonValue object, const char* key, Color fallback,
                  const std::string& where) const;
    Color RequiredColor(JsonValue object, const char* key, const std::string& where) const;
    // A string that is not empty.
    std::string Text(JsonValue object, const char* key, const std::string& where) const;

    static std::string Quoted(std::string_view s);
    // A JSON number a float holds, finite; nullopt for anything else (1e300 would not survive the
    // cast).
    static std::optional<float> AsFloat(JsonValue v);
    // The value as the messages show it: compact, an object's keys in order, once each.
    static std::string Dump(JsonValue v);

private:
    std::string file_;
};
