#include "platform/CodePage1252.h"

#include <gtest/gtest.h>

TEST(CodePage1252, ConvertsBothWays) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    } cases[] = {
        {"abc", "abc"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},  // été
        {"\xE2\x82\xAC", "\x80"},            // euro sign
        {"\xE2\x80\x9C\xE2\x80\x9D", "\x93\x94"},
        {"\xC5\xB8", "\x9F"},  // Y with diaeresis
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(plat::Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

TEST(CodePage1252, UnknownAndMalformedInput) {
    EXPECT_EQ(plat::Utf8ToCp1252("\xE4\xB8\xAD"), "?");        // a character the code page lacks
    EXPECT_EQ(plat::Utf8ToCp1252("\xF0\x9F\x98\x80x"), "?x");  // beyond 16 bits
    EXPECT_EQ(plat::Utf8ToCp1252("a\xC3"), "a");               // cut short
    EXPECT_EQ(plat::Utf8ToCp1252("\x80z"), "z");               // stray continuation byte
    EXPECT_EQ(plat::Utf8ToCp1252("\xC3(z"), "(z");             // broken sequence
    EXPECT_EQ(plat::Cp1252ToCodePoint(0x81), U'\x81');
    EXPECT_EQ(plat::Cp1252ToCodePoint(0xFF), U'\xFF');
}
