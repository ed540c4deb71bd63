#include "engine/file/aFileIoStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "engine/file/aFileIo.h"
#include "engine/file/aFileIoBuf.h"
#include "tests/support/CountingFileSystem.h"
#include "tests/support/FileIoLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PatternFile.h"
#include "tests/support/TestPlatform.h"

TEST(aFileIoStream, StreamsTheRestOfAFileFromMidway) {
    CountingPlatform cp;
    cp.p.WriteHostFile("movie.ci2", PatternFile(100000));
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    f.Seek(70000, 0);
    f.StreamOn();
    ASSERT_TRUE(f.IsStreaming());
    EXPECT_FALSE(f.IsCacheOn());
    EXPECT_EQ(f.Tell(), 70000);

    std::vector<std::uint8_t> buf(70000);
    std::int32_t got = -1;
    EXPECT_TRUE(StreamRead(buf.data(), 40000, &got));
    EXPECT_EQ(got, 30000);
    EXPECT_TRUE(HoldsPattern(buf.data(), 70000, 30000));
    EXPECT_EQ(f.Tell(), 100000);
    // The thread began at the 64 KB block holding 70000 and read the rest
    // of the file, 34464 bytes, in one go.
    EXPECT_EQ(cp.files.reads, 1);

    // Nothing is left: Read fails, the reading position stays.
    LogCapture log;
    EXPECT_FALSE(f.Read(buf.data(), 10));
    EXPECT_EQ(log.Lines(), TryingLines());
    EXPECT_EQ(f.Tell(), 100000);

    // Back to the start of the file and through all of it in uneven pieces.
    log.Clear();
    EXPECT_EQ(f.Seek(0, 0), 0);
    std::uint32_t at = 0;
    for (std::int32_t n : {1, 4095, 4097, 65536, 25000, 1271}) {
        ASSERT_TRUE(f.Read(buf.data(), n)) << at;
        ASSERT_TRUE(HoldsPattern(buf.data(), at, static_cast<std::uint32_t>(n))) << at;
        at += static_cast<std::uint32_t>(n);
    }
    EXPECT_EQ(at, 100000u);
    EXPECT_TRUE(log.Lines().empty());
    f.StreamOff();
    EXPECT_FALSE(f.IsStreaming());
}

TEST(aFileIoStream, TakesRecordsInOnePieceAcrossTheRingsEnd) {
    TestPlatform p;
    const std::uint32_t size = 3 * 1024 * 1024;
    p.WriteHostFile("movie.ci2", PatternFile(size));
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    f.StreamOn();

    // 20000-byte records one after the other: the ring wraps twice,
    // the records across its end come through the spill area.
    std::uint32_t at = 0;
    int wrapped = 0;
    while (at + 20000 <= size) {
        const std::uint8_t* r = StreamTake(20000, 20000);
        ASSERT_NE(r, nullptr) << at;
        ASSERT_TRUE(HoldsPattern(r, at, 20000)) << at;
        if ((at & 0xFFFFF) + 20000 > 0x100000) ++wrapped;
        at += 20000;
    }
    EXPECT_EQ(wrapped, 2);
    EXPECT_EQ(StreamTell(), static_cast<std::int32_t>(at));

    // A record starting 1024 bytes before the ring's end.
    StreamSeek(0x200000 - 1024, 0);
    const std::uint8_t* r = StreamTake(5000, 5000);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(HoldsPattern(r, 0x200000 - 1024, 5000));

    // One whose part past the ring's end is longer than the spill area gets
    // a copy of its own.
    const std::int32_t longer = 1024 + kStreamSpillSize + 1;
    StreamSeek(0x200000 - 1024, 0);
    r = StreamTake(longer, longer);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(HoldsPattern(r, 0x200000 - 1024, static_cast<std::uint32_t>(longer)));
    EXPECT_EQ(StreamTell(), 0x200000 - 1024 + longer);

    // Advance and span may differ: look at a header, then take the record.
    StreamSeek(1000, 0);
    r = StreamTake(0, 16);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(HoldsPattern(r, 1000, 16));
    EXPECT_EQ(StreamTell(), 1000);
    f.StreamOff();
}

