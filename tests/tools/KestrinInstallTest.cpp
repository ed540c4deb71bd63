// The minimal install: every file written by the built command, read back
// through the engine's readers; start-up and the named cursors on it
// without a line in errlog.txt; a second run leaves the tree as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "app/Profiles.h"
#include "engine/animation/aCursorHandler.h"
#include "engine/image/aImage.h"
#include "engine/video/aFontHandler.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RealImageReaders.h"
#include "tests/world/app/AppFixture.h"
#include "tools/lib/MinimalInstall.h"
#include "world/app/FlIniReader.h"
#include "world/app/aObjectHandler.h"
#include "world/app/aPreFer.h"

namespace {

namespace fs = std::filesystem;

// The child runs in the folder above DIR, the test's own: its captured output
// lands there, never in a folder that tests running beside it share.
ChildRun Install(const std::string& dir) {
    return RunChild({KESTRIN_TOOLS_DIR "/kestrin-install", dir}, fs::path(dir).parent_path().string());
}

// Every file under `dir` by its path relative to it, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), dir).generic_string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

struct InstallPicture {
    const char* path;  // as the game names it, under the install folder
    std::int32_t width, height, bits;
    std::uint8_t option;  // the load option the game reads it with
};

// The pictures of the install: the cursors are 32-bit Targa files (the
// cursor code refuses any other), the bag's bitmap 24 bits.
const InstallPicture kPictures[] = {
    {"CURSOR\\CUR_no.tga", 32, 32, 32, 3},
    {"CURSOR\\CUR_busy.tga", 16, 16, 32, 3},
    {"CURSOR\\cur_idle.tga", 48, 32, 32, 3},
    {"CURSOR\\cur_back.tga", 48, 32, 32, 3},
    {"CURSOR\\CUR_MenuIdle.tga", 32, 32, 32, 3},
    {"CURSOR\\CUR_MenuActive.tga", 32, 32, 32, 3},
    {"CURSOR\\cur_take.tga", 48, 32, 32, 3},
    {"CURSOR\\cur_action.tga", 48, 32, 32, 3},
    {"CURSOR\\cur_actionobject.tga", 48, 32, 32, 3},
    {"CURSOR\\cur_drag.tga", 48, 32, 32, 3},
    {"CURSOR\\cur_muv\\cur_muv.0001.tga", 48, 32, 32, 3},
    {"CURSOR\\cur_muv\\cur_muv.0002.tga", 48, 32, 32, 3},
    {"CURSOR\\cur_muv\\cur_muv.0003.tga", 48, 32, 32, 3},
    {"CURSOR\\cur_zoom\\cur_zoom.0001.tga", 32, 32, 32, 3},
    {"CURSOR\\cur_zoom\\cur_zoom.0002.tga", 32, 32, 32, 3},
    {"LIST\\bagbgr.tga", 640, 80, 32, 3},
    {"LIST\\bag_h.tga", 640, 80, 32, 3},
    {"LIST\\actbgr.tga", 120, 120, 32, 3},
    {"LIST\\bag_h2.tga", 640, 80, 32, 3},
    {"LIST\\but_b2h.bmp", 92, 23, 24, 1},
    {"LIST\\but_sh1.tga", 30, 30, 32, 3},
    {"LIST\\but_sh2.tga", 30, 30, 32, 3},
    {"LIST\\but_sh3.tga", 30, 30, 32, 3},
    {"LIST\\but_sh4.tga", 30, 30, 32, 3},
};

std::string HostName(std::string gamePath) {
    for (char& c : gamePath)
        if (c == '\\') c = '/';
    return gamePath;
}

TEST(KestrinInstall, WritesEveryFileInAFormTheEngineReads) {
    TestPlatform p;
    RealImageReaders readers;
    LogCapture errors;
    const ChildRun run = Install(p.HostPath("inst"));
    ASSERT_EQ(run.status, 0) << run.err;

    // Nothing but the install: no temporary file left behind.
    std::map<std::string, std::string> expected = {
        {"fl.ini", ""}, {"aObj.ini", ""}, {"DATA/SAVE/aPre.ini", ""}, {"Zandorel.FON", ""}};
    for (const InstallPicture& picture : kPictures) expected[HostName(picture.path)] = "";
    // And the silent wave files of the registered sounds, and the main
    // menu's pictures.
    std::vector<minimal_install::File> files;
    std::string error;
    ASSERT_TRUE(minimal_install::Files(files, error)) << error;
    for (const minimal_install::File& file : files)
        if (file.path.ends_with(".wav") || file.path.starts_with("DATA/SY/IMAGE/") ||
            file.path.starts_with("DATA/SY/VISUAL/"))
            expected[file.path] = "";
    std::vector<std::string> written, wanted;
    for (const auto& [name, bytes] : Tree(p.HostPath("inst"))) written.push_back(name);
    for (const auto& [name, bytes] : expected) wanted.push_back(name);
    EXPECT_EQ(written, wanted);

    for (const InstallPicture& picture : kPictures) {
        SCOPED_TRACE(picture.path);
        aImage image;
        ASSERT_TRUE(image.Load((std::string("inst\\") + picture.path).c_str(), 'e', 100, 2, picture.option));
        EXPECT_EQ(image.Width(), picture.width);
        EXPECT_EQ(image.Height(), picture.height);
        EXPECT_EQ(image.Bits(), picture.bits);
    }

    // fl.ini names every key start-up reads, once, with the game's values.
    const std::string fl = p.ReadHostFile("inst/fl.ini");
    const std::vector<std::uint8_t> flBytes(fl.begin(), fl.end());
    FlIniReader in(flBytes);
    std::map<std::string, std::string> keys;
    std::string key, value;
    int pairs = 0;
    while (in.Next(key, value)) keys[key] = value, ++pairs;
    EXPECT_EQ(pairs, 17);
    EXPECT_EQ(keys.size(), 17u);
    EXPECT_EQ(keys["CDPATH:"], "CDROM");
    EXPECT_EQ(keys["LANGUAGE:"], "ENG");
    EXPECT_EQ(keys["CHECKCD:"], "0");
    for (const char* art : {"ART_BAG:", "ART_CURSOR:", "ART_SY:", "CHECKLOADSAVE:"}) EXPECT_EQ(keys[art], "0") << art;
    for (const char* kind : {"BGRMUS:", "AMBMUS:", "AMBEFE:", "EFE:", "DIA:"}) {
        EXPECT_EQ(keys[std::string("SOUNDCHUNCK_") + kind], "9") << kind;
        EXPECT_EQ(keys[std::string("LOADFROM_") + kind], "1") << kind;
    }

    std::ifstream font(minimal_install::kDejaVuSans, std::ios::binary);
    const std::string dejaVu((std::istreambuf_iterator<char>(font)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(dejaVu.empty());
    EXPECT_TRUE(p.ReadHostFile("inst/Zandorel.FON") == dejaVu);
    EXPECT_EQ(errors.Lines(), Lines{});
}

class KestrinInstallStart : public AppFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
    }
    RealImageReaders readers;
};

TEST_F(KestrinInstallStart, StartsWithoutALine) {
    ASSERT_TRUE(Init());
    app->InitSpacesAndCursors();
    app->InitContent();
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetLanNam(), "ENG");
    EXPECT_EQ(app->GetCDPath(), WorkDir() + "\\");
    EXPECT_EQ(Access::FonHan(*app)->ResourceCount(), 1);
    const std::int32_t preferences[] = {100, 100, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Access::Preferences(*app)->Get(i), preferences[i]) << i;
}

