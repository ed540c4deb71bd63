/*
 * Checks a store of script variables held in five tables, for bytes, words, double words, floats
 * and strings, each keyed by id. SaveVar and LoadVar pass whole sections through a file of the
 * test platform, while VarBytes builds the expected or damaged bytes by hand. A section holds the
 * tables in that order, each as a count followed by its records; a string record also carries a
 * length before its text. Damaged input is judged by the log lines and by which records remain.
 * The allocation hooks show whether a bad string length is refused before memory is taken for it.
 */
#include "world/script/aVar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/file/aFileIo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/world/ErrorLine.h"

// Present only in sanitizer builds: lets a test see the largest allocation
// made while it watches.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace {

// A section built field by field, little-endian.
struct VarBytes {
    std::string b;
    // The comma operator runs the append and then yields the builder itself, which is what lets
    // the calls be chained.
    VarBytes& U8(std::uint8_t v) { return b.push_back(static_cast<char>(v)), *this; }
    // Low byte first: 0x0102 gives 02 01. U32 does the same with two halves, so the order holds
    // for four bytes.
    VarBytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    VarBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // Takes the bit pattern instead of a float, so the bytes written are exactly the ones given.
    VarBytes& F32(std::uint32_t bits) { return U32(bits); }
    // Adds neither a length nor a closing zero; a test that wants them writes them itself.
    VarBytes& Raw(const std::string& s) { return b += s, *this; }
};

// Comparing floats with == would miss what matters here: -0.0 equals 0.0, and a NaN differs even
// from itself. memcpy gives the bits without breaking the aliasing rules.
std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The lines of this layer; the file layer's own retry lines are left out.
std::vector<std::string> StoreLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines())
        if (l.rfind("Error 10000: ", 0) == 0) out.push_back(l);
    return out;
}

// Mode 0 writes. The bytes are read back after the file is closed, and also when the save failed;
// `out` is left alone only if the file can't be opened.
bool SaveVar(TestPlatform& p, aVar& v, std::string& out) {
    aFileIo f;
    if (!f.Open("var.bin", GENERIC_WRITE)) return false;
    const bool ok = v.LoadSave(&f, 0, 0);
    f.Close();
    out = p.ReadHostFile("var.bin");
    return ok;
}

// Mode 1 reads. False can mean that the file didn't open or that the section was refused, so the
// tests on bad sections check the log as well.
bool LoadVar(TestPlatform& p, aVar& v, const std::string& bytes) {
    p.WriteHostFile("var.bin", bytes);
    aFileIo f;
    if (!f.Open("var.bin", GENERIC_READ)) return false;
    const bool ok = v.LoadSave(&f, 1, 0);
    f.Close();
    return ok;
}

// Atomic, as is the maximum below, because the hook can run on whichever thread allocates.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};
// Keeps a running maximum without a lock. When another thread changes `largest` first, the failed
// exchange reloads `cur`, and the loop ends once the stored value is at least `n`. Nothing in here
// may allocate, or the hook would call itself.
void OnMalloc(const volatile void*, std::size_t n) {
    if (!watching) return;
    std::size_t cur = largest.load();
    while (n > cur && !largest.compare_exchange_weak(cur, n)) {
    }
}
// Empty because freed blocks don't matter to a maximum; the install call takes a pair of hooks.
void OnFree(const volatile void*) {}
// The static makes the installation happen once in a run, however many tests ask. Without a
// sanitizer the weak symbol is null, and the && then keeps it from being called.
bool CanWatchAllocations() {
    static const bool ok =
        __sanitizer_install_malloc_and_free_hooks && __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return ok;
}

}  // namespace

TEST(aVar, WritesTheSectionByteForByte) {
    TestPlatform p;
    aVar v;
    ASSERT_TRUE(v.VarDefByte(7, 0xAB));
    // Four different bytes in the id show their order in the file: 04 03 02 01.
    ASSERT_TRUE(v.VarDefByte(0x01020304, 1));
    ASSERT_TRUE(v.VarDefDwrd(30001, -2));
    // Stored with length 3, since the closing zero is counted and written.
    ASSERT_TRUE(v.VarDefStrg(99, "hi"));
    std::string out;
    ASSERT_TRUE(SaveVar(p, v, out));
    const std::string golden = VarBytes{}
                                   .U32(2)                      // bytes
                                   .U32(7).U8(0xAB)             //
                                   .U32(0x01020304).U8(1)       //
                                   .U32(0)                      // words
                                   .U32(1)                      // double words
                                   .U32(30001).U32(0xFFFFFFFE)  //
                                   .U32(0)                      // floats
                                   .U32(1)                      // strings
                                   .U32(99).U32(3).Raw(std::string("hi\0", 3))
                                   .b;
    EXPECT_EQ(out, golden);
}

