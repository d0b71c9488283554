#include "engine/io/json_document.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/io/decimal.h"
#include "engine/io/utf8.h"

namespace {
// The bytes a string's fast scan passes over: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlainInString = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

JsonParseError::JsonParseError(Kind kind, int line, int column)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) +
                         ": " +
                         (kind == Kind::Syntax           ? "not valid JSON"
                          : kind == Kind::NumberTooLarge ? "a number too large to read"
                                                         : "nested too deep")),
      kind_(kind),
      line_(line),
      column_(column) {}

std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
    if (!IsObject()) return std::nullopt;
    for (std::size_t i = node_->size; i-- > 0;) {
        if (Key(i).AsString() == key) return Value(i);
    }
    return std::nullopt;
}

std::vector<JsonMember> JsonValue::Members() const {
    std::vector<JsonMember> members;
    if (!IsObject()) return members;
    for (std::size_t i = 0; i < node_->size; ++i) members.push_back({Key(i).AsString(), Value(i)});
    std::stable_sort(members.begin(), members.end(),
                     [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; });
    // Of each run of one key, the last written stays.
    std::vector<JsonMember> unique;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i + 1 == members.size() || members[i + 1].key != members[i].key) {
            unique.push_back(members[i]);
        }
    }
    return unique;
}

// Recursive descent over the text. Each value is built on `pending_` while its list or object is
// open; a closing bracket moves its children to the document's nodes in one block.
class JsonParser {
public:
    using Node = JsonValue::Node;
    using Type = JsonValue::Type;

    JsonParser(std::string_view text, JsonDocument& doc)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), doc_(doc) {}

    void Document() {
        if (p_ != end_ && *p_ == '\xEF') Word("\xEF\xBB\xBF");  // a byte order mark
        Value(0);
        SkipWhitespace();
        // nlohmann's reader, which read the game's files before, takes a NUL byte between tokens
        // for the end of the text: a file it accepted is not refused now.
        if (p_ != end_ && *p_ != '\0') Unexpected();
        doc_.nodes_.push_back(pending_.back());
    }

