/*
 * Holds a JSON parser to the results of nlohmann's: accepted text must dump to the same compact
 * form, and rejected text must fail on the same line. The tables of good and bad text run through
 * both JsonDocument::Parse and ReadByReference, so the expectations written by hand are checked
 * against a second reader too. Numbers are compared with strtod, and the last test goes through
 * JsonFields to check the messages that name a file.
 */
#include "engine/io/json_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/content_error.h"
#include "engine/io/json_fields.h"
#include "tests/support/bits.h"

namespace {
using nlohmann::json;

// What nlohmann's reader, which read these files before, makes of the text: its compact dump, or
// the line it names for an error (0 for a number too large).
struct Reference {
    std::string dump;
    // Stays -1 for accepted text, which neither a real line nor the 0 of a large number can equal.
    int errorLine = -1;
};

// The order of the handlers matters, as parse_error derives from json::exception. A number out of
// range is not a parse_error and falls to the second handler, which has no position to give.
Reference ReadByReference(const std::string& text) {
    try {
        return {json::parse(text).dump()};
    } catch (const json::parse_error& e) {
        const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(e.byte, text.size()));
        return {"", 1 + static_cast<int>(std::count(text.begin(), end, '\n'))};
    } catch (const json::exception&) {
        return {"", 0};
    }
}

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}
}  // namespace

TEST(JsonDocumentTest, ReadsWhatTheDomReadsValueForValue) {
    struct Case {
        std::string text;
        const char* dump;
    };
    // Keys dump in sorted order, as nlohmann keeps objects in a sorted map. An integer past 64
    // bits turns into a double: 18446744073709551615 stays whole, and one more dumps as
    // 1.8446744073709552e+19. The text with a null inside is built with an explicit length, since
    // a plain literal would end there; both readers stop at the null.
    const Case cases[] = {
        {R"({"b": 1, "a": [true, false, null], "c": {}})",
         R"({"a":[true,false,null],"b":1,"c":{}})"},
        {"\xEF\xBB\xBF \t\r\n[ ]\n", "[]"},
        {std::string("[1]\n\0 garbage", 14), "[1]"},
        {R"({"k": 1, "j": 0, "k": [2]})", R"({"j":0,"k":[2]})"},  // the last of a repeated key
        {R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
        {R"("\u00e9\u20AC\ud83d\ude00 é😀")", "\"é€😀 é😀\""},
        {R"(["\u0000", "a\u0041b", "\u007f"])", "[\"\\u0000\",\"aAb\",\"\x7f\"]"},
        {"[-0, -0.0, 0.5, 1e2, 1E+2, 25e-1, 1.5e-3, 0.1]",
         "[0,-0.0,0.5,100.0,100.0,2.5,0.0015,0.1]"},
        {"[18446744073709551615, -9223372036854775808, 18446744073709551616]",
         "[18446744073709551615,-9223372036854775808,1.8446744073709552e+19]"},
        {"[123456789012345678901234567890, 1e-400, 4.9e-324, 1.7976931348623157e308]",
         "[1.2345678901234568e+29,0.0,5e-324,1.7976931348623157e+308]"},
        {Nested(JsonDocument::kMaxDepth), nullptr},
    };
    for (const Case& c : cases) {
        const std::string ours = JsonFields::Dump(JsonDocument::Parse(c.text).Root());
        EXPECT_EQ(ours, ReadByReference(c.text).dump) << c.text;
        // A null dump leaves the reference as the only check.
        if (c.dump != nullptr) {
            EXPECT_EQ(ours, c.dump) << c.text;
        }
    }
}

// The fast path for plain decimals must give the very double strtod gives.
TEST(JsonDocumentTest, NumbersAreTheNearestDouble) {
    // Several of these sit on the edges of exact arithmetic. 1e22 is the largest power of ten a
    // double holds exactly, and 1e23 is not exact. 9007199254740992 is 2^53, and the integer after
    // it has no double of its own and must round.
    const char* numbers[] = {"0.1",
                             "0.3",
                             "1e22",
                             "1e23",
                             "9007199254740992",
                             "9007199254740993",
                             "123.456e-5",
                             "2.2250738585072014e-308",
                             "-7.0e-10",
                             "0.000001",
                             "3.14159265358979323846",
                             "1234567890123456789",
                             "0e999999",
                             "-1.5e22",
                             "1e-22",
                             "123e-24"};
    for (const char* n : numbers) {
        const JsonDocument doc = JsonDocument::Parse(std::string_view(n));
        // There is no tolerance: a result one unit off in the last place fails.
        EXPECT_EQ(BitsOf(doc.Root().AsNumber()), BitsOf(std::strtod(n, nullptr))) << n;
    }
}

TEST(JsonDocumentTest, StringsAndKeysAreReadAsWritten) {
    const std::string text =
        R"({"pl\u0061in": "text", "k": "a\"b", "k": "last", "list": [3, "x"]})";
    const JsonDocument doc = JsonDocument::Parse(text);
    const JsonValue root = doc.Root();
    // The size counts members as written, both "k" entries included, while Members below gives
    // each key once, in sorted order. Find takes the last of a repeated key.
    EXPECT_EQ(root.size(), 4u);
    // Keys are matched after their escapes are decoded.
    EXPECT_EQ(root.Find("plain")->AsString(), "text");
    EXPECT_EQ(root.Find("k")->AsString(), "last");
    EXPECT_FALSE(root.Find("missing").has_value());
    EXPECT_FALSE(root.Find("list")->Find("x").has_value()) << "a list has no members";
    const JsonValue list = *root.Find("list");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].IsInteger());
    EXPECT_EQ(list[0].AsNumber(), 3);
    EXPECT_EQ(list[1].AsString(), "x");
    std::string keys;
    for (const JsonMember& m : root.Members()) keys += std::string(m.key) + " ";
    EXPECT_EQ(keys, "k list plain ");
}