TEST(aVar, RoundTripsEveryTypeBitForBit) {
    TestPlatform p;
    aVar v;
    const std::uint32_t nanBits = 0x7FC12345;  // a quiet NaN with a payload
    float nan = 0;
    // Copied as bits, since arithmetic or a conversion need not keep the payload of a NaN.
    std::memcpy(&nan, &nanBits, sizeof nan);
    v.VarDefByte(1, 0);
    v.VarDefByte(2, 255);
    v.VarDefWord(1, -32768);
    v.VarDefWord(3, 32767);
    v.VarDefWord(4, -1);
    // Written as a subtraction because 2147483648 doesn't fit an int, so the lowest value has no
    // direct literal. The id is the largest one possible.
    v.VarDefDwrd(0xFFFFFFFF, -2147483647 - 1);
    v.VarDefDwrd(5, 2147483647);
    v.VarDefFloa(1, -0.0f);
    v.VarDefFloa(2, nan);
    // Close above the smallest normal float, about 1.18e-38, so rounding or a trip through text
    // would be likely to show.
    v.VarDefFloa(3, -1.5e-38f);
    v.VarDefStrg(1, "");
    v.VarDefStrg(2, "\xE9t\xE9");  // code page 1252 bytes stay as they are
    std::string first;
    ASSERT_TRUE(SaveVar(p, v, first));

    aVar back;
    back.VarDefByte(77, 1);  // emptied by the read
    ASSERT_TRUE(LoadVar(p, back, first));
    std::string second;
    ASSERT_TRUE(SaveVar(p, back, second));
    // Comparing the two files covers every table at once, including the order of the records; the
    // checks below then look at the values themselves.
    EXPECT_EQ(second, first);

    // Two and not three: the byte defined as 77 before the load is gone, so a read replaces the
    // contents and doesn't merge.
    ASSERT_EQ(back.Bytes().size(), 2u);
    EXPECT_EQ(back.Bytes()[0].id, 1u);
    EXPECT_EQ(back.VarGetByte(2), 255);
    EXPECT_EQ(back.VarGetWord(1), -32768);
    EXPECT_EQ(back.VarGetWord(4), -1);
    EXPECT_EQ(back.VarGetDwrd(0xFFFFFFFF), -2147483647 - 1);
    EXPECT_EQ(Bits(back.VarGetFloa(1)), 0x80000000u);
    EXPECT_EQ(Bits(back.VarGetFloa(2)), nanBits);
    EXPECT_EQ(Bits(back.VarGetFloa(3)), Bits(-1.5e-38f));
    ASSERT_EQ(back.Strings().size(), 2u);
    // An empty string keeps its record; it comes back with length 0 and isn't dropped.
    EXPECT_EQ(back.Strings()[0].value.Length(), 0);
    EXPECT_STREQ(back.Strings()[1].value.Text(), "\xE9t\xE9");
}