private:
    [[noreturn]] void Fail(const char* at,
                           JsonParseError::Kind kind = JsonParseError::Kind::Syntax) {
        const char* past = std::min(at + 1, end_);
        const auto lineStart =
            std::find(std::make_reverse_iterator(past), std::make_reverse_iterator(begin_), '\n')
                .base();
        throw JsonParseError(kind, 1 + static_cast<int>(std::count(begin_, past, '\n')),
                             static_cast<int>(past - lineStart));
    }

    void SkipWhitespace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // A token out of place. The place named is where nlohmann's reader names it, which reads the
    // whole token first: its last character, or where the token itself goes wrong.
    [[noreturn]] void Unexpected() {
        if (p_ == end_) Fail(p_);
        switch (*p_) {
            case '"':
                String();
                break;
            case 't':
                Word("true");
                break;
            case 'f':
                Word("false");
                break;
            case 'n':
                Word("null");
                break;
            default:
                if (*p_ == '-' || IsDigit(*p_)) {
                    Number(false);
                } else {
                    ++p_;
                }
        }
        Fail(p_ - 1);
    }

    // The next character must be `c`.
    void Expect(char c) {
        SkipWhitespace();
        if (p_ == end_ || *p_ != c) Unexpected();
        ++p_;
    }

    // The characters of `word`, or an error at the first that differs.
    void Word(std::string_view word) {
        for (char c : word) {
            if (p_ == end_ || *p_ != c) Fail(p_);
            ++p_;
        }
    }

    void Value(int depth) {
        SkipWhitespace();
        if (p_ == end_) Fail(p_);
        switch (*p_) {
            case '{':
                return Container(depth + 1, '}');
            case '[':
                return Container(depth + 1, ']');
            case '"':
                return pending_.push_back(String());
            case 't':
                return Literal("true", Type::Boolean, true);
            case 'f':
                return Literal("false", Type::Boolean, false);
            case 'n':
                return Literal("null", Type::Null, false);
            default:
                if (*p_ == '-' || IsDigit(*p_)) return pending_.push_back(Number(true));
                Fail(p_);
        }
    }

    // A list (close ']') or an object (close '}': its children are key, value pairs).
    void Container(int depth, char close) {
        if (depth > JsonDocument::kMaxDepth) Fail(p_, JsonParseError::Kind::TooDeep);
        const bool object = close == '}';
        ++p_;
        const size_t mark = pending_.size();
        SkipWhitespace();
        if (p_ != end_ && *p_ == close) {
            ++p_;
        } else {
            for (;;) {
                if (object) {
                    SkipWhitespace();
                    if (p_ == end_ || *p_ != '"') Unexpected();
                    pending_.push_back(String());
                    Expect(':');
                }
                Value(depth);
                SkipWhitespace();
                if (p_ != end_ && *p_ == close) break;
                if (p_ == end_ || *p_ != ',') Unexpected();
                ++p_;
            }
            ++p_;
        }
        Node node;
        node.type = object ? Type::Object : Type::Array;
        node.first = doc_.nodes_.size();
        node.size = static_cast<uint32_t>((pending_.size() - mark) / (object ? 2 : 1));
        doc_.nodes_.insert(doc_.nodes_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(mark),
                           pending_.end());
        pending_.resize(mark);
        pending_.push_back(node);
    }

    void Literal(std::string_view word, Type type, bool value) {
        Word(word);
        Node node;
        node.type = type;
        node.flag = value;
        pending_.push_back(node);
    }

    Node String() {
        const char* start = ++p_;
        std::string* decoded = nullptr;
        const char* copied = start;  // what lies before is in `decoded` already
        for (;;) {
            while (p_ != end_ && kPlainInString[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ == end_) Fail(p_);
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c == '\\') {
                if (decoded == nullptr) decoded = &doc_.decoded_.emplace_back();
                decoded->append(copied, p_);
                Escape(*decoded);
                copied = p_;
            } else if (c >= 0x80) {
                const Utf8Character character =
                    FirstUtf8Character({p_, static_cast<std::size_t>(end_ - p_)});
                if (!character.wellFormed) Fail(p_ + character.length);
                p_ += character.length;
            } else {
                Fail(p_);  // a control character, a line break among them
            }
        }
        Node node;
        node.type = Type::String;
        if (decoded == nullptr) {
            node.text = start;
            node.size = static_cast<uint32_t>(p_ - start);
        } else {
            decoded->append(copied, p_);
            node.text = decoded->data();
            node.size = static_cast<uint32_t>(decoded->size());
        }
        ++p_;
        return node;
    }

    void Escape(std::string& out) {
        ++p_;
        if (p_ == end_) Fail(p_);
        switch (*p_) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                return AppendUtf8(out, CodePoint());
            default:
                Fail(p_);
        }
        ++p_;
    }

    // The character of a \u escape, p_ at the u; a surrogate pair is one character.
    uint32_t CodePoint() {
        uint32_t cp = FourHexDigits();
        if (cp >= 0xDC00 && cp <= 0xDFFF) Fail(p_ - 1);  // the second half of a pair alone
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            Word("\\u");
            --p_;
            const uint32_t low = FourHexDigits();
            if (low < 0xDC00 || low > 0xDFFF) Fail(p_ - 1);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        return cp;
    }

    // The four digits after the u at p_; p_ ends past them.
    uint32_t FourHexDigits() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            ++p_;
            if (p_ == end_) Fail(p_);
            const int digit = HexDigit(*p_);
            if (digit < 0) Fail(p_);
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        ++p_;
        return value;
    }

    // A number, `value` false for one out of place, whose range does not matter.
    Node Number(bool value) {
        const char* start = p_;
        DecimalDigits d;
        d.negative = *p_ == '-';
        if (d.negative) ++p_;
        if (p_ == end_) Fail(p_);
        if (*p_ == '0') {
            ++p_;
        } else if (IsDigit(*p_)) {
            while (p_ != end_ && IsDigit(*p_)) d.AddDigit(*p_++);
        } else {
            Fail(p_);
        }
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) Fail(p_);
            while (p_ != end_ && IsDigit(*p_)) {
                d.AddDigit(*p_++);
                --d.exponent;
            }
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            bool below = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) below = *p_++ == '-';
            if (p_ == end_ || !IsDigit(*p_)) Fail(p_);
            int written = 0;
            while (p_ != end_ && IsDigit(*p_)) {
                // Past this the value is 0 or infinite whatever the digits: strtod decides.
                if (written < 100000) written = written * 10 + (*p_ - '0');
                ++p_;
            }
            d.exponent += below ? -written : written;
        }

        Node node;
        node.type = Type::Number;
        node.flag = integer;
        node.text = start;
        node.size = static_cast<uint32_t>(p_ - start);
        // An integer is a whole number: -0 is 0 (a fraction keeps the sign: -0.0).
        if (integer && d.mantissa == 0) d.negative = false;
        node.number = DecimalValue(std::string_view(start, node.size), d);
        if (value && !std::isfinite(node.number)) {
            Fail(p_ - 1, JsonParseError::Kind::NumberTooLarge);
        }
        return node;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    JsonDocument& doc_;
    std::vector<Node> pending_;
};

JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonDocument doc;
    // About one value in every dozen bytes of the game's files.
    doc.nodes_.reserve(text.size() / 12 + 1);
    JsonParser(text, doc).Document();
    return doc;
}
