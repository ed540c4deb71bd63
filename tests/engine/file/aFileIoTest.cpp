#include "engine/file/aFileIo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "engine/file/aFileIoBuf.h"
#include "tests/support/CountingFileSystem.h"
#include "tests/support/FileIoLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PatternFile.h"
#include "tests/support/TestPlatform.h"

TEST(aFileIo, ReadsAcrossABlockBoundaryAndStraightIntoTheDestination) {
    CountingPlatform cp;
    cp.p.WriteHostFile("data.bin", PatternFile(20000));
    aFileIo f;
    ASSERT_TRUE(f.Open("DATA.BIN", GENERIC_READ));

    // 6 bytes from the first block, 4 from the second.
    std::uint8_t buf[8192 + 16];
    EXPECT_EQ(f.Seek(4090, 0), 4090);
    ASSERT_TRUE(f.Read(buf, 10));
    EXPECT_TRUE(HoldsPattern(buf, 4090, 10));
    EXPECT_EQ(f.Tell(), 4100);
    EXPECT_EQ(cp.files.reads, 2);

    // Whole blocks from a block start go straight to the destination: one
    // file read each, and nothing is left in the cache.
    f.Seek(8192, 0);
    ASSERT_TRUE(f.Read(buf, 8192));
    EXPECT_TRUE(HoldsPattern(buf, 8192, 8192));
    EXPECT_EQ(cp.files.reads, 4);
    ASSERT_TRUE(f.Read(buf, 1));
    EXPECT_TRUE(HoldsPattern(buf, 16384, 1));
    EXPECT_EQ(cp.files.reads, 5);

    // A cached first block is copied from the cache, the second comes from
    // the file.
    f.Seek(0, 0);
    ASSERT_TRUE(f.Read(buf, 10));
    EXPECT_EQ(cp.files.reads, 6);
    f.Seek(0, 0);
    ASSERT_TRUE(f.Read(buf, 8192));
    EXPECT_TRUE(HoldsPattern(buf, 0, 8192));
    EXPECT_EQ(cp.files.reads, 7);
    EXPECT_EQ(f.Tell(), 8192);

    // Small reads inside one block cost one file read in all.
    f.Seek(12288, 0);
    for (std::uint32_t at = 12288; at < 12288 + 4096; at += 4) {
        std::uint8_t four[4];
        ASSERT_TRUE(f.Read(four, 4));
        ASSERT_TRUE(HoldsPattern(four, at, 4));
    }
    EXPECT_EQ(cp.files.reads, 8);
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.Close());
}

