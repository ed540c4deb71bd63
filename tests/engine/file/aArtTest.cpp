/*
 * Checks reading of archives at three levels: aArt opens one archive and hands out its records,
 * aArtHandler chooses among open archives by space and load-from, and aFileIoArt reads one record
 * as if it were a file. Archives are written into the test platform's files, mostly by At3Writer,
 * with wrong counts, offsets and sizes set on purpose. An archive is a 32-byte header, a directory
 * of 255-byte records and then the data. aFileIoArt reaches its handler through SetAppArtHandler,
 * so that has to be set before its Open.
 */
#include "engine/file/aArt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/file/aArtHandler.h"
#include "engine/file/aFileIoArt.h"
#include "tests/support/FileIoLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/At3Writer.h"

namespace {

std::vector<std::uint8_t> ArchiveBytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

std::string Text(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

void WriteArchive(const TestPlatform& p, const std::string& name, const At3Writer& w) {
    p.WriteHostFile(name, Text(w.Bytes()));
}

// The game world's side: two roots and the spaces' directories.
class FakePaths final : public aArtPaths {
public:
    std::string GetCDPath() override { return "CD\\"; }
    std::string GetInstallPath() override { return "inst\\"; }
    // A space missing from the map gives an empty directory name, not an error.
    std::string GetSpaDirNam(std::int32_t space) override {
        auto it = dirs.find(space);
        return it == dirs.end() ? "" : it->second;
    }
    std::map<std::int32_t, std::string> dirs{{100, "SY"}, {1, "a01"}, {7, "a07"}, {8, "a08"}};
};

// The record's bytes followed by the 64 zero bytes of slack.
::testing::AssertionResult RecordIs(std::uint8_t* block, const std::string& bytes) {
    if (!block) return ::testing::AssertionFailure() << "no record";
    // Copies the bytes out before the block is freed, so that every later return leaves nothing
    // allocated. The read covers 64 bytes more than the record, which the block has to provide.
    std::string got(reinterpret_cast<char*>(block), bytes.size() + 64);
    aArt::FreeRec(block);
    if (got != bytes + std::string(64, '\0')) return ::testing::AssertionFailure() << "record is " << got;
    // The last size leaves out the slack: for "abc" it is 3, though 67 bytes are compared.
    if (aArt::LastRecSize() != static_cast<std::int32_t>(bytes.size()))
        return ::testing::AssertionFailure() << "last size " << aArt::LastRecSize();
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(aArt, ReadsAHandAssembledArchive) {
    TestPlatform p;
    // Header: 12 bytes, count 2, 16 bytes. Then two directory records of
    // 255 bytes and the data "abc" at 32 + 2 * 255 = 542.
    std::string file(12, 'H');
    file += std::string("\x02\x00\x00\x00", 4) + std::string(16, 'h');
    auto rec = [](const std::string& name, const std::string& fields) {
        // Pads the name with zeros to 243 bytes; three four-byte fields for offset, size and extra
        // bring the record to 255.
        return name + std::string(243 - name.size(), '\0') + fields;
    };
    // Fields are stored lowest byte first: 1E 02 00 00 is 0x21E, the 542 where the data starts,
    // then size 3 and the extra value.
    file += rec("Pic.BMP", std::string("\x1E\x02\x00\x00\x03\x00\x00\x00\xEF\xBE\xAD\xDE", 12));
    // 0x221 is 545, the very end of the file. With size 0 this is valid, and GetRec still returns
    // a block, holding just the slack.
    file += rec("x", std::string("\x21\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12));
    file += "abc";
    ASSERT_EQ(file.size(), 545u);
    p.WriteHostFile("a.at3", file);

    aArt art;
    // The file was written as a.at3, so opening it relies on lookup that ignores case; Name()
    // keeps the spelling it was given.
    ASSERT_TRUE(art.Init("A.AT3", 7, 1));
    EXPECT_EQ(art.Count(), 2);
    EXPECT_EQ(art.SpaceId(), 7);
    EXPECT_EQ(art.LoadFrom(), 1);
    EXPECT_STREQ(art.Name(), "A.AT3");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(art.Header()), 12), std::string(12, 'H'));
    const aArtRec* r = art.Rec(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, "Pic.BMP");
    EXPECT_EQ(r->offset, 542u);
    EXPECT_EQ(r->size, 3u);
    EXPECT_EQ(r->extra, 0xDEADBEEFu);
    EXPECT_TRUE(RecordIs(art.GetRec("pic.bmp"), "abc"));
    EXPECT_TRUE(RecordIs(art.GetRec("X"), ""));

    // The writer produces the same bytes.
    At3Writer w;
    w.Add(At3Entry{"Pic.BMP", ArchiveBytes("abc"), {}, {}, 0xDEADBEEFu});
    w.Add("x", {});
    auto written = Text(w.Bytes());
    // Only the count and everything from byte 32 on are compared, because the other header bytes
    // here are mere filler.
    EXPECT_EQ(written.substr(32), file.substr(32));
    EXPECT_EQ(written.substr(12, 4), file.substr(12, 4));
}

TEST(aArt, FindFoldsLettersAToZAndTheFirstDuplicateWins) {
    TestPlatform p;
    At3Writer w;
    w.Add("Cursor.TGA", ArchiveBytes("first"));
    w.Add("cursor.tga", ArchiveBytes("second"));
    w.Add("\xC9t\xE9.bmp", ArchiveBytes("accented"));
    w.Add("ZZ", ArchiveBytes("zz"));
    WriteArchive(p, "a.at3", w);
    aArt art;
    ASSERT_TRUE(art.Init("a.at3", 1, 1));
    struct Case {
        const char* name;
        std::int32_t index;
    };
    // Only A to Z are folded. Byte C9 matches itself but not E9, so the accented name is found in
    // the first spelling and not in the second. Names must also match over their full length: one
    // letter fewer or more gives -1.
    const Case cases[] = {
        {"CURSOR.tga", 0}, {"cursor.tga", 0},         {"\xC9T\xE9.BMP", 2}, {"\xE9t\xE9.bmp", -1},
        {"zz", 3},         {"cursor.tg", -1},         {"cursor.tgax", -1},  {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(art.Find(c.name), c.index) << c.name;
    EXPECT_EQ(art.Find(nullptr), -1);
    EXPECT_TRUE(RecordIs(art.GetRec("CURSOR.TGA"), "first"));
}

TEST(aArt, RecordSizesAtTheLimitAndBeyond) {
    TestPlatform p;
    At3Writer w;
    // The largest size accepted: with the 64 bytes of slack it makes exactly 10000000.
    std::vector<std::uint8_t> big(9999936);
    // Multiplying by 7 gives a pattern that repeats only after 256 bytes, so data shifted by a few
    // bytes would not compare equal.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    w.Add("big", big);
    w.Add(At3Entry{"over", {}, 32u, 9999937u, 0});
    w.Add(At3Entry{"huge", {}, 32u, 0xFFFFFFFFu, 0});
    // Adding the slack gives 4294967296, which is 0 in 32 bits. The sum has to be formed in a
    // wider type, or this size would pass the limit.
    w.Add(At3Entry{"wraps", {}, 32u, 0xFFFFFFC0u, 0});
    // Six directory records and the big data end the file, so this offset lies 40 bytes before its
    // end.
    w.Add(At3Entry{"tail", {}, 32u + 6 * 255 + 9999936 - 40, 100u, 0});
    w.Add(At3Entry{"far", {}, 0x80000000u, 10u, 0});
    WriteArchive(p, "a.at3", w);
    aArt art;
    ASSERT_TRUE(art.Init("a.at3", 1, 1));

    std::uint8_t* block = art.GetRec("big");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(aArt::LastRecSize(), 9999936);
    EXPECT_EQ(std::memcmp(block, big.data(), big.size()), 0);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(block[big.size() + static_cast<std::size_t>(i)], 0);
    aArt::FreeRec(block);

    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    auto then = [](std::vector<std::string> lines, const std::string& last) {
        lines.push_back(last);
        return lines;
    };
    std::vector<std::string> readErrors;
    // For the offset beyond the file each attempt logs two lines, the read error first and then
    // its own count, so the expected lines are interleaved.
    for (const auto& t : TryingLines()) {
        readErrors.push_back("Error 0: aFileIo::CacheRead - Read error !!!!");
        readErrors.push_back(t);
    }
    const Case cases[] = {
        {"over", {"Error 0: aArt::GetRec -> numberOfBytes has wrong value  10000001"}},
        {"huge", {"Error 0: aArt::GetRec -> numberOfBytes has wrong value  4294967359"}},
        {"wraps", {"Error 0: aArt::GetRec -> numberOfBytes has wrong value  4294967296"}},
        // Only 40 of its 100 bytes are in the file.
        {"tail", then(TryingLines(), "Error 0: aArt::GetRec -> Can not Read ")},
        {"far", then(readErrors, "Error 0: aArt::GetRec -> Can not Read ")},
        {"missing", {"Error 0: aArt::GetRec -> WRONG index  -1"}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(art.GetRec(c.name), nullptr) << c.name;
        EXPECT_EQ(log.Lines(), c.lines) << c.name;
    }
    // Refused and failed requests leave the last size alone: it is still that of "big".
    EXPECT_EQ(aArt::LastRecSize(), 9999936);
}

TEST(aArt, DamagedAndEmptyDirectories) {
    TestPlatform p;
    // One capture serves all the blocks below, so each clears it just before the call whose lines
    // it compares.
    LogCapture log;
    {
        // Empty, and a negative count: no records.
        for (std::int32_t count : {0, -5}) {
            At3Writer w;
            w.SetCount(count);
            WriteArchive(p, "empty.at3", w);
            aArt art;
            ASSERT_TRUE(art.Init("empty.at3", 1, 1)) << count;
            EXPECT_EQ(art.Count(), 0);
            log.Clear();
            EXPECT_EQ(art.GetRec("anything"), nullptr);
            EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 0: aArt::GetRec -> WRONG index  -1"});
        }
    }
    {
        // A name that fills its 243 bytes: it ends there, the offset is not
        // part of it.
        const std::string full(243, 'n');
        At3Writer w;
        w.Add(full, ArchiveBytes("data"));
        WriteArchive(p, "full.at3", w);
        aArt art;
        ASSERT_TRUE(art.Init("full.at3", 1, 1));
        EXPECT_EQ(art.Rec(0)->name, full);
        EXPECT_TRUE(RecordIs(art.GetRec(std::string(243, 'N').c_str()), "data"));
    }
    {
        // The count is checked against the file's size before the directory
        // is read: a count the file cannot hold is refused at once, with one
        // line, however large it is.
        At3Writer w;
        w.Add("a", ArchiveBytes("1"));
        w.Add("b", ArchiveBytes("2"));
        auto dir = w.Bytes();
        // Cuts the file to 542 bytes. Two records fit exactly, while three would need 32 + 3 * 255
        // = 797.
        dir.resize(32 + 2 * 255);  // the directory alone, no data
        struct Case {
            std::int32_t count;
            bool opens;
        } cases[] = {{2, true}, {3, false}, {0x7FFFFFFF, false}};
        for (const Case& c : cases) {
            auto bytes = dir;
            // The count sits at byte 12 of the header. 0x7FFFFFFF records need about 547 thousand
            // million bytes, a product that must not be formed in 32 bits.
            StoreLE32(bytes.data() + 12, static_cast<std::uint32_t>(c.count));
            p.WriteHostFile("short.at3", Text(bytes));
            log.Clear();
            aArt art;
            EXPECT_EQ(art.Init("short.at3", 1, 1), c.opens) << c.count;
            if (c.opens) {
                EXPECT_EQ(art.Count(), 2);
                EXPECT_EQ(log.Lines(), std::vector<std::string>{});
            } else {
                EXPECT_EQ(art.Count(), 0);
                EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 10000: aArt::Init - Art record count does not fit "
                                                                "the file ->  " + std::to_string(c.count)});
            }
        }
    }
    {
        // A large sparse file claiming the most records a count can give: its
        // size is not enough either, and nothing is read or allocated first.
        At3Writer w;
        w.SetCount(0x7FFFFFFF);
        p.WriteHostFile("huge.at3", Text(w.Bytes()));
        // Extends the file to 1073741824 bytes without writing them, still far less than the
        // claimed directory needs.
        std::filesystem::resize_file(p.HostPath("huge.at3"), std::uintmax_t{1} << 30);
        log.Clear();
        aArt art;
        EXPECT_FALSE(art.Init("huge.at3", 1, 1));
        EXPECT_EQ(log.Lines(), std::vector<std::string>{
                                   "Error 10000: aArt::Init - Art record count does not fit the file ->  2147483647"});
    }
    {
        // A directory that the size allows but that cannot be read.
        At3Writer w;
        w.Add("a", ArchiveBytes("1"));
        w.Add("b", ArchiveBytes("2"));
        WriteArchive(p, "bad.at3", w);
        // Reading stops at byte 297, ten bytes into the second record. The first one loads, so the
        // message names index 1, and yet Count() has to be 0 afterwards.
        p.files->Add(plat::FileFault{.pathContains = "bad.at3", .shortReadAt = 32 + 255 + 10});
        log.Clear();
        aArt art;
        EXPECT_FALSE(art.Init("bad.at3", 1, 1));
        p.files->Clear();
        EXPECT_EQ(art.Count(), 0);
        auto lines = log.Lines();
        ASSERT_FALSE(lines.empty());
        // Only the last line is compared, since read attempts may log others before it.
        EXPECT_EQ(lines.back(), "Error 10000: aArt::Init - Can not Read Art record ->  1");
    }
    {
        // Ten bytes are fewer than the 32 of the header, so Init fails on its first read, after
        // the usual attempts.
        p.WriteHostFile("stub.at3", std::string(10, '\0'));
        log.Clear();
        aArt art;
        EXPECT_FALSE(art.Init("stub.at3", 1, 1));
        EXPECT_EQ(log.Lines(), [] {
            auto l = TryingLines();
            l.push_back("Error 10000: aArt::Init - Can not Read Art Header ->  stub.at3");
            return l;
        }());
        log.Clear();
        EXPECT_FALSE(art.Init("DATA\\none.at3", 1, 1));
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error 3: DATA\\none.at3",
                                                         "Error 10000: aArt::Init - Can not Open file ->  DATA\\none.at3"}));
        // An aArt whose Init failed can still be asked for records and answers null.
        EXPECT_EQ(art.GetRec("x"), nullptr);
    }
}

TEST(aArtHandler, KeysLoadFromMappingAndRefusals) {
    TestPlatform p;
    FakePaths paths;
    At3Writer sys;
    sys.Add("menu.bmp", ArchiveBytes("system"));
    WriteArchive(p, "inst/DATA/SY.at3", sys);
    At3Writer act;
    act.Add("menu.bmp", ArchiveBytes("act seven"));
    // Written in other letter case than the path the handler builds, which is root, DATA,
    // directory name and .at3, as in CD\DATA\a07.at3.
    WriteArchive(p, "CD/data/A07.AT3", act);
    At3Writer one;
    one.Add("x", ArchiveBytes("act one"));
    WriteArchive(p, "CD/data/a01.at3", one);

    aArtHandler h(paths);
    ASSERT_TRUE(h.Init());
    LogCapture log;
    EXPECT_FALSE(h.IsOpen(100, 2));
    ASSERT_TRUE(h.Open(100, 2));
    EXPECT_STREQ(h.Get(0)->Name(), "inst\\DATA\\SY.at3");
    // 2, 3, 4 and 5 all mean the system archive, whatever the space.
    for (std::int32_t from : {2, 3, 4, 5}) {
        EXPECT_TRUE(h.IsOpen(7, from)) << from;
        EXPECT_EQ(h.FindArt(7, from), 0) << from;
    }
    // Space 7 has its own menu.bmp on the disc, but load-from 4 leads to the system archive and
    // its contents.
    EXPECT_TRUE(RecordIs(h.GetData("MENU.BMP", 7, 4), "system"));
    // So an act's Open with 2 or 3 returns at once, opening nothing.
    EXPECT_TRUE(h.Open(7, 2));
    EXPECT_TRUE(h.Open(7, 3));
    EXPECT_EQ(h.Count(), 1);

    ASSERT_TRUE(h.Open(7, 1));
    ASSERT_TRUE(h.Open(1, 1));
    EXPECT_EQ(h.Count(), 3);
    EXPECT_TRUE(RecordIs(h.GetData("menu.bmp", 7, 1), "act seven"));
    EXPECT_TRUE(log.Lines().empty());

    // Not open, and not to be opened.
    EXPECT_EQ(h.GetData("x", 8, 1), nullptr);
    // One failed GetData logs three lines with the same text, ending in the record name, the space
    // and the load-from.
    const std::string notOpen = "Error 10000: aArtHandler::GetData -> File for that GameZone and LoadFrom is not opened  ->  ";
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{notOpen + "x", notOpen + "8", notOpen + "1"}));
    log.Clear();
    EXPECT_FALSE(h.Open(8, 1));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error 3: CD\\DATA\\a08.at3",
                                                     "Error 10000: aArt::Init - Can not Open file ->  CD\\DATA\\a08.at3",
                                                     "Error 10000: aArtHandler::Open - Can not Init Art ->  CD\\DATA\\a08.at3"}));
    // An archive that fails to open leaves no entry behind, so the count stays at 3.
    EXPECT_EQ(h.Count(), 3);

    // The disc's archives go, the install directory's stays.
    EXPECT_TRUE(h.CloseCD());
    EXPECT_EQ(h.Count(), 1);
    EXPECT_TRUE(h.IsOpen(100, 2));
    EXPECT_FALSE(h.IsOpen(7, 1));

    // Without the system archive, other load-froms are refused.
    aArtHandler bare(paths);
    ASSERT_TRUE(bare.Init());
    log.Clear();
    // The same call succeeded on h, where the open system archive answered for load-from 3; here
    // there is none to answer.
    EXPECT_FALSE(bare.Open(7, 3));
    EXPECT_FALSE(bare.Open(7, 0));
    EXPECT_FALSE(bare.Open(7, 6));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error 10000: aArtHandler::Open - Load From not supported ->  3",
                                                     "Error 10000: aArtHandler::Open - Load From not supported ->  0",
                                                     "Error 10000: aArtHandler::Open - Load From not supported ->  6"}));
    bare.DeInit();
    EXPECT_FALSE(bare.IsOpen(100, 2));
    log.Clear();
    // The archive file is there, but after DeInit the handler has no room to hold it. The path is
    // still built and appears in the message.
    EXPECT_FALSE(bare.Open(100, 2));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 10000: aArtHandler::Open - art == NULL  inst\\DATA\\SY.at3"});
}