TEST(aVar, DefinitionsGetsAndSetsLogWholeLines) {
    TestPlatform p;
    LogCapture log;
    aVar v;
    // One id in each table: the tables are separate id spaces.
    EXPECT_TRUE(v.VarDefByte(5, 9));
    EXPECT_TRUE(v.VarDefWord(5, -9));
    EXPECT_TRUE(v.VarDefDwrd(5, 90000));
    EXPECT_TRUE(v.VarDefFloa(5, 0.5f));
    EXPECT_TRUE(v.VarDefStrg(5, "x"));
    EXPECT_TRUE(log.Lines().empty());

    // Each id 5 is taken in its own table, so all five are refused, and the reads below show that
    // the first values survive.
    EXPECT_FALSE(v.VarDefByte(5, 1));
    EXPECT_FALSE(v.VarDefWord(5, 1));
    EXPECT_FALSE(v.VarDefDwrd(5, 1));
    EXPECT_FALSE(v.VarDefFloa(5, 1));
    EXPECT_FALSE(v.VarDefStrg(5, "y"));
    EXPECT_EQ(v.VarGetByte(5), 9);
    EXPECT_EQ(v.VarGetWord(5), -9);
    EXPECT_EQ(v.VarGetDwrd(5), 90000);
    EXPECT_EQ(v.VarGetFloa(5), 0.5f);
    EXPECT_STREQ(v.Strings()[0].value.Text(), "x");

    // A set never defines: the word, double word and float 6 are still unknown when they are read
    // a few lines on.
    EXPECT_FALSE(v.VarSetByte(6, 1));
    EXPECT_FALSE(v.VarSetWord(6, 1));
    EXPECT_FALSE(v.VarSetDwrd(6, 1));
    EXPECT_FALSE(v.VarSetFloa(6, 1));
    // A missing id reads as zero, the same as a variable that holds zero, so only the log line
    // tells them apart. The id is logged as a signed number, hence -1 in the expected line.
    EXPECT_EQ(v.VarGetByte(0xFFFFFFFF), 0);
    EXPECT_EQ(v.VarGetWord(6), 0);
    EXPECT_EQ(v.VarGetDwrd(6), 0);
    EXPECT_EQ(v.VarGetFloa(6), 0.0f);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               Line("aVar::VarDefByte -> ID already exist -> ", 5),
                               Line("aVar::VarDefWord -> ID already exist-> ", 5),
                               Line("aVar::VarDefDwrd -> ID already exist -> ", 5),
                               Line("aVar::VarDefFloa -> ID already exist -> ", 5),
                               Line("aVar::VarDefStrg -> ID already exist -> ", 5),
                               Line("aVar::VarSetByte -> ID does not exist -> ", 6),
                               Line("aVar::VarSetWord -> ID does not exist -> ", 6),
                               Line("aVar::VarSetDwrd -> ID does not exist -> ", 6),
                               Line("aVar::VarSetFloa -> ID does not exist -> ", 6),
                               Line("aVar::VarGetByte -> ID does not exist -> ", -1),
                               Line("aVar::VarGetWord -> ID does not exist -> ", 6),
                               Line("aVar::VarGetDwrd -> ID does not exist -> ", 6),
                               Line("aVar::VarGetFloa -> ID does not exist -> ", 6),
                           }));

    EXPECT_TRUE(v.VarSetWord(5, 12));
    EXPECT_EQ(v.VarGetWord(5), 12);
    EXPECT_TRUE(v.RemAll());
    EXPECT_TRUE(v.Bytes().empty() && v.Words().empty() && v.DoubleWords().empty() && v.Floats().empty() &&
                v.Strings().empty());
    // The index went with the records: the id can be defined again.
    EXPECT_TRUE(v.VarDefByte(5, 3));
    EXPECT_EQ(v.VarGetByte(5), 3);
}

TEST(aVar, ADuplicateInTheFileStopsTheReadAndKeepsWhatCameBefore) {
    TestPlatform p;
    LogCapture log;
    aVar v;
    // Three byte records, 1 = 10, 2 = 20 and then 1 = 30, followed by four empty tables.
    const std::string section = VarBytes{}.U32(3).U32(1).U8(10).U32(2).U8(20).U32(1).U8(30).U32(0).U32(0).U32(0).U32(0).b;
    EXPECT_FALSE(LoadVar(p, v, section));
    // Two lines for one fault: the definition rejects the id, then the load reports that it
    // stopped there.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{Line("aVar::VarDefByte -> ID already exist -> ", 1),
                                                     Line("aVar::LoadSave -> Reading error Byte Definition")}));
    ASSERT_EQ(v.Bytes().size(), 2u);
    // The first value wins; the 30 from the repeated record is never stored.
    EXPECT_EQ(v.VarGetByte(1), 10);
    EXPECT_EQ(v.VarGetByte(2), 20);
}

