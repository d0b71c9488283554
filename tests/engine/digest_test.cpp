#include "engine/io/digest.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace std::string_literals;

struct Md5Case {
    std::string input;
    const char* hex;
};

// RFC 1321, appendix A.5, plus a lone NUL byte so the length is taken from the view, not a C
// string.
TEST(Md5HexTest, MatchesReferenceDigests) {
    const Md5Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"\0"s, "93b885adfe0da089cdf634904fd59f71"},
    };
    for (const Md5Case& c : cases) EXPECT_EQ(Md5Hex(c.input), c.hex) << '"' << c.input << '"';
}

struct Base64Case {
    std::string bytes;
    const char* text;
};

// RFC 4648 section 10, and bytes whose groups hit the two non-alphanumeric letters.
const Base64Case kBase64Cases[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xef\xbe", "++++"},
    {"\xff\xff\xff", "////"},
    {"\0\0"s, "AAA="},
};

TEST(Base64Test, EncodesReferenceVectors) {
    for (const Base64Case& c : kBase64Cases) EXPECT_EQ(Base64Encode(c.bytes), c.text);
}

TEST(Base64Test, DecodesReferenceVectors) {
    for (const Base64Case& c : kBase64Cases) {
        const auto decoded = Base64Decode(c.text);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(*decoded, c.bytes) << c.text;
    }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    const std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64Decode(text), bytes);
}

TEST(Base64Test, RejectsWhatIsNotBase64) {
    const char* invalid[] = {
        "Zg",        // padding missing
        "Zg=",       // padding short
        "Zg===",     // padding too long
        "Z",         // a lone letter carries no whole byte
        "A===",      // nor does a lone letter padded out
        "Zm9vA===",  // the same after a whole group
        "Zm9vYg",    // two letters short of a group
        "Zh==",      // stray bits in the last group
        "Zg==Zg==",  // data after the padding
        "=Zg=",      // padding first
        "Zm9v\n",    // white space
        "Zm 9v",     // white space inside
        "Zm9v!",     // outside the alphabet
        "-_8=",      // the URL-safe alphabet
        "eyJh\xc3\xa9",
    };
    for (const char* text : invalid) EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
}
}  // namespace
