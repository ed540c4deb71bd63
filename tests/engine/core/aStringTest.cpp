/*
 * Checks how aString stores its text in a file, reads it back, refuses damaged records and copies
 * itself. A record is a four-byte length, lowest byte first, followed by that many bytes including
 * the terminating zero. The tests build expected records by hand, so both directions are held to
 * the byte layout and not merely to each other. Failures are judged by the return value together
 * with the exact log lines.
 */
#include "engine/core/aString.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/file/aFileIo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"

namespace {

std::string Record(std::uint32_t n, const std::string& bytes) {
    std::string r(4, '\0');
    // The lowest byte goes first whatever the host's byte order: 301 is 0x12D and becomes 2D 01 00
    // 00.
    for (int i = 0; i < 4; ++i) r[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return r + bytes;
}

}  // namespace

TEST(aString, SaveRecords) {
    TestPlatform p;
    struct Case {
        const char* name;
        std::function<void(aString&)> make;
        std::string record;
    };
    // Empty, unset and freed strings share one record: length 1 and a single zero, so the length
    // is at least 1 even without text.
    const Case cases[] = {
        {"empty", [](aString& s) { s.SetString(""); }, Record(1, std::string(1, '\0'))},
        {"never set", [](aString&) {}, Record(1, std::string(1, '\0'))},
        {"freed", [](aString& s) { s.SetString("abc"); s.Free(); }, Record(1, std::string(1, '\0'))},
        {"text", [](aString& s) { s.SetString("Hello"); }, Record(6, std::string("Hello\0", 6))},
        {"300 bytes", [](aString& s) { s.SetString(std::string(300, 'q').c_str()); },
         Record(301, std::string(300, 'q') + '\0')},
    };
    for (const auto& c : cases) {
        aString s;
        c.make(s);
        aFileIo f;
        ASSERT_TRUE(f.Open("rec.bin", GENERIC_WRITE));
        EXPECT_TRUE(s.LoadSave(&f, 0)) << c.name;
        f.Close();
        EXPECT_EQ(p.ReadHostFile("rec.bin"), c.record) << c.name;

        // Starts with other text so that loading an empty record has to replace it.
        aString back("something else");
        ASSERT_TRUE(f.Open("rec.bin", GENERIC_READ));
        EXPECT_TRUE(back.LoadSave(&f, 1)) << c.name;
        EXPECT_EQ(f.Tell(), static_cast<std::int32_t>(c.record.size())) << c.name;
        EXPECT_EQ(back.Length(), s.Length()) << c.name;
        // An unset or freed string may give a null Text(), but after loading its record the text
        // is an empty string.
        EXPECT_STREQ(back.Text(), s.Text() ? s.Text() : "") << c.name;
        f.Close();
    }
}

TEST(aString, LoadKeepsTheLengthBeforeAnEarlyZero) {
    TestPlatform p;
    p.WriteHostFile("rec.bin", Record(6, std::string("ab\0cd\0", 6)) + "next");
    aFileIo f;
    ASSERT_TRUE(f.Open("rec.bin", GENERIC_READ));
    aString s;
    EXPECT_TRUE(s.LoadSave(&f, 1));
    // The length is that of the text up to the first zero, 2, not the 5 the record claims; the
    // file still moves past all 4 + 6 bytes, to the start of "next".
    EXPECT_EQ(s.Length(), 2);
    EXPECT_STREQ(s.Text(), "ab");
    EXPECT_EQ(f.Tell(), 10);
}

TEST(aString, CorruptRecordsFailWithTheirLogLines) {
    TestPlatform p;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::string hawMany = "Error 10000: aString::LoadSave -> Reading error - HawMany";
    // A short read fails after the file's three attempts.
    const std::vector<std::string> trying = {"Error 5: aFileIo::Read -> Trying:  1",
                                             "Error 5: aFileIo::Read -> Trying:  2",
                                             "Error 5: aFileIo::Read -> Trying:  3"};
    auto after = [&](std::string line) {
        auto lines = trying;
        lines.push_back(std::move(line));
        return lines;
    };
    // A length of 0 is refused because the terminator alone needs 1. Bad lengths fail without read
    // attempts being logged, while short data goes through them first.
    const Case cases[] = {
        {"zero length", Record(0, ""), {hawMany}},
        {"all ones", Record(0xFFFFFFFFu, "abc"), {hawMany}},
        {"above the limit", Record(10000001, "abc"), {hawMany}},
        {"truncated length", std::string("\x05\x00", 2), after(hawMany)},
        {"bytes missing", Record(10, "abc"), after("Error 10000: aString::LoadSave -> Reading error")},
    };
    for (const auto& c : cases) {
        p.WriteHostFile("bad.bin", c.bytes);
        aFileIo f;
        ASSERT_TRUE(f.Open("bad.bin", GENERIC_READ));
        aString s("before");
        // Capturing begins after Open, so only lines from LoadSave and the reads under it are
        // compared.
        LogCapture log;
        EXPECT_FALSE(s.LoadSave(&f, 1)) << c.name;
        EXPECT_EQ(log.Lines(), c.lines) << c.name;
        f.Close();
    }
}

TEST(aString, NullFileIsRefusedInBothModes) {
    aString s("x");
    LogCapture log;
    EXPECT_FALSE(s.LoadSave(nullptr, 1));
    EXPECT_FALSE(s.LoadSave(nullptr, 0));
    EXPECT_EQ(log.Lines(), std::vector<std::string>(2, "Error 10000: aObjectPresentation::LoadSave -> fp == NULL"));
}

TEST(aString, CopiesOwnTheirText) {
    aString a("one");
    aString b(a);
    aString c;
    c = a;
    // Changing the source after both copies were made would show through if they shared its
    // buffer.
    a.SetString("changed");
    EXPECT_STREQ(b.Text(), "one");
    EXPECT_STREQ(c.Text(), "one");
    aString z(3);
    EXPECT_EQ(z.Length(), 3);
    // The literal holds three zeros plus its own terminator, so four bytes are compared: the 3 of
    // the length and the zero after them.
    EXPECT_EQ(std::memcmp(z.Text(), "\0\0\0", 4), 0);
}