TEST(aFileIoStream, TakesPastTheEndAndOversizeRequestsAreRefusedAtOnce) {
    TestPlatform p;
    p.WriteHostFile("movie.ci2", PatternFile(100000));
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    f.StreamOn();
    LogCapture log;
    StreamSeek(99990, 0);
    EXPECT_EQ(StreamTake(20, 20), nullptr);
    EXPECT_EQ(StreamTell(), 99990);
    const std::uint8_t* r = StreamTake(10, 10);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(HoldsPattern(r, 99990, 10));

    StreamSeek(0, 0);
    std::uint8_t byte;
    std::int32_t got = -1;
    EXPECT_EQ(StreamTake(-1, 10), nullptr);
    EXPECT_EQ(StreamTake(10, -1), nullptr);
    EXPECT_EQ(StreamTake(kStreamWindow + 1, kStreamWindow + 1), nullptr);
    EXPECT_FALSE(StreamRead(&byte, -1, &got));
    EXPECT_EQ(got, 0);
    std::vector<std::uint8_t> big(kStreamWindow + 1);
    EXPECT_FALSE(StreamRead(big.data(), kStreamWindow + 1, &got));
    EXPECT_EQ(got, 0);
    EXPECT_EQ(StreamTell(), 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Error 0: StreamTake -> past the end of the file  99990, 20",
                               "Error 0: StreamTake -> wrong size  -1, 10",
                               "Error 0: StreamTake -> wrong size  10, -1",
                               "Error 0: StreamTake -> wrong size  917505, 917505",
                               "Error 0: StreamRead -> wrong size  -1",
                               "Error 0: StreamRead -> wrong size  917505",
                           }));
    // The largest request there is still arrives.
    got = -1;
    EXPECT_TRUE(StreamRead(big.data(), kStreamWindow, &got));
    EXPECT_EQ(got, 100000);
    f.StreamOff();

    // Nothing streams: the consumers refuse.
    EXPECT_EQ(StreamTake(1, 1), nullptr);
    EXPECT_FALSE(StreamRead(&byte, 1, &got));
    EXPECT_EQ(StreamTell(), 0);
}

TEST(aFileIoStream, SeeksBackwardAndFarForward) {
    TestPlatform p;
    const std::uint32_t size = 4 * 1024 * 1024;
    p.WriteHostFile("movie.ci2", PatternFile(size));
    // The thread would fail in this stretch if it read through it rather
    // than jump over it.
    p.files->Add(plat::FileFault{.pathContains = "movie", .readErrorAt = 2 * 1024 * 1024});
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    f.StreamOn();
    std::vector<std::uint8_t> buf(50000);

    ASSERT_TRUE(f.Read(buf.data(), 50000));
    f.Seek(500000, 0);  // forward, inside what is read ahead
    ASSERT_TRUE(f.Read(buf.data(), 50000));
    EXPECT_TRUE(HoldsPattern(buf.data(), 500000, 50000));

    f.Seek(1000, 0);  // back behind the released position
    ASSERT_TRUE(f.Read(buf.data(), 50000));
    EXPECT_TRUE(HoldsPattern(buf.data(), 1000, 50000));

    EXPECT_EQ(f.Seek(3 * 1024 * 1024 + 7, 0), 3 * 1024 * 1024 + 7);  // far beyond the window
    ASSERT_TRUE(f.Read(buf.data(), 50000));
    EXPECT_TRUE(HoldsPattern(buf.data(), 3 * 1024 * 1024 + 7, 50000));

    EXPECT_EQ(f.Seek(-100, 2), static_cast<std::int32_t>(size - 100));
    EXPECT_EQ(f.Seek(-50, 1), static_cast<std::int32_t>(size - 150));
    ASSERT_TRUE(f.Read(buf.data(), 150));
    EXPECT_TRUE(HoldsPattern(buf.data(), size - 150, 150));
    EXPECT_EQ(f.Seek(-10, 0), 0);  // negative targets become 0
    ASSERT_TRUE(f.Read(buf.data(), 10));
    EXPECT_TRUE(HoldsPattern(buf.data(), 0, 10));

    // Seeks posted one after the other before any read: the last one counts.
    for (std::int32_t to : {2 * 1024 * 1024 + 100000, 10, 3 * 1024 * 1024, 2000}) {
        f.Seek(to, 0);
        EXPECT_EQ(f.Tell(), to);
    }
    ASSERT_TRUE(f.Read(buf.data(), 100));
    EXPECT_TRUE(HoldsPattern(buf.data(), 2000, 100));
}