TEST(JsonDocumentTest, RejectsWhatTheDomRejectsAtTheSameLine) {
    using Kind = JsonParseError::Kind;
    struct Case {
        std::string text;
        Kind kind;
        int line, column;
    };
    // The column counts bytes up to the last one read, not characters. It is 0 when that byte was
    // a line break, which already counts as the next line, or when the text is empty. In "[01]"
    // the 0 is a whole number and the 1 after it is the stray, hence column 3. A number too large
    // is placed at its last digit, and nesting too deep at the bracket that goes over the limit.
    const Case cases[] = {
        {R"({"a": 1,})", Kind::Syntax, 1, 9},  // a trailing comma
        {"[1,\n2,\n]", Kind::Syntax, 3, 1},    // and in a list
        {"[01]", Kind::Syntax, 1, 3},          // a leading zero
        {"[-01]", Kind::Syntax, 1, 4},
        {"[1.]", Kind::Syntax, 1, 4},
        {"[.5]", Kind::Syntax, 1, 2},
        {"[+1]", Kind::Syntax, 1, 2},
        {"[1e]", Kind::Syntax, 1, 4},
        {"-", Kind::Syntax, 1, 1},
        {"[1 2]", Kind::Syntax, 1, 4},
        {"[1]]", Kind::Syntax, 1, 4},
        {"{} x", Kind::Syntax, 1, 4},
        {"{1: 2}", Kind::Syntax, 1, 2},
        {R"({"a" 1})", Kind::Syntax, 1, 6},
        {"[tru]", Kind::Syntax, 1, 5},
        {"nul", Kind::Syntax, 1, 3},
        {"", Kind::Syntax, 1, 0},
        {" \n ", Kind::Syntax, 2, 1},
        {"\xEF\xBB", Kind::Syntax, 1, 2},
        // A token out of place is named where it ends, or where it goes wrong itself.
        {"{\"x\": 0-\n}", Kind::Syntax, 2, 0},
        {"[1 \"ab\ncd\"]", Kind::Syntax, 2, 0},
        {"[1 \"abcd\"]", Kind::Syntax, 1, 9},
        {"[1 1e999]", Kind::Syntax, 1, 8},
        {R"({"a": "b)", Kind::Syntax, 1, 8},  // cut short
        {"{\n  \"a\": [1,\n", Kind::Syntax, 3, 0},
        {"\"a\tb\"", Kind::Syntax, 1, 3},        // a control character
        {"[\n\"ab\ncd\"]", Kind::Syntax, 3, 0},  // a line break in a string
        {R"("\x")", Kind::Syntax, 1, 3},
        {R"("\u12G4")", Kind::Syntax, 1, 6},
        {R"("\ud83d")", Kind::Syntax, 1, 8},  // half a pair
        {R"("\ud83d\u0041")", Kind::Syntax, 1, 13},
        {R"("\ude00")", Kind::Syntax, 1, 7},
        {"\"\xC0\x80\"", Kind::Syntax, 1, 2},          // an overlong form
        {"\"\xED\xA0\x80\"", Kind::Syntax, 1, 3},      // a surrogate
        {"\"\xF4\x90\x80\x80\"", Kind::Syntax, 1, 3},  // above U+10FFFF
        {"\"\xE2\x82\"", Kind::Syntax, 1, 4},          // a sequence cut short
        {"\"\xFF\"", Kind::Syntax, 1, 2},
        {"[1e999]", Kind::NumberTooLarge, 1, 6},
        {"-" + std::string(400, '9'), Kind::NumberTooLarge, 1, 401},
        {Nested(JsonDocument::kMaxDepth + 1), Kind::TooDeep, 1, JsonDocument::kMaxDepth + 1},
        {std::string(100000, '['), Kind::TooDeep, 1, JsonDocument::kMaxDepth + 1},
    };
    for (const Case& c : cases) {
        try {
            JsonDocument::Parse(c.text);
            // Reached only when Parse did not throw; the failure is recorded and the other cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JsonParseError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text;
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.column(), c.column) << c.text;
            // nlohmann sets no limit on nesting, so it has no matching error to compare for these
            // cases.
            if (c.kind != Kind::TooDeep) {
                const int referenceLine = c.kind == Kind::Syntax ? c.line : 0;
                EXPECT_EQ(ReadByReference(c.text).errorLine, referenceLine) << c.text;
            }
        }
    }
}

TEST(JsonDocumentTest, ContentErrorsNameTheFileAndTheLine) {
    const JsonFields fields("pip.json");
    // The depth is spelt out in the message, so changing the limit means changing this text too.
    // The number too large is reported without a line, unlike the other two.
    const std::pair<std::string, const char*> cases[] = {
        {"{\n\"a\": [1,]}", "pip.json:2: not valid JSON"},
        {"[1e400]", "pip.json: holds a number too large to read"},
        {"\n" + std::string(200, '['), "pip.json:2: nests lists and objects more than 128 deep"},
    };
    for (const auto& [text, message] : cases) {
        try {
            fields.Parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}
