// The generator's recording file layer: paths as the game builds them made
// relative to the tree, files found in any case, a sound's wave file taken
// as there while its compressed kinds are not, what the game wrote kept and
// never counted as missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/lib/SampleFileSystem.h"

namespace {

TEST(SampleFileSystem, PathsRelativeToTheTree) {
    const struct {
        const char* given;
        const char* relative;
    } cases[] = {
        {"/kestrin-sample/DATA\\a01\\IMAGE\\x.bmp", "DATA/a01/IMAGE/x.bmp"},
        {"/kestrin-sample\\\\DATA\\\\SY.at3", "DATA/SY.at3"},
        {"data\\cd.ini", "data/cd.ini"},
        {"./fl.ini", "fl.ini"},
        {"/elsewhere/fl.ini", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SampleFileSystem::Relative(c.given), c.relative) << c.given;
    EXPECT_EQ(SampleFileSystem::Key("/kestrin-sample/DATA\\A01\\Image\\X.BMP"), "data/a01/image/x.bmp");
}

TEST(SampleFileSystem, ServesFilesInAnyCaseAndNotesWhatIsMissing) {
    SampleFileSystem fs;
    fs.Add("DATA/SY/IMAGE/menu.bmp", {1, 2, 3});
    auto f = fs.Open("/kestrin-sample/data\\sy\\image\\MENU.BMP", plat::OpenMode::Read);
    ASSERT_NE(f, nullptr);
    std::uint8_t bytes[8] = {};
    EXPECT_EQ(f->Read(bytes, sizeof bytes), 3);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(f->Read(bytes, sizeof bytes), 0);
    EXPECT_TRUE(fs.Stat("/kestrin-sample/DATA/SY")->directory);
    EXPECT_EQ(fs.List("/kestrin-sample/DATA/SY/IMAGE"), std::vector<std::string>{"menu.bmp"});

    // A sound's stem: only the wave file is there, and neither is missing.
    EXPECT_FALSE(fs.Exists("/kestrin-sample/DATA/a01/SOUND/track07.was"));
    EXPECT_FALSE(fs.Exists("/kestrin-sample/DATA/a01/SOUND/track07.wac"));
    EXPECT_TRUE(fs.Exists("/kestrin-sample/DATA/a01/SOUND/track07.wav"));
    // A wave file elsewhere is no sound's.
    EXPECT_FALSE(fs.Exists("/kestrin-sample/DATA/a01/IMAGE/x.wav"));

    EXPECT_EQ(fs.Open("/kestrin-sample/DATA/ENC/test.out", plat::OpenMode::Read), nullptr);
    EXPECT_EQ(fs.Open("/kestrin-sample/data/enc/TEST.OUT", plat::OpenMode::Read), nullptr);
    // What the game writes itself (a new list through a temporary) is not
    // missing, and is kept.
    EXPECT_FALSE(fs.Exists("/kestrin-sample/data/Save/user.aba"));
    auto w = fs.Open("/kestrin-sample/data/Save/user.aba.tmp", plat::OpenMode::CreateTruncate);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Write("list", 4), 4);
    EXPECT_TRUE(fs.Rename("/kestrin-sample/data/Save/user.aba.tmp", "/kestrin-sample/data/Save/user.aba"));
    EXPECT_EQ(fs.Written("data/save/USER.ABA"), "list");
    EXPECT_EQ(fs.Missing(), (std::vector<std::string>{"DATA/a01/IMAGE/x.wav", "DATA/ENC/test.out"}));
}

}  // namespace