TEST(aFileIoStream, AReadErrorMidFileFailsTheConsumerWithoutHanging) {
    TestPlatform p;
    p.WriteHostFile("movie.ci2", PatternFile(1000000));
    p.files->Add(plat::FileFault{.pathContains = "movie", .readErrorAt = 300000});
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    f.StreamOn();
    std::vector<std::uint8_t> buf(100000);
    ASSERT_TRUE(f.Read(buf.data(), 100000));
    ASSERT_TRUE(f.Read(buf.data(), 100000));
    EXPECT_TRUE(HoldsPattern(buf.data(), 100000, 100000));

    // The 64 KB read holding 300000 fails: 262144 is the last byte loaded.
    LogCapture log;
    EXPECT_FALSE(f.Read(buf.data(), 100000));
    EXPECT_EQ(f.Tell(), 200000);
    EXPECT_EQ(log.Lines(), TryingLines());
    std::int32_t got = -1;
    EXPECT_TRUE(StreamRead(buf.data(), 100000, &got));
    EXPECT_EQ(got, 262144 - 200000);
    EXPECT_TRUE(HoldsPattern(buf.data(), 200000, static_cast<std::uint32_t>(got)));

    f.Seek(250000, 0);
    EXPECT_EQ(StreamTake(20000, 20000), nullptr);
    EXPECT_EQ(f.Seek(250000, 0), 250000);
    const std::uint8_t* r = StreamTake(10000, 10000);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(HoldsPattern(r, 250000, 10000));

    // Beyond the fault reading starts afresh.
    f.Seek(400000, 0);
    ASSERT_TRUE(f.Read(buf.data(), 100000));
    EXPECT_TRUE(HoldsPattern(buf.data(), 400000, 100000));
}

TEST(aFileIoStream, EachReadAttemptAtAFailedBlockGoesBackToTheDisc) {
    CountingPlatform cp;
    cp.p.WriteHostFile("movie.ci2", PatternFile(300000));
    cp.p.files->Add(plat::FileFault{.pathContains = "movie", .readErrorAt = 200000});
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    f.StreamOn();
    std::vector<std::uint8_t> buf(196608);
    ASSERT_TRUE(f.Read(buf.data(), 196608));
    // The reader stands where the thread stopped; the block there fails.
    const int before = cp.files.reads;
    LogCapture log;
    EXPECT_FALSE(f.Read(buf.data(), 10));
    EXPECT_EQ(log.Lines(), TryingLines());
    EXPECT_EQ(f.Tell(), 196608);
    // The first attempt may find the failure already there; the other two
    // each ask the thread to read the block again.
    EXPECT_GE(cp.files.reads - before, 2);
}

TEST(aFileIoStream, ASlowDiscStillDeliversEveryByteInOrder) {
    TestPlatform p;
    const std::uint32_t size = 2 * 1024 * 1024 + 333;
    p.WriteHostFile("movie.ci2", PatternFile(size));
    // Real time here: the reader must truly overtake the thread and wait.
    plat::RealClock real;
    plat::FaultyFileSystem slow(*p.host, real);
    slow.Add(plat::FileFault{.pathContains = "", .slowReadMs = 1});
    plat::Services previous = plat::Install(plat::Services{&p.clock, &slow, &p.registry, &p.random});
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
        f.StreamOn();
        std::vector<std::uint8_t> buf(65536);
        std::uint32_t at = 0;
        for (std::uint32_t n = 1; at < size; n = n * 7 % 65536 + 1) {
            std::int32_t want = static_cast<std::int32_t>(std::min(n, size - at));
            if (n % 2) {
                ASSERT_TRUE(f.Read(buf.data(), want)) << at;
                ASSERT_TRUE(HoldsPattern(buf.data(), at, static_cast<std::uint32_t>(want))) << at;
            } else {
                const std::uint8_t* r = StreamTake(want, want);
                ASSERT_NE(r, nullptr) << at;
                ASSERT_TRUE(HoldsPattern(r, at, static_cast<std::uint32_t>(want))) << at;
            }
            at += static_cast<std::uint32_t>(want);
        }
        EXPECT_EQ(f.Tell(), static_cast<std::int32_t>(size));
    }
    plat::Install(previous);
}

