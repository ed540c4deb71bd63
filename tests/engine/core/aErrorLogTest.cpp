/*
 * Checks the text that aErrorLog writes to errlog.txt, and where a report goes when that file
 * cannot be written. A report becomes one line, which goes to the file, or to standard error if
 * the write fails; the return value, LastLine and LastLineInFile tell which happened. The log
 * object remembers whether it has already tried to truncate the file, so the order of reports
 * matters to these tests.
 */
#include "engine/core/aErrorLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/TestPlatform.h"

// All reports go through one log object, so the file must hold the expected lines joined in order.
// The value is set off by a space of its own, so a message that already ends in a space shows two.
// Percent signs in a message come out as they are, and a null string prints as (null).
TEST(aErrorLog, TheSixFormatsByteForByte) {
    TestPlatform p;
    aErrorLog log;
    struct Case {
        std::function<void(aErrorLog&)> report;
        const char* line;
    };
    const Case cases[] = {
        {[](aErrorLog& l) { l.Error(10000, "aApplication::Init -> Can not init Bag"); },
         "Error 10000: aApplication::Init -> Can not init Bag\n"},
        {[](aErrorLog& l) { l.Error(0, "100% done"); }, "Error 0: 100% done\n"},
        {[](aErrorLog& l) { l.ErrorLong(0, "aArt::GetRec -> WRONG index ", -1); },
         "Error 0: aArt::GetRec -> WRONG index  -1\n"},
        {[](aErrorLog& l) { l.ErrorLong(-5, "m", static_cast<std::int32_t>(0xFFFFFFFFu)); }, "Error -5: m -1\n"},
        {[](aErrorLog& l) { l.ErrorString(0, "aImage::Load -> Invalid readFrom -> ", "C:\\a.bmp"); },
         "Error 0: aImage::Load -> Invalid readFrom ->  C:\\a.bmp\n"},
        {[](aErrorLog& l) { l.ErrorString(3, "x", nullptr); }, "Error 3: x (null)\n"},
        {[](aErrorLog& l) { l.Error(1, nullptr); }, "Error 1: (null)\n"},
        {[](aErrorLog& l) { l.Error2Int(10000, "two", 1, -2); }, "Error 10000: two 1, -2\n"},
        {[](aErrorLog& l) { l.Error3Int(10000, "three", 1, 2, 3); }, "Error 10000: three 1, 2, 3\n"},
        {[](aErrorLog& l) { l.Error4Int(10000, "four %s %d", 1, 2, 3, -4); },
         "Error 10000: four %s %d 1, 2, 3, -4\n"},
    };
    std::string expected;
    for (const auto& c : cases) {
        c.report(log);
        expected += c.line;
    }
    EXPECT_EQ(p.ReadHostFile("errlog.txt"), expected);
}

// The name is far longer than a usual fixed line buffer, and both its end and the newline must
// still arrive.
TEST(aErrorLog, LongLinesAreNeverCut) {
    TestPlatform p;
    aErrorLog log;
    std::string name(5000, 'n');
    log.ErrorString(0, "aFileIo::Open ->", name.c_str());
    EXPECT_EQ(p.ReadHostFile("errlog.txt"), "Error 0: aFileIo::Open -> " + name + "\n");
}

// Text from before this log object is dropped by its first report, and the second must not
// truncate again.
TEST(aErrorLog, FirstWriteTruncatesLaterWritesAppend) {
    TestPlatform p;
    p.WriteHostFile("errlog.txt", "left from an earlier run\n");
    aErrorLog log;
    log.Error(1, "a");
    EXPECT_EQ(p.ReadHostFile("errlog.txt"), "Error 1: a\n");
    log.Error(2, "b");
    EXPECT_EQ(p.ReadHostFile("errlog.txt"), "Error 1: a\nError 2: b\n");
}

TEST(aErrorLog, UnwritableLogSendsReportsToStandardErrorAndTruncatesAtMostOnce) {
    TestPlatform p;
    p.WriteHostFile("errlog.txt", "old\n");
    // The fault denies writes only to paths containing errlog.txt, and it stays in force until
    // files->Clear().
    p.files->Add(plat::FileFault{.pathContains = "errlog.txt", .denyWrite = true});
    aErrorLog log;
    EXPECT_EQ(log.LastLine(), "");
    testing::internal::CaptureStderr();
    // A result of 0 means that the line did not reach the file, and 1, further down, that it did.
    EXPECT_EQ(log.Error(1, "lost"), 0);
    EXPECT_EQ(log.Error(2, "lost too"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error 1: lost\nError 2: lost too\n");
    EXPECT_EQ(log.LastLine(), "Error 2: lost too\n");
    EXPECT_FALSE(log.LastLineInFile());
    // The denied writes must leave the old contents whole.
    EXPECT_EQ(p.ReadHostFile("errlog.txt"), "old\n");
    p.files->Clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(log.Error(3, "kept"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log.LastLine(), "Error 3: kept\n");
    EXPECT_TRUE(log.LastLineInFile());
    // The first, failed report used up the one truncation, so this report appends after the old
    // text. The two lost lines are not written later; they went only to standard error.
    EXPECT_EQ(p.ReadHostFile("errlog.txt"), "old\nError 3: kept\n");
}

TEST(aErrorLog, ALogThatIsAFolderSendsReportsToStandardError) {
    TestPlatform p;
    // A folder with the log's name makes opening fail without an injected fault. The log must fall
    // back in the same way and leave the folder in place.
    std::filesystem::create_directory(p.HostPath("errlog.txt"));
    aErrorLog log;
    testing::internal::CaptureStderr();
    EXPECT_EQ(log.ErrorString(0, "InitInstance -> Can not create window -> ", "no display"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error 0: InitInstance -> Can not create window ->  no display\n");
    EXPECT_TRUE(std::filesystem::is_directory(p.HostPath("errlog.txt")));
}

TEST(aErrorLog, ConcurrentReportsStayWholeLines) {
    TestPlatform p;
    aErrorLog log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&log, t] {
            // The thread number is passed both as the code and as the first value, so a line mixed
            // from two threads can be noticed by the two differing.
            for (int i = 0; i < 1000; ++i) log.Error2Int(t, "thread line", t, i);
        });
    // All threads have to finish before the file is read, or lines could still be missing.
    for (auto& th : threads) th.join();
    std::istringstream in(p.ReadHostFile("errlog.txt"));
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        int code = -1, a = -1, b = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "Error %d: thread line %d, %d", &code, &a, &b), 3) << line;
        EXPECT_EQ(code, a);
        ++count;
    }
    // 8 threads with 1000 reports each. Lost or run-together lines would lower the count; the
    // order between threads is not checked.
    EXPECT_EQ(count, 8000);
}
