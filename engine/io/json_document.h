#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

// One value of a JsonDocument: a small handle, cheap to copy, valid while its document lives.
class JsonValue {
public:
    enum class Type : uint8_t { Null, Boolean, Number, String, Array, Object };

    Type type() const { return node_->type; }
    bool IsNull() const { return type() == Type::Null; }
    bool IsBool() const { return type() == Type::Boolean; }
    bool IsNumber() const { return type() == Type::Number; }
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }

    bool AsBool() const { return node_->flag; }
    double AsNumber() const { return node_->number; }
    // A number written without a fraction or an exponent (JSON has one kind of number; the
    // messages that show a value keep "1" and "1.0" apart).
    bool IsInteger() const { return IsNumber() && node_->flag; }
    // A string's characters, escapes decoded; a number's text as written.
    std::string_view AsString() const { return {node_->text, node_->size}; }

    // The elements of a list, the members of an object (a repeated key counts each time it is
    // written); 0 for anything else.
    std::size_t size() const { return IsArray() || IsObject() ? node_->size : 0; }
    // The i-th element of a list, i below size().
    JsonValue operator[](std::size_t i) const { return {nodes_ + node_->first + i, nodes_}; }

    // The value of an object's member; the last one when a key is written twice, as a map-based
    // reader keeps it. Nothing for a missing key or a value that is not an object.
    std::optional<JsonValue> Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key).has_value(); }

    // An object's members, each key once with its last value, in the byte order of the keys.
    std::vector<JsonMember> Members() const;

private:
    friend class JsonDocument;
    friend class JsonParser;

    struct Node {
        const char* text = nullptr;  // a string's or a number's characters
        double number = 0;
        std::size_t first = 0;  // a list's first element or an object's first key, in the nodes
        uint32_t size = 0;      // the characters of `text`, or a list's elements or members
        Type type = Type::Null;
        bool flag = false;  // a boolean's value; a number written as an integer
    };

    JsonValue(const Node* node, const Node* nodes) : node_(node), nodes_(nodes) {}
    // An object's i-th key and value, in the order written.
    JsonValue Key(std::size_t i) const { return (*this)[2 * i]; }
    JsonValue Value(std::size_t i) const { return (*this)[2 * i + 1]; }

    const Node* node_;
    const Node* nodes_;
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

// Text that is not a JSON document. The position is just past the character where reading
// stopped (the end, for text cut short), as an editor counts lines and columns from 1; a line
// break that stopped it counts to the next line, at column 0.
class JsonParseError : public std::runtime_error {
public:
    enum class Kind {
        Syntax,          // not JSON
        NumberTooLarge,  // a number beyond any double
        TooDeep,         // lists and objects nested deeper than JsonDocument::kMaxDepth
    };
    JsonParseError(Kind kind, int line, int column);

    Kind kind() const { return kind_; }
    int line() const { return line_; }
    int column() const { return column_; }

private:
    Kind kind_;
    int line_;
    int column_;
};

// A JSON text (RFC 8259; a leading UTF-8 byte order mark allowed, and a NUL byte after the value
// ends the text) read in one pass into one block
// of values: lists and objects are ranges of it, strings and keys views of the text unless they
// hold an escape. It reads the game's authored files several times faster than a general DOM;
// it accepts and rejects what nlohmann's parser does, but for nesting deeper than kMaxDepth.
// The text must outlive the document and its values.
class JsonDocument {
public:
    // Far beyond any authored file; it bounds the reader's recursion on malformed input.
    static constexpr int kMaxDepth = 128;

    // Throws JsonParseError.
    static JsonDocument Parse(std::string_view text);
    // A temporary's text would be gone before the document is used.
    static JsonDocument Parse(std::string&&) = delete;

    JsonValue Root() const { return {&nodes_.back(), nodes_.data()}; }

private:
    friend class JsonParser;
    JsonDocument() = default;

    std::vector<JsonValue::Node> nodes_;  // the root last
    std::deque<std::string> decoded_;     // the strings that held escapes; a deque never moves them
};
