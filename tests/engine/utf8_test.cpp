#include "engine/io/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const std::string r = "\xEF\xBF\xBD";  // U+FFFD

// The bytes are the whole text, so a character cut short is cut at the text's end, where no
// reader may look past it.
TEST(Utf8Test, EachFormIsTakenOrRefusedWhereItGoesWrong) {
    struct Case {
        std::string bytes;
        bool wellFormed;
        std::size_t length;    // the character's bytes, or those before the fault
        std::string replaced;  // ValidUtf8 of the bytes
    };
    const Case cases[] = {
        {"A", true, 1, "A"},
        {"\x7F", true, 1, "\x7F"},
        {"\xC2\x80", true, 2, "\xC2\x80"},                  // U+0080, the least of two bytes
        {"\xDF\xBF", true, 2, "\xDF\xBF"},                  // U+07FF
        {"\xE0\xA0\x80", true, 3, "\xE0\xA0\x80"},          // U+0800
        {"\xED\x9F\xBF", true, 3, "\xED\x9F\xBF"},          // U+D7FF, just below the surrogates
        {"\xEE\x80\x80", true, 3, "\xEE\x80\x80"},          // U+E000, just above them
        {"\xEF\xBF\xBF", true, 3, "\xEF\xBF\xBF"},          // U+FFFF
        {"\xF0\x90\x80\x80", true, 4, "\xF0\x90\x80\x80"},  // U+10000
        {"\xF4\x8F\xBF\xBF", true, 4, "\xF4\x8F\xBF\xBF"},  // U+10FFFF, the last there is
        {"\xC3\xA9x", true, 2, "\xC3\xA9x"},                // what follows is not its own
        // Overlong forms.
        {"\xC0\x80", false, 0, r + r},
        {"\xC1\xBF", false, 0, r + r},
        {"\xE0\x80\x80", false, 1, r + r + r},
        {"\xE0\x9F\xBF", false, 1, r + r + r},
        {"\xF0\x80\x80\x80", false, 1, r + r + r + r},
        {"\xF0\x8F\xBF\xBF", false, 1, r + r + r + r},
        // Surrogates.
        {"\xED\xA0\x80", false, 1, r + r + r},
        {"\xED\xBF\xBF", false, 1, r + r + r},
        // Above U+10FFFF.
        {"\xF4\x90\x80\x80", false, 1, r + r + r + r},
        {"\xF5\x80\x80\x80", false, 0, r + r + r + r},
        {"\xF7\xBF\xBF\xBF", false, 0, r + r + r + r},
        {"\xF8\x88\x80\x80\x80", false, 0, r + r + r + r + r},
        // Cut short, by the end or by another character.
        {"\xC3", false, 1, r},
        {"\xE2\x82", false, 2, r + r},
        {"\xF0\x9F\x98", false, 3, r + r + r},
        {"\xE2\x82!", false, 2, r + r + "!"},
        {"\xF0\x9F\x98\xC3\xA9", false, 3, r + r + r + "\xC3\xA9"},
        // Bytes that begin nothing.
        {"\x80", false, 0, r},
        {"\xBF", false, 0, r},
        {"\xFE", false, 0, r},
        {"\xFF", false, 0, r},
    };
    for (const Case& c : cases) {
        const Utf8Character character = FirstUtf8Character(c.bytes);
        EXPECT_EQ(character.wellFormed, c.wellFormed) << testing::PrintToString(c.bytes);
        EXPECT_EQ(character.length, c.length) << testing::PrintToString(c.bytes);
        EXPECT_EQ(ValidUtf8(c.bytes), c.replaced) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8Test, ValidTextIsKeptByteForByteAndOnlyTheBadBytesAreReplaced) {
    const std::string valid = "plain, \xC3\xA9t\xC3\xA9, \xE2\x82\xAC, \xF0\x9F\x98\x80, \x7F";
    EXPECT_EQ(ValidUtf8(valid), valid);
    EXPECT_EQ(ValidUtf8(""), "");
    EXPECT_EQ(ValidUtf8(std::string("a\0b", 3)), std::string("a\0b", 3)) << "NUL is a character";
    EXPECT_EQ(ValidUtf8("/data/\xC0\xAF/\xE2\x82\xAC\xE2\x82"),
              "/data/" + r + r + "/\xE2\x82\xAC" + r + r);
}
}  // namespace