TEST(aVar, ACutSectionFailsAtTheFieldItStopsIn) {
    TestPlatform p;
    // One record of each type; `ends` are the offsets where each field ends.
    VarBytes b;
    std::vector<std::pair<std::size_t, std::string>> cuts;  // cut at: the line it gives
    // Notes the offset before writing, so each entry holds where its field begins and the message
    // expected if the data ends there. The next entry's offset is this field's end.
    auto field = [&](std::function<void()> write, std::string line) {
        cuts.emplace_back(b.b.size(), std::move(line));
        write();
    };
    const std::string L = "aVar::LoadSave -> Reading error ";
    field([&] { b.U32(1); }, L + "Haw many Byte");
    field([&] { b.U32(11).U8(1); }, L + "Byte");
    field([&] { b.U32(1); }, L + "Haw many Word");
    field([&] { b.U32(12).U16(2); }, L + "Word");
    field([&] { b.U32(1); }, L + "Haw many Double Word");
    field([&] { b.U32(13).U32(3); }, L + "Double Word");
    field([&] { b.U32(1); }, L + "Haw many Float");
    field([&] { b.U32(14).F32(Bits(4.0f)); }, L + "Float");
    field([&] { b.U32(1); }, L + "Haw many String");
    field([&] { b.U32(15); }, L + "String");
    // Line puts a 13-character prefix before the text and the number after it. The prefix is cut
    // off because the loop below calls Line again. The number is 0, the value logged when the
    // length itself couldn't be read.
    field([&] { b.U32(4); }, Line(L + "Length -> ", 0).substr(13));
    field([&] { b.Raw(std::string("abc\0", 4)); }, L + "String ->  ");
    const std::size_t whole = b.b.size();

    for (std::size_t i = 0; i < cuts.size(); ++i) {
        // Cut at the start of the field and inside it, when it is wider than a byte.
        const std::size_t next = i + 1 < cuts.size() ? cuts[i + 1].first : whole;
        // For the first count, which takes bytes 0 to 3, this tries cuts at 0 and 3: nothing of
        // the field, then all but its last byte.
        for (std::size_t at : {cuts[i].first, next - 1}) {
            LogCapture log;
            aVar v;
            EXPECT_FALSE(LoadVar(p, v, b.b.substr(0, at))) << at;
            std::string expect = Line(cuts[i].second);
            // A text cut short logs what was read of it.
            if (i + 1 == cuts.size()) expect += b.b.substr(cuts[i].first, at - cuts[i].first).c_str();
            EXPECT_EQ(StoreLines(log), std::vector<std::string>{expect}) << "cut at " << at;
            // Every whole record before the cut stays defined.
            const std::size_t records = std::min<std::size_t>(i / 2, 4);
            EXPECT_EQ(v.Bytes().size() + v.Words().size() + v.DoubleWords().size() + v.Floats().size() +
                          v.Strings().size(),
                      records)
                << at;
        }
    }
    aVar v;
    // The uncut section must load, or the failures above would prove nothing about the cuts.
    EXPECT_TRUE(LoadVar(p, v, b.b));
    EXPECT_STREQ(v.Strings()[0].value.Text(), "abc");
}

TEST(aVar, StringLengthsOutsideTheLimitAreRefusedUnread) {
    TestPlatform p;
    const bool watch = CanWatchAllocations();
#if defined(__SANITIZE_ADDRESS__)
    ASSERT_TRUE(watch);
#endif
    for (std::uint32_t n : {0u, 10000001u, 0xFFFFFFFFu}) {
        // Four empty tables, then one string record with id 42, the length under trial and four
        // bytes of text.
        const std::string section = VarBytes{}.U32(0).U32(0).U32(0).U32(0).U32(1).U32(42).U32(n).Raw("abcd").b;
        LogCapture log;
        aVar v;
        largest = 0;
        // On only around the call under test, so allocations by the rest of the test don't raise
        // the maximum.
        watching = true;
        EXPECT_FALSE(LoadVar(p, v, section)) << n;
        watching = false;
        // 1 << 20 is 1048576, far below the 10000001 tried here, so a buffer sized from the file
        // before the check would go over it.
        if (watch) EXPECT_LT(largest.load(), 1u << 20) << n;
        EXPECT_EQ(StoreLines(log), std::vector<std::string>{Line("aVar::LoadSave -> Reading error Length -> ",
                                                                 static_cast<std::int32_t>(n))});
        EXPECT_TRUE(v.Strings().empty());

        // The record on its own refuses the same lengths.
        p.WriteHostFile("rec.bin", VarBytes{}.U32(42).U32(n).Raw("abcd").b);
        aFileIo f;
        ASSERT_TRUE(f.Open("rec.bin", GENERIC_READ));
        // Filled beforehand so that a partial read shows: the 42 in the file is read before the
        // bad length but must not reach the record.
        aVarString s(1, "kept");
        log.Clear();
        watching = true;
        EXPECT_FALSE(s.LoadSave(&f, 1)) << n;
        watching = false;
        if (watch) EXPECT_LT(largest.load(), 1u << 20) << n;
        EXPECT_EQ(StoreLines(log), std::vector<std::string>{Line("aVarString::LoadSave -> Reading error Length -> ",
                                                                 static_cast<std::int32_t>(n))});
        EXPECT_EQ(s.id, 1u);
        EXPECT_STREQ(s.value.Text(), "kept");
    }
    // The largest length the limit allows is read.
    aVar v;
    // The result is still false, because only two of the ten million bytes follow the length.
    EXPECT_FALSE(LoadVar(p, v, VarBytes{}.U32(0).U32(0).U32(0).U32(0).U32(1).U32(1).U32(10000000).Raw("ab").b));
}