TEST(aFileIoStream, AfterStreamOffReadingGoesOnAtTheReadersPosition) {
    TestPlatform p;
    p.WriteHostFile("movie.ci2", PatternFile(500000));
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    f.Seek(5000, 0);
    f.StreamOn();
    std::vector<std::uint8_t> buf(1000);
    ASSERT_TRUE(f.Read(buf.data(), 1000));
    EXPECT_NE(f.GetStreamBuffer(), nullptr);
    f.StreamOff();
    EXPECT_EQ(f.GetStreamBuffer(), nullptr);
    EXPECT_FALSE(f.IsStreaming());
    EXPECT_FALSE(f.IsCacheOn());
    EXPECT_EQ(f.Tell(), 6000);
    ASSERT_TRUE(f.Read(buf.data(), 10));
    EXPECT_TRUE(HoldsPattern(buf.data(), 6000, 10));

    // A pending seek is where the reader stands.
    f.StreamOn();
    f.Seek(100, 0);
    f.StreamOff();
    EXPECT_EQ(f.Tell(), 100);
    ASSERT_TRUE(f.Read(buf.data(), 10));
    EXPECT_TRUE(HoldsPattern(buf.data(), 100, 10));
    f.CacheOn();
    EXPECT_EQ(f.Tell(), 110);
    ASSERT_TRUE(f.Read(buf.data(), 10));
    EXPECT_TRUE(HoldsPattern(buf.data(), 110, 10));

    // Close and the destructor stop a stream still running.
    f.StreamOn();
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(StreamActive());
    aFileIo g;
    ASSERT_TRUE(g.Open("movie.ci2", GENERIC_READ));
    g.StreamOn();
    EXPECT_TRUE(StreamActive());
    {
        aFileIo h;
        ASSERT_TRUE(h.Open("movie.ci2", GENERIC_READ));
        h.StreamOn();  // one stream at a time: h keeps its cache
        EXPECT_FALSE(h.IsStreaming());
        EXPECT_TRUE(h.IsCacheOn());
    }
    EXPECT_TRUE(g.IsStreaming());
}

namespace {

// The stop seam's side of the test: once armed, the thread's next pass
// through the seam reports it and lingers there, so that the test's stop is
// posted between the thread's read of its wake counter and of its stop flag.
std::atomic<bool> seamArmed{false};
std::promise<void>* seamReached = nullptr;

void LingerInTheSeam() {
    if (!seamArmed.exchange(false)) return;
    seamReached->set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

}  // namespace

// A stop posted while the thread is between its two reads still ends it:
// had it read the stop flag first, it would go to sleep on a wake counter
// that already holds the stop's bump, and the join would never return.
TEST(aFileIoStream, AStopPostedBetweenTheThreadsTwoReadsIsNeverSleptThrough) {
    TestPlatform p;
    p.WriteHostFile("movie.ci2", PatternFile(1000));
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    f.StreamOn();
    ASSERT_TRUE(f.IsStreaming());
    std::vector<std::uint8_t> buf(1000);
    std::int32_t got = 0;
    // The whole file is loaded: from here on the thread only sleeps.
    ASSERT_TRUE(StreamRead(buf.data(), 1000, &got));
    ASSERT_EQ(got, 1000);

    std::promise<void> reached;
    seamReached = &reached;
    StreamSetStopSeam(LingerInTheSeam);
    seamArmed = true;
    // A read at the end wakes the thread without giving it work.
    ASSERT_TRUE(StreamRead(buf.data(), 1, &got));
    ASSERT_EQ(reached.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto stopped = std::async(std::launch::async, [&] { f.StreamOff(); });
    const bool joined = stopped.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(joined) << "the thread slept through its stop";
    // Wakes a thread that slept through it, so that the test can end.
    if (!joined) StreamSeek(1 << 20, 0);
    stopped.wait();
    StreamSetStopSeam(nullptr);
    seamArmed = false;
    seamReached = nullptr;
    EXPECT_FALSE(StreamActive());
}

TEST(aFileIoStream, WritingAStreamedFileIsRefused) {
    TestPlatform p;
    p.WriteHostFile("movie.ci2", PatternFile(1000));
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ | GENERIC_WRITE));
    f.StreamOn();
    LogCapture log;
    EXPECT_FALSE(f.Write("x", 1));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 5: "});
    f.StreamOff();
    EXPECT_EQ(p.ReadHostFile("movie.ci2"), PatternFile(1000));
}

