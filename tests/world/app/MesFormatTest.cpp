// Line 2 of a message filled with a value: only the first conversion of the
// caller's kind is formatted, the rest is text, and the result fits 255
// bytes, whatever ames.ini holds.
#include <gtest/gtest.h>

#include <string>

#include "world/app/MesFormat.h"

namespace {

struct IntCase {
    const char* format;
    std::int32_t value;
    const char* want;
};

TEST(MesFormat, IntFormatsTheFirstIntegerConversionOnly) {
    const IntCase cases[] = {
        {"number %d", 2, "number 2"},
        {"%5.2d|", 7, "   07|"},
        {"%-4d|", 7, "7   |"},
        {"%+i %05u", 7, "+7 %05u"},
        {"%x %d", 255, "ff %d"},
        {"%X", -1, "FFFFFFFF"},
        {"%u", -1, "4294967295"},
        {"%hd", 70000, "4464"},
        {"%ld", -5, "-5"},
        {"%lx", -1, "ffffffff"},
        {"100%% of %d", 3, "100% of 3"},
        // Kinds the caller does not supply stay as written: a text, a
        // count of bytes written, a float, a pointer, a width from the
        // arguments.
        {"%s%n%x", 10, "%s%na"},
        {"%p %f %*d %d", 4, "%p %f %*d 4"},
        {"%hhd", 1, "%hhd"},
        {"end %", 1, "end %"},
        {"%5", 1, "%5"},
        {"", 1, ""},
    };
    for (const IntCase& c : cases) EXPECT_EQ(mesformat::FormatInt(c.format, c.value), c.want) << c.format;
}

TEST(MesFormat, StrFormatsTheFirstTextConversionOnly) {
    EXPECT_EQ(mesformat::FormatStr("disc %s, %s", "two"), "disc two, %s");
    EXPECT_EQ(mesformat::FormatStr("[%6.2s][%d]", "abc"), "[    ab][%d]");
    EXPECT_EQ(mesformat::FormatStr("[%-4s]", "a"), "[a   ]");
    EXPECT_EQ(mesformat::FormatStr("%n%ls %05s %s", "x"), "%n%ls %05s x");
    EXPECT_EQ(mesformat::FormatStr("<%s>", nullptr), "<>");
}

TEST(MesFormat, ResultIsCutAt255Bytes) {
    EXPECT_EQ(mesformat::FormatInt("%300d", 2), std::string(255, ' '));
    EXPECT_EQ(mesformat::FormatInt("%.999999999d", 2), std::string(255, '0'));
    EXPECT_EQ(mesformat::FormatInt("%-2147483648d", 2), "2" + std::string(254, ' '));
    const std::string longText(400, 'y');
    EXPECT_EQ(mesformat::FormatStr("ab%s", longText.c_str()), "ab" + std::string(253, 'y'));
    EXPECT_EQ(mesformat::FormatInt(std::string(300, '%') + "d", 1), std::string(150, '%') + "d");
}

}  // namespace
