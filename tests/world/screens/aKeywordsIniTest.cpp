// keywords.ini: headers found line by line, keyword lines taken apart
// character by character, and the set read up to its first short line.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/screens/KeywordsIni.h"

namespace {

// The span only looks into the string's own storage, so the string must outlive the read. In Sets
// the case table owns the file text for the whole loop.
std::span<const std::uint8_t> IniBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Blue, green and red tell the two outcomes apart. In the cases a 1 closing the text turns the
// keyword orange and is itself dropped: "12 word1" becomes Orange(12, " word"), while "12 word"
// stays white.
aKeyword White(std::int32_t id, std::string text) { return {id, 255, 255, 255, std::move(text)}; }
aKeyword Orange(std::int32_t id, std::string text) { return {id, 255, 191, 127, std::move(text)}; }

std::ostream& operator<<(std::ostream& out, const aKeyword& k) {
    return out << "{" << k.id << " (" << k.red << "," << k.green << "," << k.blue << ") \"" << k.text << "\"}";
}

TEST(KeywordsIni, KeywordLines) {
    struct Case {
        const char* name;
        std::string line;
        bool keyword;
        aKeyword want;
    };
    // Ignored characters don't end the id: in "1-2 go" the dash is passed over, giving 12, and the
    // blank starts the text. That blank is kept, hence " go". The id keeps its low 32 bits:
    // 4294967297 is 2^32 + 1 and gives 1, 2147483648 is 2^31 and gives INT32_MIN. When adding
    // rows, note that a hex escape swallows following hex digits; \xE9t works because t is not
    // one.
    const std::vector<Case> cases = {
        {"marked", "12 word1", true, Orange(12, " word")},
        {"plain", "12 word", true, White(12, " word")},
        {"digits only end the set", "12", false, {}},
        {"one character of text ends the set", "12 ", false, {}},
        {"empty", "", false, {}},
        {"tabs and punctuation dropped", "7\tHello, world!", true, White(7, "Hello world")},
        {"punctuation inside the id", "1-2 go", true, White(12, " go")},
        {"digits inside the text kept", "3 Room 42b", true, White(3, " Room 42b")},
        {"high bytes start and stay in the text", "5\xE9t\xE9 caf\xC3\xA9", true, White(5, "\xE9t\xE9 caf\xC3\xA9")},
        {"id wraps at 32 bits", "4294967297 wrap", true, White(1, " wrap")},
        {"id wraps into the sign", "2147483648 neg", true, White(INT32_MIN, " neg")},
        {"no id", "Hello", true, White(0, "Hello")},
    };
    for (const Case& c : cases) {
        aKeyword got;
        EXPECT_EQ(keywordsini::ParseKeyword(c.line, got), c.keyword) << c.name;
        // The output is compared only for accepted lines; what a refused line leaves in it is not
        // pinned down here.
        if (c.keyword) EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST(KeywordsIni, Headers) {
    struct Case {
        std::string line;
        bool header;
        std::int32_t set;
    };
    // A header is one character of any kind, then two numbers, with blanks optional and trailing
    // text ignored. In " 5 0" the blank is that character. In "5 0" the 5 is used up as the
    // character and only one number remains. "12 Room 101" gives 1, then 2, then fails at Room.
    const std::vector<Case> cases = {
        {"X 5 0", true, 5},     {"X5 0", true, 5},          {"X  5  0", true, 5},  {"X\t5\t0 junk", true, 5},
        {" 5 0", true, 5},      {"X -3 7", true, -3},       {"12 word", false, 0}, {"12 Room 101", false, 0},
        {"X 5", false, 0},      {"", false, 0},             {"X", false, 0},       {"5 0", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t set = 0;
        EXPECT_EQ(keywordsini::IsHeader(c.line, set), c.header) << '"' << c.line << '"';
        if (c.header) EXPECT_EQ(set, c.set) << '"' << c.line << '"';
    }
}

TEST(KeywordsIni, Sets) {
    // With "1 " in front these make lines of 254 and 300 characters. The first survives whole; the
    // second keeps 254, that is "1 " and 252 letters, and its other 46 must not turn up as a line
    // of their own.
    const std::string a252(252, 'a');
    const std::string b298(298, 'b');
    struct Case {
        const char* name;
        std::string file;
        std::int32_t set;
        std::vector<aKeyword> want;
    };
    // Blank lines are skipped only until the first keyword; after that a short line ends the set.
    // The CRLF row also shows that the carriage return counts neither as text nor as the last
    // character, since "next1" still turns orange.
    const std::vector<Case> cases = {
        {"the second set", "X 1 0\n10 One\n\nX 2 0\n20 Two1\n21 More\n\n", 2, {Orange(20, " Two"), White(21, " More")}},
        {"set at the end of the file", "X 1 0\n10 One", 1, {White(10, " One")}},
        {"CRLF", "X 3 0\r\n12 word\r\n13 next1\r\n\r\n14 after\r\n", 3, {White(12, " word"), Orange(13, " next")}},
        // Read as one stream with the header's format, "m 101\n13" made a
        // header of set 101 out of two keyword lines.
        {"keyword lines are no header", "X 1 0\n12 Room 101\n13 Hall\n\nX 101 0\n5 Right\n", 101,
         {White(5, " Right")}},
        {"the first set of an id wins", "X 4 0\n1 first\n\nX 4 0\n2 second\n", 4, {White(1, " first")}},
        {"header without blanks", "X5 0\n7 word\n", 5, {White(7, " word")}},
        {"header with double blanks", "X  5  0\n7 word\n", 5, {White(7, " word")}},
        {"blank lines after the header", "X 5 0\n\n   \n  7 word\n8 next\n", 5, {White(7, " word"), White(8, " next")}},
        {"blank line later ends the set", "X 5 0\n7 word\n\n8 next\n", 5, {White(7, " word")}},
        {"254 characters, then more", "X 6 0\n1 " + a252 + "\n2 more\n", 6, {White(1, " " + a252), White(2, " more")}},
        {"300 characters lose their rest", "X 6 0\n1 " + b298 + "\n2 more\n", 6,
         {White(1, " " + b298.substr(0, 252)), White(2, " more")}},
        {"missing set", "X 1 0\n10 One\n", 2, {}},
        {"empty file", "", 1, {}},
        {"header last", "X 1 0", 1, {}},
        {"junk", "\x01\x02\xff\n\n\n%%%", 1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(keywordsini::ReadSet(IniBytes(c.file), c.set), c.want) << c.name;
}

}  // namespace