TEST(aFileIo, AShortReadAtTheEndFailsAndKeepsThePosition) {
    TestPlatform p;
    p.WriteHostFile("data.bin", PatternFile(5000));
    aFileIo f;
    ASSERT_TRUE(f.Open("data.bin", GENERIC_READ));
    std::uint8_t buf[100] = {};

    // One attempt succeeds with what there is.
    f.Seek(4960, 0);
    std::int32_t got = -1;
    EXPECT_TRUE(f.CacheRead(buf, 100, &got));
    EXPECT_EQ(got, 40);
    EXPECT_TRUE(HoldsPattern(buf, 4960, 40));
    EXPECT_EQ(f.Tell(), 5000);

    // Read wants all of it.
    LogCapture log;
    f.Seek(4960, 0);
    EXPECT_FALSE(f.Read(buf, 100));
    EXPECT_EQ(f.Tell(), 4960);
    EXPECT_EQ(log.Lines(), TryingLines());

    // At the end nothing is delivered: each attempt reports the limit.
    log.Clear();
    f.Seek(5000, 0);
    EXPECT_FALSE(f.Read(buf, 4));
    EXPECT_EQ(f.Tell(), 5000);
    std::vector<std::string> expected;
    for (const auto& trying : TryingLines()) {
        expected.push_back("Error 0: aFileIo::CacheRead - reading past cache limits (0..EOF) !!!!");
        expected.push_back(
            "Error 0: readpos=00001388, filepos=00001388, cachepos=00001000, cachesize=904, csize=0, Size=4");
        expected.push_back(trying);
    }
    EXPECT_EQ(log.Lines(), expected);

    // Reading goes on normally afterwards.
    log.Clear();
    f.Seek(4990, 0);
    ASSERT_TRUE(f.Read(buf, 10));
    EXPECT_TRUE(HoldsPattern(buf, 4990, 10));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(aFileIo, InjectedReadFaults) {
    CountingPlatform cp;
    TestPlatform& p = cp.p;
    p.WriteHostFile("short.bin", PatternFile(10000));
    p.WriteHostFile("err.bin", PatternFile(10000));
    p.files->Add(plat::FileFault{.pathContains = "short", .shortReadAt = 6000});
    p.files->Add(plat::FileFault{.pathContains = "err", .readErrorAt = 5000});
    std::uint8_t buf[3000];
    LogCapture log;

    // A block cut short mid-file is a short delivery: Read fails, whole.
    // Each attempt reads the block from the file again, not from the cache.
    aFileIo s;
    ASSERT_TRUE(s.Open("short.bin", GENERIC_READ));
    s.Seek(5000, 0);
    EXPECT_FALSE(s.Read(buf, 2000));
    EXPECT_EQ(s.Tell(), 5000);
    EXPECT_EQ(log.Lines(), TryingLines());
    EXPECT_EQ(cp.files.reads, 3);

    log.Clear();
    aFileIo e;
    ASSERT_TRUE(e.Open("err.bin", GENERIC_READ));
    e.Seek(4500, 0);
    EXPECT_FALSE(e.Read(buf, 10));
    EXPECT_EQ(e.Tell(), 4500);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Error 0: aFileIo::CacheRead - Read error !!!!");
    EXPECT_EQ(lines[1], "Error 5: aFileIo::Read -> Trying:  1");
    // The block before the fault still reads.
    e.Seek(100, 0);
    EXPECT_TRUE(e.Read(buf, 3000));
    EXPECT_TRUE(HoldsPattern(buf, 100, 3000));
}

TEST(aFileIo, WriteSeekAndRewriteAHeader) {
    TestPlatform p;
    aFileIo f;
    ASSERT_TRUE(f.Open("out\\..\\Image.bmp", GENERIC_WRITE));
    const std::string first(14, 'a'), body(1000, 'b'), second = "HEADER-second!";
    ASSERT_TRUE(f.Write(first.data(), 14));
    ASSERT_TRUE(f.Write(body.data(), 1000));
    EXPECT_EQ(f.Tell(), 1014);
    EXPECT_EQ(f.Seek(0, 0), 0);
    ASSERT_TRUE(f.Write(second.data(), 14));
    EXPECT_EQ(f.Tell(), 14);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(p.ReadHostFile("Image.bmp"), second + body);

    // Writing through the cache: the rewritten bytes are what a read sees.
    ASSERT_TRUE(f.Open("image.bmp", GENERIC_READ | GENERIC_WRITE));
    char buf[20] = {};
    ASSERT_TRUE(f.Read(buf, 20));
    f.Seek(2, 0);
    ASSERT_TRUE(f.Write("xyz", 3));
    f.Seek(0, 0);
    ASSERT_TRUE(f.Read(buf, 20));
    EXPECT_EQ(std::string(buf, 20), "HExyzR-second!bbbbbb");
    // A write past the end of the cached part, then a read of it.
    f.Seek(0, 2);
    ASSERT_TRUE(f.Write("tail", 4));
    f.Seek(-6, 2);
    ASSERT_TRUE(f.Read(buf, 6));
    EXPECT_EQ(std::string(buf, 6), "bbtail");
    f.Close();

    // GENERIC_WRITE truncates; read and write together create a new file.
    ASSERT_TRUE(f.Open("image.bmp", GENERIC_WRITE));
    f.Close();
    EXPECT_EQ(p.ReadHostFile("Image.bmp"), "");
    ASSERT_TRUE(f.Open("new.sav", GENERIC_READ | GENERIC_WRITE));
    f.Close();
    EXPECT_TRUE(p.files->Exists("new.sav"));
}

TEST(aFileIo, FailedWritesReportFailure) {
    TestPlatform p;
    p.files->Add(plat::FileFault{.pathContains = "full", .shortWriteAt = 100});
    p.files->Add(plat::FileFault{.pathContains = "broken", .writeErrorAt = 10});
    LogCapture log;
    const std::string bytes(80, 'z');

    aFileIo f;
    ASSERT_TRUE(f.Open("full.sav", GENERIC_WRITE));
    EXPECT_TRUE(f.Write(bytes.data(), 80));
    EXPECT_FALSE(f.Write(bytes.data(), 80));  // only 20 of 80 fit
    EXPECT_EQ(f.Tell(), 80);
    f.Close();

    aFileIo g;
    ASSERT_TRUE(g.Open("broken.sav", GENERIC_WRITE));
    EXPECT_FALSE(g.Write(bytes.data(), 80));
    g.Close();

    // A file opened for reading cannot be written, nor a closed one.
    p.WriteHostFile("ro.bin", "abc");
    aFileIo r;
    ASSERT_TRUE(r.Open("ro.bin", GENERIC_READ));
    EXPECT_FALSE(r.Write("x", 1));
    r.Close();
    EXPECT_FALSE(r.Write("x", 1));
    EXPECT_EQ(log.Lines(), std::vector<std::string>(4, "Error 5: "));
    EXPECT_EQ(p.ReadHostFile("ro.bin"), "abc");
}

TEST(aFileIo, SeekMethods) {
    TestPlatform p;
    p.WriteHostFile("data.bin", PatternFile(100));
    aFileIo f;
    ASSERT_TRUE(f.Open("data.bin", GENERIC_READ));
    struct Case {
        std::int32_t from, offset, method, result, position;
    };
    const Case cases[] = {
        {0, 40, 0, 40, 40},     {2, -5, 1, 0, 0},      {10, 5, 1, 15, 15},   {0, -10, 2, 90, 90},
        {0, 0, 2, 100, 100},    {0, 150, 2, 250, 250},  // past the end is a place, not a failure
        {30, -200, 2, 0, 30},   // before the start: refused, position kept
        {30, 5, 3, 0, 30},      {30, 5, -1, 0, 30},     // unknown methods change nothing
    };
    for (const auto& c : cases) {
        f.Seek(c.from, 0);
        EXPECT_EQ(f.Seek(c.offset, c.method), c.result) << c.from << " " << c.offset << " " << c.method;
        EXPECT_EQ(f.Tell(), c.position) << c.from << " " << c.offset << " " << c.method;
    }
    // Reads follow seeks from the end.
    std::uint8_t buf[10];
    f.Seek(-10, 2);
    ASSERT_TRUE(f.Read(buf, 10));
    EXPECT_TRUE(HoldsPattern(buf, 90, 10));
}

TEST(aFileIo, OpenRefusesLongNamesAndMissingFiles) {
    TestPlatform p;
    LogCapture log;
    // 259 characters still fit the path buffer; 260 do not, even when the
    // file exists.
    const std::string dir(200, 'd');
    const std::string fits = dir + "\\" + std::string(58, 'f');
    const std::string tooLong = dir + "\\" + std::string(59, 'f');
    ASSERT_EQ(fits.size(), 259u);
    p.WriteHostFile(dir + "/" + std::string(58, 'f'), "ok");
    p.WriteHostFile(dir + "/" + std::string(59, 'f'), "ok");
    aFileIo f;
    EXPECT_TRUE(f.Open(fits.c_str(), GENERIC_READ));
    EXPECT_STREQ(f.Name(), fits.c_str());
    EXPECT_FALSE(f.Open(tooLong.c_str(), GENERIC_READ));
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.Name(), nullptr);
    EXPECT_FALSE(f.Open("DATA\\missing.bmp", GENERIC_READ));
    EXPECT_FALSE(f.Open("nothing.bin", 0x1234));  // an odd access reads
    EXPECT_FALSE(p.files->Exists("nothing.bin"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error 3: " + tooLong, "Error 3: DATA\\missing.bmp",
                                                     "Error 3: nothing.bin"}));
}

