// Runs the built kestrin-at3 and kestrin-inspect commands on archives.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TestPlatform.h"
#include "tools/lib/At3Writer.h"

namespace {

// Status stays -1 unless the shell exited normally, so it can't be mistaken for the exit codes 0,
// 1 and 2 the tests expect.
struct ArchiveToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a tool of the build with arguments (quoted as given) in the test's
// folder.
ArchiveToolRun RunArchiveTool(const TestPlatform& p, const std::string& tool, const std::string& args) {
    // The shell splits args, so one string can carry several arguments. Both output files are
    // overwritten by the next call, which is why they are read into the result at once.
    const std::string cmd = "cd '" + p.Dir() + "' && '" KESTRIN_TOOLS_DIR "/" + tool + "' " + args +
                            " >stdout.txt 2>stderr.txt";
    ArchiveToolRun r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = p.ReadHostFile("stdout.txt");
    r.err = p.ReadHostFile("stderr.txt");
    return r;
}

}  // namespace

// The two names that differ only in case, and the empty record, show that listing keeps the names
// and the order as added, while a lookup ignores case.
TEST(KestrinInspect, ListsAndExtractsArchiveRecords) {
    TestPlatform p;
    At3Writer w;
    w.Add("Menu.BMP", {'m', 'e', 'n', 'u'});
    w.Add("menu.bmp", {'2'});
    w.Add("empty", {});
    p.WriteHostFile("sy.at3", [&] {
        auto b = w.Bytes();
        return std::string(b.begin(), b.end());
    }());

    ArchiveToolRun list = RunArchiveTool(p, "kestrin-inspect", "archive sy.at3");
    EXPECT_EQ(list.status, 0) << list.err;
    // Record data starts behind 32 bytes and 255 more for each record: 32 + 765 = 797. The sizes
    // 4, 1 and 0 then put the records at 797, 801 and 802.
    const int dir = 32 + 3 * 255;
    EXPECT_EQ(list.out, "Menu.BMP\t" + std::to_string(dir) + "\t4\n" + "menu.bmp\t" + std::to_string(dir + 4) +
                            "\t1\n" + "empty\t" + std::to_string(dir + 5) + "\t0\n");

    // MENU.bmp fits both names without regard to case. The first record wins, so the output is
    // "menu" and not "2".
    ArchiveToolRun get = RunArchiveTool(p, "kestrin-inspect", "archive sy.at3 MENU.bmp out.bin");
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(p.ReadHostFile("out.bin"), "menu");

    ArchiveToolRun missing = RunArchiveTool(p, "kestrin-inspect", "archive sy.at3 none.bmp out2.bin");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Error 0: aArt::GetRec -> WRONG index  -1\n");

    ArchiveToolRun noFile = RunArchiveTool(p, "kestrin-inspect", "archive gone.at3");
    EXPECT_EQ(noFile.status, 1);
    EXPECT_EQ(noFile.err, "Error 3: gone.at3\nError 10000: aArt::Init - Can not Open file ->  gone.at3\n");

    // Status 2 stands for a wrong command line, 1 for a command that was understood but failed. A
    // record name without an output file, as in "archive a b", counts as the former.
    EXPECT_EQ(RunArchiveTool(p, "kestrin-inspect", "archive").status, 2);
    EXPECT_EQ(RunArchiveTool(p, "kestrin-inspect", "archive a b").status, 2);
    EXPECT_EQ(RunArchiveTool(p, "kestrin-inspect", "nonsense").status, 2);
    EXPECT_EQ(RunArchiveTool(p, "kestrin-inspect", "").status, 2);
    // After all these failures the messages have gone to standard error only, with no log left in
    // the folder.
    EXPECT_FALSE(p.files->Exists("errlog.txt"));
}

TEST(KestrinAt3, PacksFilesAsNamedIncludingDuplicatesAndEmptyArchives) {
    TestPlatform p;
    p.WriteHostFile("in/one.tga", "first");
    p.WriteHostFile("in/two.tga", "second");
    // A bare path is stored under its file name without the folder; NAME=path stores the file
    // under NAME.
    ArchiveToolRun pack = RunArchiveTool(p, "kestrin-at3", "out.at3 in/one.tga PIC.tga=in/two.tga pic.TGA=in/one.tga");
    ASSERT_EQ(pack.status, 0) << pack.err;
    ArchiveToolRun list = RunArchiveTool(p, "kestrin-inspect", "archive out.at3");
    EXPECT_EQ(list.status, 0);
    const int dir = 32 + 3 * 255;
    // "first" has 5 bytes and "second" 6, so the offsets are 797, 802 and 808.
    EXPECT_EQ(list.out, "one.tga\t" + std::to_string(dir) + "\t5\nPIC.tga\t" + std::to_string(dir + 5) +
                            "\t6\npic.TGA\t" + std::to_string(dir + 11) + "\t5\n");
    // PIC.tga comes before pic.TGA in the archive, so this lookup gets the text of two.tga.
    ASSERT_EQ(RunArchiveTool(p, "kestrin-inspect", "archive out.at3 pic.tga got.bin").status, 0);
    EXPECT_EQ(p.ReadHostFile("got.bin"), "second");

    ASSERT_EQ(RunArchiveTool(p, "kestrin-at3", "empty.at3").status, 0);
    // With no records there is no directory, and the 32 bytes in front are all that is left.
    EXPECT_EQ(p.ReadHostFile("empty.at3"), std::string(32, '\0'));
    ArchiveToolRun empty = RunArchiveTool(p, "kestrin-inspect", "archive empty.at3");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");

    EXPECT_EQ(RunArchiveTool(p, "kestrin-at3", "bad.at3 in/missing.tga").status, 1);
    EXPECT_EQ(RunArchiveTool(p, "kestrin-at3", "").status, 2);
}