TEST(aVar, StringRecordsAreAlwaysTerminated) {
    TestPlatform p;
    // Stored without its zero: the text still ends after its n bytes.
    p.WriteHostFile("rec.bin", VarBytes{}.U32(8).U32(3).Raw("xyzGARBAGE").b);
    aFileIo f;
    ASSERT_TRUE(f.Open("rec.bin", GENERIC_READ));
    // Longer than the new text, so anything left of it after the three letters would show.
    aVarString s(1, "old text");
    EXPECT_TRUE(s.LoadSave(&f, 1));
    EXPECT_EQ(s.id, 8u);
    EXPECT_STREQ(s.value.Text(), "xyz");
    // 4 bytes of id, 4 of length and 3 of text: the read stops right after the counted bytes.
    EXPECT_EQ(f.Tell(), 11);
    f.Close();

    aVar v;
    // The same promise for a string read as part of a whole section, where the last byte of the
    // file is the r.
    EXPECT_TRUE(LoadVar(p, v, VarBytes{}.U32(0).U32(0).U32(0).U32(0).U32(1).U32(9).U32(2).Raw("qr").b));
    EXPECT_STREQ(v.Strings()[0].value.Text(), "qr");
}

TEST(aVar, RecordsWriteAndReadTheirOwnBytes) {
    TestPlatform p;
    LogCapture log;
    aFileIo f;
    ASSERT_TRUE(f.Open("rec.bin", GENERIC_WRITE));
    EXPECT_TRUE(aByte(1, 0xFE).LoadSave(&f, 0));
    EXPECT_TRUE(aWord(2, -2).LoadSave(&f, 0));
    EXPECT_TRUE(aDoubleWord(3, -3).LoadSave(&f, 0));
    EXPECT_TRUE(aFloat(4, 1.0f).LoadSave(&f, 0));
    // Mode 2 writes the record just as 0 does.
    EXPECT_TRUE(aVarString(5, "ab").LoadSave(&f, 2));
    // A null text is stored as an empty one: length 1 and a single zero byte.
    EXPECT_TRUE(aVarString(6, nullptr).LoadSave(&f, 0));
    f.Close();
    EXPECT_EQ(p.ReadHostFile("rec.bin"), VarBytes{}
                                             .U32(1).U8(0xFE)
                                             .U32(2).U16(0xFFFE)
                                             .U32(3).U32(0xFFFFFFFD)
                                             .U32(4).U32(0x3F800000)
                                             .U32(5).U32(3).Raw(std::string("ab\0", 3))
                                             .U32(6).U32(1).U8(0)
                                             .b);

    ASSERT_TRUE(f.Open("rec.bin", GENERIC_READ));
    aByte b(0, 0);
    aWord w(0, 0);
    aDoubleWord d(0, 0);
    aFloat fl(0, 0);
    // The records carry no mark of their type, so they must be read in the order they were
    // written. The && stops at the first failure, which keeps a later record from reading at the
    // wrong offset.
    EXPECT_TRUE(b.LoadSave(&f, 1) && w.LoadSave(&f, 1) && d.LoadSave(&f, 1) && fl.LoadSave(&f, 1));
    EXPECT_EQ(b.id, 1u);
    EXPECT_EQ(b.value, 0xFE);
    EXPECT_EQ(w.value, -2);
    EXPECT_EQ(d.value, -3);
    EXPECT_EQ(fl.value, 1.0f);
    f.Close();

    // A null file is refused whether the call would read or write, and each class names itself in
    // its line.
    EXPECT_FALSE(b.LoadSave(nullptr, 1));
    EXPECT_FALSE(w.LoadSave(nullptr, 0));
    EXPECT_FALSE(d.LoadSave(nullptr, 1));
    EXPECT_FALSE(fl.LoadSave(nullptr, 1));
    aVar v;
    EXPECT_FALSE(aVarString(1, "").LoadSave(nullptr, 1));
    EXPECT_FALSE(v.LoadSave(nullptr, 1, 0));
    // The capture has run since the start, so an exact match also shows that the writes and reads
    // above logged nothing.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               Line("aByte::LoadSave -> fp == NULL"), Line("aWord::LoadSave -> fp == NULL"),
                               Line("aDoubleWord::LoadSave -> fp == NULL"), Line("aFloat::LoadSave -> fp == NULL"),
                               Line("aVarString::LoadSave -> fp == NULL"), Line("aVar::LoadSave -> fp == NULL")}));
}
