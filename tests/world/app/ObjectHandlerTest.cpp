// aObj.ini: one entry per object id for the active language's line.
#include "world/app/aObjectHandler.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"

namespace {

using Lines = std::vector<std::string>;

// Parses aObj.ini texts for one language and compares the entries and the log lines with a table.
// Read hands the bytes to the handler without a file and copies what it holds into plain Entry
// values, which can be compared and printed. Others supplies the lines of the six languages that
// are not under test, so that an entry has its full length. The last test goes through a real file
// instead and checks the lookups by id.
struct Entry {
    std::int32_t id;
    std::string name, icon;
    bool operator==(const Entry&) const = default;
    friend void PrintTo(const Entry& e, std::ostream* os) { *os << e.id << " '" << e.name << "' '" << e.icon << "'"; }
};

// The fields are copied out because the handler, which owns its entries, is destroyed on return.
// The text length is passed along, so the parser needs no terminating zero.
std::vector<Entry> Read(const std::string& text, const std::string& language = "ENG") {
    aObjectHandler h;
    h.Init();
    h.AddObjects({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, language);
    std::vector<Entry> out;
    for (const auto& e : h.Entries()) out.push_back({e->id, e->name, e->iconName});
    return out;
}

// The six other languages' lines of an entry.
std::string Others(const std::string& name = "n", const std::string& icon = "i") {
    // An entry is an id line and then seven language lines. These six and one ENG line complete
    // it, and with fewer the next id would be taken for a language line. The ENG line may come
    // before or after them.
    std::string s;
    for (const char* l : {"FRA", "GER", "ITA", "SPA", "HOL", "SWE"}) s += std::string(l) + "#" + name + "#" + icon + "\n";
    return s;
}

}  // namespace

TEST(ObjIni, TableOfFiles) {
    // 9 characters and 291 make 300. A line is cut to 254, which leaves 254 - 9 = 245 for the icon
    // name. In the rows that just fit, 4 + 246 + 4 gives exactly 254, and a CR is not counted.
    const std::string longLine = "ENG#name#" + std::string(291, 'a');
    // Rows without lines must be read in silence, even when nothing is taken. Fields are split at
    // the last two "#", so "ENG#a#b#c" gives name b and icon c. An id that is no number ends the
    // reading, and 99999999999 is held at 2147483647.
    struct Row {
        const char* what;
        std::string text;
        std::vector<Entry> entries;
        Lines lines;
    } rows[] = {
        {"two entries", TestWorld::ObjEntry(5, "Key", "key_i") + TestWorld::ObjEntry(6, "Lamp", "lamp_i"),
         {{5, "Key", "key_i"}, {6, "Lamp", "lamp_i"}}, {}},
        {"no line of the active language", "5\n" + Others() + "FRA#x#y\n", {}, {}},
        {"one #",
         "5\nENG#Key\n" + Others(),
         {},
         {"Error 0: aApplication::AddObjectsFromFile -> Missing two # #  -> Wrong Line format->  ENG#Key"}},
        {"a name holding #", "5\nENG#a#b#c\n" + Others(), {{5, "b", "c"}}, {}},
        {"two lines of the language", "5\nENG#first#1\nENG#second#2\n" + Others(), {{5, "first", "1"}, {5, "second", "2"}}, {}},
        {"duplicate ids", TestWorld::ObjEntry(5, "A", "a") + TestWorld::ObjEntry(5, "B", "b"), {{5, "A", "a"}, {5, "B", "b"}}, {}},
        {"CR LF", "5\r\nENG#Key#key_i\r\nFRA#x#y\r\nGER#x#y\r\nITA#x#y\r\nSPA#x#y\r\nHOL#x#y\r\nSWE#x#y\r\n6\r\nENG#L#l\r\n",
         {{5, "Key", "key_i"}, {6, "L", "l"}}, {}},
        // Byte 255 is a letter like any other, not the end of the file.
        {"\xFF in a name", "5\nENG#Cr\xFFme#c\n" + Others() + TestWorld::ObjEntry(6, "L", "l"),
         {{5, "Cr\xFFme", "c"}, {6, "L", "l"}}, {}},
        {"300-character line",
         "5\n" + longLine + "\n" + Others() + TestWorld::ObjEntry(6, "L", "l"),
         {{5, "name", std::string(245, 'a')}, {6, "L", "l"}},
         {"Error 0: aObjectHandler::AddObjectsFromFile -> Line too long ->  " + longLine.substr(0, 254)}},
        {"254 characters and CR LF", "5\r\nENG#" + std::string(246, 'b') + "#icn\r\n" + Others(),
         {{5, std::string(246, 'b'), "icn"}}, {}},
        {"254 characters fit", "5\nENG#" + std::string(246, 'b') + "#icn\n" + Others(), {{5, std::string(246, 'b'), "icn"}}, {}},
        {"short last entry", TestWorld::ObjEntry(5, "K", "k") + "6\nFRA#x#y\nENG#L#l\n", {{5, "K", "k"}, {6, "L", "l"}}, {}},
        {"short line", "5\nEN\n" + Others(), {}, {"Error 0: aApplication::GetMultiLanMes -> Can not find Language -> Wrong Line ->  EN"}},
        {"empty file", "", {}, {}},
        {"no final line feed", "5\n" + Others() + "ENG#Key#key_i", {{5, "Key", "key_i"}}, {}},
        {"not a number", "x\nENG#Key#key_i\n", {}, {}},
        {"negative and huge ids", "-3\nENG#a#b\n" + Others() + "99999999999\nENG#c#d\n" + Others(),
         {{-3, "a", "b"}, {2147483647, "c", "d"}}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The capture lives for one row, so lines logged for an earlier text are not compared
        // again.
        LogCapture errors;
        EXPECT_EQ(Read(r.text), r.entries);
        EXPECT_EQ(errors.Lines(), r.lines);
    }
}

// An empty language, as when fl.ini names none, takes no entry from a good text and logs nothing.
TEST(ObjIni, WithoutALanguageNothingIsTaken) {
    LogCapture errors;
    EXPECT_TRUE(Read(TestWorld::ObjEntry(5, "Key", "key_i"), "").empty());
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST(ObjIni, LookupsTakeTheFirstEntry) {
    TestPlatform p;
    p.WriteHostFile("aObj.ini", TestWorld::ObjEntry(5, "A", "a") + TestWorld::ObjEntry(5, "B", "b"));
    aObjectHandler h;
    h.Init();
    ASSERT_TRUE(h.AddObjectsFromFile("aObj.ini", "ENG"));
    // Entries with the same id are all kept, and a lookup returns the first in file order. An
    // unknown id gives an empty string, not an error.
    EXPECT_EQ(h.GetName(5), "A");
    EXPECT_EQ(h.GetIconName(5), "a");
    EXPECT_EQ(h.GetName(6), "");
    EXPECT_EQ(h.GetIconName(6), "");
}