TEST(aFileIo, DestructorAndReopenCloseTheHandle) {
    CountingPlatform cp;
    cp.p.WriteHostFile("a.bin", "a");
    cp.p.WriteHostFile("b.bin", "b");
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("a.bin", GENERIC_READ));
        ASSERT_TRUE(f.Open("b.bin", GENERIC_READ));
        EXPECT_EQ(cp.files.open, 1);
        EXPECT_EQ(f.ReadByte(), 'b');
    }
    EXPECT_EQ(cp.files.open, 0);
}

TEST(aFileIo, ReadsWithTheCacheOff) {
    TestPlatform p;
    p.WriteHostFile("data.bin", PatternFile(10000));
    aFileIo f;
    ASSERT_TRUE(f.Open("data.bin", GENERIC_READ));
    std::uint8_t buf[5000];
    ASSERT_TRUE(f.Read(buf, 100));
    f.CacheOff();
    EXPECT_FALSE(f.IsCacheOn());
    ASSERT_TRUE(f.Read(buf, 5000));
    EXPECT_TRUE(HoldsPattern(buf, 100, 5000));
    f.Seek(7000, 0);
    ASSERT_TRUE(f.Read(buf, 10));
    EXPECT_TRUE(HoldsPattern(buf, 7000, 10));
    EXPECT_EQ(f.Tell(), 7010);
    f.Seek(9995, 0);
    EXPECT_FALSE(f.Read(buf, 10));
    EXPECT_EQ(f.Tell(), 9995);
    f.CacheOn();
    EXPECT_EQ(f.Tell(), 9995);
    ASSERT_TRUE(f.Read(buf, 5));
    EXPECT_TRUE(HoldsPattern(buf, 9995, 5));
}

