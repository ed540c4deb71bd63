/*
 * Checks the file layer that lets Windows-style paths, with backslashes, drive letters and any
 * case, reach files on the host. Tests plant files directly on the host or create them through the
 * layer, then look at them from the other side, so path lookup and its listing cache are tested
 * against real contents. Further tests add FileFault entries, matched by a part of the path, to
 * make chosen operations fail, and check what is left on disk afterwards.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestPlatform.h"

namespace {

// Turns a failed read into a marker, so one string in a table can stand for contents or absence.
// An empty file gives an empty string and stays distinct from a missing one.
std::string ReadString(plat::FileSystem& fs, std::string_view path) {
    auto bytes = fs.ReadAll(path);
    if (!bytes) return "<missing>";
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

TEST(PathResolution, Table) {
    TestPlatform p;
    // This name and the next differ only in case, so the test needs a host file system that tells
    // them apart; elsewhere the second write would replace the first.
    p.WriteHostFile("DATA/Image/Foo.BMP", "upper");
    p.WriteHostFile("DATA/Image/foo.bmp", "lower");
    p.WriteHostFile("DATA/Sound/a.wav", "wave");
    p.WriteHostFile("drive/Games/x.txt", "on drive");
    // Only D is mapped. A path on any other drive must fail rather than fall back to the game's
    // own folder.
    p.host->Resolver().MapDrive('D', p.HostPath("drive"));
    struct Case {
        const char* path;
        const char* expect;  // file content, or "<missing>"
    };
    // Capitals sort before small letters, so FOO.bmp, which matches neither file exactly, takes
    // Foo.BMP and not foo.bmp.
    const Case cases[] = {
        {"data\\image\\foo.bmp", "lower"},     // exact last component wins
        {"DATA\\IMAGE\\Foo.BMP", "upper"},     // exact
        {"Data\\Image\\FOO.bmp", "upper"},     // first case-insensitive entry in sorted order
        {"DATA\\\\Sound\\\\A.WAV", "wave"},    // doubled separators
        {"DATA/Sound\\a.wav", "wave"},         // mixed separators
        {".\\DATA\\Sound\\..\\Sound\\a.wav", "wave"},
        {"DATA\\Nope\\a.wav", "<missing>"},    // missing component
        {"DATA\\Sound\\b.wav", "<missing>"},
        {"d:\\games\\X.TXT", "on drive"},      // drive root
        {"E:\\games\\x.txt", "<missing>"},     // unmapped drive
    };
    for (const auto& c : cases) EXPECT_EQ(ReadString(*p.files, c.path), c.expect) << c.path;
}

// A folder in two cases, as a copied disc beside an install can give: the
// names as written win at every level, whether the whole path, only its
// folder or neither exists as written.
TEST(PathResolution, FoldersInTwoCasesAreTakenAsWrittenFirst) {
    TestPlatform p;
    // Each folder holds a file the other lacks, so the result shows which folder was taken. Lookup
    // settles on one folder per level and does not go back: Data leads to DATA, where b.bmp is
    // missing although data/image has it.
    p.WriteHostFile("DATA/Image/a.bmp", "upper a");
    p.WriteHostFile("data/image/b.bmp", "lower b");
    const struct {
        const char* path;
        const char* expect;
    } cases[] = {
        {"DATA\\Image\\a.bmp", "upper a"},
        {"data\\image\\b.bmp", "lower b"},
        {"data\\image\\B.BMP", "lower b"},    // its folder as written
        {"data\\image\\a.bmp", "<missing>"},  // not looked for in the other folder
        {"Data\\IMAGE\\a.bmp", "upper a"},    // neither: the first in sorted order
        {"Data\\IMAGE\\b.bmp", "<missing>"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadString(*p.files, c.path), c.expect) << c.path;
}

TEST(PathResolution, FilesCreatedAndDeletedThroughTheLayerAreSeenAtOnce) {
    TestPlatform p;
    ASSERT_TRUE(p.files->MakeDirs("Save\\User1"));
    EXPECT_FALSE(p.files->Exists("SAVE\\USER1\\game.ors"));  // fills the listing cache
    {
        // The listing cached by the check above says that this file is absent. Creating it must
        // bring the cache up to date, or the next Exists would still answer no.
        auto f = p.files->Open("SAVE\\USER1\\Game.ors", plat::OpenMode::CreateTruncate);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->Write("abc", 3), 3);
    }
    EXPECT_TRUE(p.files->Exists("save\\user1\\GAME.ORS"));
    // The new file reuses the existing folders' case.
    EXPECT_TRUE(std::filesystem::exists(p.HostPath("Save/User1/Game.ors")));
    ASSERT_TRUE(p.files->Delete("save\\user1\\game.ors"));
    EXPECT_FALSE(p.files->Exists("Save\\User1\\Game.ors"));
}

TEST(PathResolution, FileCreatedOutsideTheLayerIsFound) {
    TestPlatform p;
    p.WriteHostFile("dir/a.txt", "a");
    EXPECT_FALSE(p.files->Exists("DIR\\B.TXT"));
    // This write goes past the layer, which gets no notice of it, so the earlier miss must not be
    // taken as final.
    p.WriteHostFile("dir/b.txt", "b");
    EXPECT_EQ(ReadString(*p.files, "DIR\\B.TXT"), "b");
}

TEST(Files, OpenModesSeekSizeAndStat) {
    TestPlatform p;
    {
        auto f = p.files->Open("f.bin", plat::OpenMode::CreateTruncate);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Write("0123456789", 10), 10);
        EXPECT_EQ(f->Size(), 10);
        // Three before the end of ten bytes is offset 7, so the read that asks for eight gets the
        // last three.
        EXPECT_EQ(f->Seek(-3, plat::SeekFrom::End), 7);
        char b[8] = {};
        EXPECT_EQ(f->Read(b, 8), 3);
        EXPECT_EQ(std::string(b, 3), "789");
        // A position before the start of the file is refused with -1.
        EXPECT_EQ(f->Seek(-1, plat::SeekFrom::Begin), -1);
    }
    {
        auto f = p.files->Open("F.BIN", plat::OpenMode::ReadWrite);
        ASSERT_TRUE(f);
        // ReadWrite starts at offset 0 and keeps the contents: two bytes are replaced and the
        // other eight stay.
        EXPECT_EQ(f->Write("ab", 2), 2);
    }
    EXPECT_EQ(ReadString(*p.files, "f.bin"), "ab23456789");
    {
        auto f = p.files->Open("f.bin", plat::OpenMode::Append);
        ASSERT_TRUE(f);
        // Append writes at the end, after the ten bytes already there, which makes the size 11.
        EXPECT_EQ(f->Write("!", 1), 1);
    }
    auto st = p.files->Stat("f.bin");
    ASSERT_TRUE(st);
    EXPECT_EQ(st->size, 11);
    EXPECT_GT(st->mtime, 0);
    EXPECT_FALSE(st->directory);
    EXPECT_FALSE(p.files->Open("missing.bin", plat::OpenMode::Read));
    // Opening for creation makes the file but not its folder, unlike Copy, which creates the
    // parents of its target.
    EXPECT_FALSE(p.files->Open("nodir\\x.bin", plat::OpenMode::CreateTruncate));
}

TEST(Files, CopyOverwritesAndCreatesParents) {
    TestPlatform p;
    p.WriteHostFile("a.txt", "new");
    p.WriteHostFile("deep/b.txt", "old");
    EXPECT_TRUE(p.files->Copy("A.TXT", "Deep\\B.txt"));
    EXPECT_EQ(ReadString(*p.files, "deep\\b.txt"), "new");
    EXPECT_TRUE(p.files->Copy("a.txt", "x\\y\\z.txt"));
    EXPECT_EQ(ReadString(*p.files, "X\\Y\\Z.TXT"), "new");
    EXPECT_FALSE(p.files->Copy("none.txt", "c.txt"));
}

TEST(Files, AtomicReplaceKeepsTheOldFileWhenTheWriteFails) {
    TestPlatform p;
    p.WriteHostFile("save.ors", "old contents");
    // The error comes at byte 4 of 100, when part of the new data may already be out. The fault's
    // text also matches save.ors.tmp, so it reaches the temporary file that takes the write first.
    p.files->Add(plat::FileFault{.pathContains = "save.ors", .writeErrorAt = 4});
    std::vector<std::uint8_t> data(100, 7);
    EXPECT_FALSE(p.files->AtomicReplace("save.ors", data));
    EXPECT_EQ(p.ReadHostFile("save.ors"), "old contents");
    // A failed replace must clear away its temporary file as well as keep the old one.
    EXPECT_FALSE(p.files->Exists("save.ors.tmp"));
    p.files->Clear();
    EXPECT_TRUE(p.files->AtomicReplace("save.ors", data));
    EXPECT_EQ(p.ReadHostFile("save.ors"), std::string(100, '\7'));
}

TEST(Files, InjectedReadFaults) {
    TestPlatform p;
    p.WriteHostFile("short.bin", std::string(100, 'x'));
    p.WriteHostFile("err.bin", std::string(100, 'x'));
    p.WriteHostFile("slow.bin", std::string(100, 'x'));
    p.files->Add(plat::FileFault{.pathContains = "short", .shortReadAt = 40});
    p.files->Add(plat::FileFault{.pathContains = "err", .readErrorAt = 50});
    p.files->Add(plat::FileFault{.pathContains = "slow", .slowReadMs = 25});
    char buf[100];
    auto s = p.files->Open("short.bin", plat::OpenMode::Read);
    // The read that crosses offset 40 is cut there. A short count is therefore not the end of the
    // file, and a caller has to read on for the other 60 bytes.
    EXPECT_EQ(s->Read(buf, 100), 40);
    EXPECT_EQ(s->Read(buf, 100), 60);  // past the offset reads go on
    auto e = p.files->Open("err.bin", plat::OpenMode::Read);
    // This read ends exactly at the fault's offset and still succeeds. The next one starts there
    // and gives -1, which callers can tell from the 0 of a file's end.
    EXPECT_EQ(e->Read(buf, 50), 50);
    EXPECT_EQ(e->Read(buf, 10), -1);
    auto w = p.files->Open("slow.bin", plat::OpenMode::Read);
    std::uint32_t before = p.clock.Now();
    EXPECT_EQ(w->Read(buf, 10), 10);
    // The delay passes on the platform's clock, so it can be checked to the exact millisecond.
    EXPECT_EQ(p.clock.Now() - before, 25u);
}

TEST(Files, DeniedWritesFailToOpen) {
    TestPlatform p;
    p.WriteHostFile("ro.txt", "keep");
    p.files->Add(plat::FileFault{.pathContains = "ro.txt", .denyWrite = true});
    EXPECT_FALSE(p.files->Open("ro.txt", plat::OpenMode::Append));
    // The fault denies writing only; the same file still opens for reading.
    EXPECT_TRUE(p.files->Open("ro.txt", plat::OpenMode::Read));
}

TEST(Files, CloseReportsItsResultAndAFailedCloseKeepsTheOldFile) {
    TestPlatform p;
    auto f = p.files->Open("a.txt", plat::OpenMode::CreateTruncate);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Write("abc", 3), 3);
    EXPECT_TRUE(f->Close());
    // Closed once: a second close and any further write fail.
    EXPECT_FALSE(f->Close());
    EXPECT_EQ(f->Write("d", 1), -1);
    EXPECT_EQ(p.ReadHostFile("a.txt"), "abc");

    // A close fault fails the close, not the writes before it.
    p.WriteHostFile("save.ors", "old contents");
    p.files->Add(plat::FileFault{.pathContains = "save.ors", .closeError = true});
    auto g = p.files->Open("save.ors.x", plat::OpenMode::CreateTruncate);
    EXPECT_EQ(g->Write("abc", 3), 3);
    EXPECT_FALSE(g->Close());
    std::vector<std::uint8_t> data(10, 7);
    // The writes succeed here and only the close fails, so the replace has to check the close
    // before it puts the new file in place of the old.
    EXPECT_FALSE(p.files->AtomicReplace("save.ors", data));
    EXPECT_EQ(p.ReadHostFile("save.ors"), "old contents");
    EXPECT_FALSE(p.files->Exists("save.ors.tmp"));
    // The copy's target matches the fault too, so Copy must also report a failed close.
    EXPECT_FALSE(p.files->Copy("a.txt", "save.ors.copy"));
}