// The twelve cursors as start-up adds them, each loaded at once (flag 1):
// every picture and every animation frame is there and has alpha.
TEST_F(KestrinInstallStart, TheNamedCursorsLoad) {
    ASSERT_TRUE(Init());
    struct Cursor {
        std::int32_t id;
        const char* name;
        std::int32_t frames;  // 0 for a picture
    } const cursors[] = {
        {54, "CUR_no", 0},          {51, "CUR_busy", 0},         {50, "cur_idle", 0},
        {53, "cur_muv", 3},         {55, "cur_back", 0},         {56, "CUR_MenuIdle", 0},
        {57, "CUR_MenuActive", 0},  {59, "cur_zoom", 2},         {60, "cur_take", 0},
        {61, "cur_action", 0},      {62, "cur_actionobject", 0}, {63, "cur_drag", 0},
    };
    errors.Clear();
    for (const Cursor& c : cursors) {
        SCOPED_TRACE(c.name);
        if (c.frames)
            EXPECT_TRUE(app->CurAdd(c.id, c.name, 4, 1, c.frames, 5.0f, 16, 3, 'e'));
        else
            EXPECT_TRUE(app->CurAdd(c.id, c.name, 3, 1, 3, 'e'));
    }
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(Access::Cur(*app)->Count(), 12);
}

// Through the shell: the start timer's steps and the menu timer after them,
// on both programs, with the engine's image readers registered as the
// programs need them.
TEST(KestrinInstall, BothProgramsStartOnItWithoutALine) {
    for (const ShellProfile* profile : {&kKestrinProfile, &kKestrin32Profile}) {
        TestPlatform p;
        RealImageReaders readers;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        ProgramOptions o;
        o.runMs = 4500;
        EXPECT_EQ(RunProgram(*profile, o, &plat::Current()), 0);
        if (fs::exists(p.HostPath("errlog.txt"))) {
            EXPECT_EQ(p.ReadHostFile("errlog.txt"), "");
        }
    }
}

TEST(KestrinInstall, ASecondRunLeavesTheSameTreeAndKeepsThePreferences) {
    TestPlatform p;
    ASSERT_EQ(Install(p.HostPath("inst")).status, 0);
    const auto first = Tree(p.HostPath("inst"));
    ASSERT_EQ(Install(p.HostPath("inst")).status, 0);
    EXPECT_TRUE(Tree(p.HostPath("inst")) == first);

    // The preferences screen rewrites aPre.ini: the player's values stay;
    // the tool's own files are put back.
    p.WriteHostFile("inst/DATA/SAVE/aPre.ini", "40 60 -1 0\n");
    p.WriteHostFile("inst/fl.ini", "1\nLANGUAGE: GER\n");
    fs::remove(p.HostPath("inst/LIST/bag_h.tga"));
    ASSERT_EQ(Install(p.HostPath("inst")).status, 0);
    auto third = Tree(p.HostPath("inst"));
    EXPECT_EQ(third["DATA/SAVE/aPre.ini"], "40 60 -1 0\n");
    third["DATA/SAVE/aPre.ini"] = first.at("DATA/SAVE/aPre.ini");
    EXPECT_TRUE(third == first);
}

TEST(KestrinInstall, RefusesWhatItCannotDo) {
    TestPlatform p;
    // A file where the folder should be.
    p.WriteHostFile("taken", "x");
    const ChildRun blocked = Install(p.HostPath("taken"));
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("kestrin-install: cannot"), std::string::npos) << blocked.err;

    const ChildRun bare = RunChild({KESTRIN_TOOLS_DIR "/kestrin-install"}, p.HostPath(""));
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.err.find("usage: kestrin-install DIR"), std::string::npos);

    // Without the font nothing is written.
    std::string error;
    EXPECT_FALSE(minimal_install::Write(p.HostPath("nofont"), error, p.HostPath("missing.ttf")));
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(p.HostPath("nofont")));
}

}  // namespace