TEST(aFileIoArt, ReadsSeeksAndBuffersARecord) {
    TestPlatform p;
    FakePaths paths;
    At3Writer sys;
    sys.Add("still.cnm", ArchiveBytes("0123456789"));
    WriteArchive(p, "inst/DATA/SY.at3", sys);
    aArtHandler h(paths);
    ASSERT_TRUE(h.Init());
    ASSERT_TRUE(h.Open(100, 2));
    // The handler is a local object, so this pointer has to be taken back before the test ends;
    // the last part does so.
    SetAppArtHandler(&h);

    aFileIoArt f;
    // Space 3 has no directory in FakePaths. It opens all the same because load-from 2 selects the
    // system archive, and SpaceId() reports the 3 that was passed.
    ASSERT_TRUE(f.Open("STILL.CNM", 'f', 3, 2));
    EXPECT_EQ(f.Size(), 10);
    EXPECT_EQ(f.ReadSize(), 10);
    EXPECT_EQ(f.Position(), 0);
    EXPECT_EQ(f.ReadSource(), 'f');
    EXPECT_EQ(f.SpaceId(), 3);

    char buf[16] = {};
    ASSERT_TRUE(f.Read(buf, 4));
    EXPECT_EQ(std::string(buf, 4), "0123");
    // The buffer pointer follows the reading position: after four bytes it stands on '4'.
    EXPECT_EQ(*f.GetBuffer(), '4');
    struct Case {
        std::int32_t from, offset, method, result, position;
    };
    // Method 0 counts from the start, 1 from the position and 2 backward from the end, so offset 3
    // gives 10 - 3 = 7. An offset of -1 with method 2 would mean 11: it returns 0 and stays at 4.
    // An unknown method returns the position unchanged.
    const Case cases[] = {
        {0, 10, 0, 10, 10},  {0, 11, 0, 0, 0},  {0, -1, 1, 0, 0},  {4, 3, 1, 7, 7},
        {4, 3, 2, 7, 7},     {4, 10, 2, 0, 0},  {4, -1, 2, 0, 4},  {4, 5, 7, 4, 4},
    };
    for (const auto& c : cases) {
        f.Seek(c.from, 0);
        // A result of 0 is ambiguous: it means both a seek to the start and a refused one, so the
        // position is checked as well.
        EXPECT_EQ(f.Seek(c.offset, c.method), c.result) << c.from << " " << c.offset << " " << c.method;
        EXPECT_EQ(f.Position(), c.position) << c.from << " " << c.offset << " " << c.method;
    }
    f.Seek(10, 0);
    EXPECT_FALSE(f.Read(buf, 1));
    // Reading zero bytes succeeds even at the end, as long as a record is open.
    EXPECT_TRUE(f.Read(buf, 0));
    f.Seek(8, 0);
    // 8 + 3 passes the end at 10. The read is refused whole, not cut to two bytes, and the
    // position stays.
    EXPECT_FALSE(f.Read(buf, 3));
    EXPECT_FALSE(f.Read(buf, -1));
    EXPECT_EQ(f.Position(), 8);
    // A size above the record's 10 bytes is ignored; a smaller one is taken over as the read size.
    f.SetSize(11);
    EXPECT_EQ(f.ReadSize(), 10);
    f.SetSize(6);
    EXPECT_EQ(f.ReadSize(), 6);

    LogCapture log;
    EXPECT_TRUE(f.ReadBuf(6));
    // The same request again is refused, since the record was already handed out once.
    EXPECT_FALSE(f.ReadBuf(6));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Error 0: aFileIoArt::ReadBuf -> ILLIGAL !!!!!!!!!!!!!!! STILL.CNM"});

    // A new Open starts the counter again; a failed one keeps the name.
    ASSERT_TRUE(f.Open("still.cnm", 'f', 100, 2));
    EXPECT_TRUE(f.ReadBuf(0));
    log.Clear();
    EXPECT_FALSE(f.Open("gone.cnm", 'f', 100, 2));
    EXPECT_EQ(f.GetBuffer(), nullptr);
    // A failed Open drops the earlier record, so even a read of zero bytes now fails.
    EXPECT_FALSE(f.Read(buf, 0));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error 0: aArt::GetRec -> WRONG index  -1",
                                                     "Error 100: aFileIoArt::Open -> datbuf == 0 ->  gone.cnm",
                                                     "Error 0: aFileIoArt::GetBuffer bufpos == NULL ->  gone.cnm",
                                                     "Error 0: aFileIoArt::Read -> datbuf == NULL gone.cnm"}));
    f.DeInit();
    log.Clear();
    EXPECT_EQ(f.GetBuffer(), nullptr);
    // DeInit forgets the name too, and messages then show a placeholder in its place.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 0: aFileIoArt::GetBuffer bufpos == NULL ->  NO NAME"});

    // Without the application's handler nothing opens.
    SetAppArtHandler(nullptr);
    log.Clear();
    EXPECT_FALSE(f.Open("still.cnm", 'f', 7, 2));
    // The number after "Error" is the space passed to Open, 7 here and 100 above.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 7: aFileIoArt::Open -> datbuf == 0 ->  still.cnm"});
}