TEST(aFileIoStream, BufferedRecordsComeFromTheRing) {
    TestPlatform p;
    p.WriteHostFile("movie.ci2", PatternFile(300000));
    aFileIoBuf f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    ASSERT_TRUE(f.Init(100000));
    f.StreamOn();
    f.Seek(1234, 0);
    ASSERT_TRUE(f.ReadBuf(90000));
    f.StreamOff();
    EXPECT_TRUE(HoldsPattern(f.GetBuffer(), 1234, 90000));

    f.StreamOn();
    EXPECT_EQ(f.ReadChunk(), 100000);
    f.SetSize(50000);
    EXPECT_EQ(f.ReadChunk(), 50000);
    EXPECT_EQ(f.Tell(), 1234 + 90000 + 150000);
    // In stream mode the buffer is the ring at the reading position.
    EXPECT_EQ(f.GetBuffer(), f.GetStreamBuffer());
    f.StreamOff();
    EXPECT_TRUE(HoldsPattern(f.GetBuffer(), 1234 + 90000 + 100000, 50000));
}

// Random reads, takes and seeks against the known contents; meant for the
// ThreadSanitizer run as much as for the bytes.
TEST(aFileIoStream, RandomAccessAgainstTheReadAheadThread) {
    TestPlatform p;
    const std::uint32_t size = 3 * 1024 * 1024 + 17;
    p.WriteHostFile("movie.ci2", PatternFile(size));
    aFileIo f;
    ASSERT_TRUE(f.Open("movie.ci2", GENERIC_READ));
    f.StreamOn();
    std::mt19937 rng(4);
    std::vector<std::uint8_t> buf(kStreamWindow);
    std::uint32_t at = 0;
    for (int step = 0; step < 400; ++step) {
        switch (rng() % 4) {
            case 0: {
                at = rng() % size;
                ASSERT_EQ(f.Seek(static_cast<std::int32_t>(at), 0), static_cast<std::int32_t>(at));
                break;
            }
            case 1: {
                std::int32_t n = static_cast<std::int32_t>(rng() % 300000);
                std::int32_t got = -1;
                ASSERT_TRUE(StreamRead(buf.data(), n, &got));
                std::int32_t expect = static_cast<std::int32_t>(std::min<std::uint32_t>(n, size - at));
                ASSERT_EQ(got, expect) << at;
                ASSERT_TRUE(HoldsPattern(buf.data(), at, static_cast<std::uint32_t>(got))) << at;
                at += static_cast<std::uint32_t>(got);
                break;
            }
            default: {
                std::int32_t n = static_cast<std::int32_t>(rng() % 200000);
                if (at + static_cast<std::uint32_t>(n) > size) n = static_cast<std::int32_t>(size - at);
                const std::uint8_t* r = StreamTake(n, n);
                ASSERT_NE(r, nullptr) << at;
                ASSERT_TRUE(HoldsPattern(r, at, static_cast<std::uint32_t>(n))) << at;
                at += static_cast<std::uint32_t>(n);
                break;
            }
        }
        ASSERT_EQ(f.Tell(), static_cast<std::int32_t>(at));
    }
}