TEST(aFileIo, LittleEndianFields) {
    TestPlatform p;
    aFileIo f;
    ASSERT_TRUE(f.Open("rec.bin", GENERIC_WRITE));
    EXPECT_TRUE(f.WriteU8(0x12));
    EXPECT_TRUE(f.WriteU16(0x3456));
    EXPECT_TRUE(f.WriteU32(0x789ABCDEu));
    EXPECT_TRUE(f.WriteI32(-2));
    f.Close();
    EXPECT_EQ(p.ReadHostFile("rec.bin"), std::string("\x12\x56\x34\xDE\xBC\x9A\x78\xFE\xFF\xFF\xFF", 11));
    ASSERT_TRUE(f.Open("rec.bin", GENERIC_READ));
    std::uint8_t a;
    std::uint16_t b;
    std::uint32_t c;
    std::int32_t d;
    EXPECT_TRUE(f.ReadU8(a) && f.ReadU16(b) && f.ReadU32(c) && f.ReadI32(d));
    EXPECT_EQ(a, 0x12);
    EXPECT_EQ(b, 0x3456);
    EXPECT_EQ(c, 0x789ABCDEu);
    EXPECT_EQ(d, -2);
    LogCapture quiet;
    EXPECT_FALSE(f.ReadU32(c));
    EXPECT_EQ(c, 0u);
}

TEST(aFileIoBuf, ReadsRecordsIntoItsBuffer) {
    TestPlatform p;
    p.WriteHostFile("movie.ci2", PatternFile(3000));
    aFileIoBuf f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    EXPECT_EQ(f.ReadChunk(), -1);  // no buffer yet
    ASSERT_TRUE(f.Init(2048));
    EXPECT_EQ(f.Capacity(), 2048);
    EXPECT_EQ(f.ReadSize(), 2048);
    EXPECT_EQ(f.LastCount(), -1);
    // The slack past the capacity is there and zero.
    for (std::int32_t i = 0; i < 2048 + aFileIoBuf::kSlack; ++i) ASSERT_EQ(f.GetBuffer()[i], 0);

    ASSERT_TRUE(f.ReadBuf(1000));
    EXPECT_TRUE(HoldsPattern(f.GetBuffer(), 0, 1000));
    f.SetSize(4096);  // above the capacity: ignored
    EXPECT_EQ(f.ReadSize(), 2048);
    f.SetSize(1500);
    EXPECT_EQ(f.ReadChunk(), 1500);
    EXPECT_TRUE(HoldsPattern(f.GetBuffer(), 1000, 1500));
    EXPECT_EQ(f.ReadChunk(), 500);
    EXPECT_EQ(f.LastCount(), 500);
    EXPECT_TRUE(HoldsPattern(f.GetBuffer(), 2500, 500));

    LogCapture log;
    f.Seek(2900, 0);
    EXPECT_FALSE(f.ReadBuf(200));  // only 100 left
    EXPECT_FALSE(f.ReadBuf(2049));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Error 5: ",
                               "Error 0: aFileIoBuf::ReadBuf -> Size iz longer than buffer ->  2049, 2048"}));
    EXPECT_TRUE(f.DeInit());
    EXPECT_EQ(f.GetBuffer(), nullptr);
    EXPECT_EQ(f.Capacity(), 0);
    EXPECT_EQ(f.LastCount(), -1);

    log.Clear();
    EXPECT_FALSE(f.Init(-1));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 0: aFileIoBuf::Init -> GlobalAlloc failed ->  movie.ci2"});
}

TEST(aFileIo, CloseReportsTheSystemsCloseResult) {
    TestPlatform p;
    p.files->Add(plat::FileFault{.pathContains = "lost", .closeError = true});
    aFileIo lost;
    ASSERT_TRUE(lost.Open("lost.bin", GENERIC_WRITE));
    EXPECT_TRUE(lost.Write("abcd", 4));
    EXPECT_FALSE(lost.Close());
    // The handle is gone all the same: nothing is left to close.
    EXPECT_FALSE(lost.IsOpen());
    EXPECT_FALSE(lost.Close());
    aFileIo kept;
    ASSERT_TRUE(kept.Open("kept.bin", GENERIC_WRITE));
    EXPECT_TRUE(kept.Write("abcd", 4));
    EXPECT_TRUE(kept.Close());
    EXPECT_EQ(p.ReadHostFile("kept.bin"), "abcd");
}
