// The sample-data generator: both programs start on its tree and reach the
// main menu without a line in errlog.txt, whatever the options; every file
// the definitions reference is in the tree where the game looks for it;
// two runs give the same bytes, and a run over a right tree writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "app/Profiles.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/WholeTreeChecks.h"
#include "engine/sound/aDialog.h"
#include "tools/lib/SampleTree.h"
#include "world/app/FlIniReader.h"
#include "world/app/MultiLanMes.h"
#include "world/screens/KeywordsIni.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Windows(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

struct StartCase {
    std::uint8_t artSy, checkCd;
};

class SampleTreeStart : public ::testing::TestWithParam<StartCase> {};

// Each option's tree is the one the other tests of this program copy, so it
// is written once.
TEST_P(SampleTreeStart, BothProgramsReachTheMainMenuWithAnEmptyLog) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    const StartCase c = GetParam();
    TestPlatform p;
    RealImageReaders readers;
    SampleOptions options;
    options.artSy = c.artSy;
    options.checkCd = c.checkCd;
    std::string error;
    ASSERT_TRUE(CopySampleTree(p.Dir(), options, error)) << error;
    for (const ShellProfile* profile : {&kKestrinProfile, &kKestrin32Profile}) {
        SCOPED_TRACE(profile == &kKestrinProfile ? "16 bits" : "32 bits");
        fs::remove(p.HostPath("errlog.txt"));
        ProgramOptions o;
        o.runMs = 4500;
        o.dumpState = p.HostPath("state.json");
        EXPECT_EQ(RunProgram(*profile, o, &plat::Current()), 0);
        if (fs::exists(p.HostPath("errlog.txt"))) {
            EXPECT_EQ(p.ReadHostFile("errlog.txt"), "");
        }
        // The main menu is up.
        EXPECT_NE(p.ReadHostFile("state.json").find("\"closeup\": 90000"), std::string::npos)
            << p.ReadHostFile("state.json");
    }
}

INSTANTIATE_TEST_SUITE_P(ArtSyCheckCd, SampleTreeStart,
                         ::testing::Values(StartCase{0, 1}, StartCase{1, 1}, StartCase{0, 0}, StartCase{1, 0}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             return "ArtSy" + std::to_string(info.param.artSy) + "CheckCd" +
                                    std::to_string(info.param.checkCd);
                         });

// Trees that differ only in the disc check and the disc are one written
// tree: each copy still gets its own configuration.
TEST(SampleTreeCopy, EachCopyHasTheDiscCheckAndTheDiscOfItsOptions) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    TestPlatform p;
    struct Case {
        std::uint8_t checkCd;
        std::int32_t disc;
    } const cases[] = {{1, 2}, {0, 1}, {1, 1}};
    for (const Case& c : cases) {
        const std::string name = "tree" + std::to_string(c.checkCd) + std::to_string(c.disc);
        SCOPED_TRACE(name);
        SampleOptions options;
        options.checkCd = c.checkCd;
        options.disc = c.disc;
        std::string error;
        ASSERT_TRUE(CopySampleTree(p.HostPath(name), options, error)) << error;
        std::vector<SampleFile> fixed;
        ASSERT_TRUE(SampleFixedFiles(options, fixed, error)) << error;
        for (const SampleFile& f : fixed) {
            if (f.path != "fl.ini" && f.path != "data/cd.ini") continue;
            EXPECT_EQ(Read(p.HostPath(name + "/" + (f.path == "fl.ini" ? "fl.ini" : "DATA/cd.ini"))),
                      std::string(f.bytes.begin(), f.bytes.end()))
                << f.path;
        }
        EXPECT_NE(Read(p.HostPath(name + "/fl.ini")).find("CHECKCD: " + std::to_string(c.checkCd) + "\n"),
                  std::string::npos);
        EXPECT_EQ(Read(p.HostPath(name + "/DATA/cd.ini")), std::to_string(c.disc) + "\n");
    }
}

// Every file the registered world references is in the tree, where the
// game's own paths look for it: loose files by the game's resolver, archive
// records in their archive's directory.
class SampleTreeReferences : public ::testing::TestWithParam<std::uint8_t> {};

TEST_P(SampleTreeReferences, HoldsEveryFileTheDefinitionsReference) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    TestPlatform p;
    const std::uint8_t artSy = GetParam();
    SCOPED_TRACE(artSy);
    SampleOptions options;
    options.artSy = artSy;
    std::string error;
    const fs::path dir = p.HostPath("tree" + std::to_string(artSy));
    ASSERT_TRUE(CopySampleTree(dir, options, error)) << error;
    SampleRecord record;
    ASSERT_TRUE(SampleTreeRecord(options, record, error)) << error;
    // The generator's own start-up found everything it read.
    EXPECT_EQ(record.log, std::vector<std::string>{});
    plat::HostFileSystem tree(dir.string());
    // What the screens ask for beyond the registrations is there too.
    for (const std::string& path : record.missing) EXPECT_TRUE(tree.Exists(Windows(path))) << path;
    std::map<std::string, std::string> archives;
    std::size_t frames = 0, records = 0;
    for (const SamplePicture& picture : record.pictures) {
        SCOPED_TRACE(picture.path + " " + picture.record);
        ASSERT_TRUE(tree.Exists(Windows(picture.path)));
        if (picture.kind == SamplePicture::Kind::Frame) ++frames;
        if (picture.record.empty()) continue;
        ++records;
        std::string& bytes = archives[picture.path];
        if (bytes.empty()) bytes = Read(*tree.HostPath(Windows(picture.path)));
        EXPECT_NE(bytes.find(picture.record + '\0'), std::string::npos);
    }
    EXPECT_GT(frames, 0u);
    EXPECT_GT(records, 0u);
    ASSERT_FALSE(record.nodes.empty());
    for (const SampleNode& node : record.nodes) EXPECT_TRUE(tree.Exists(Windows(node.path))) << node.path;
    ASSERT_FALSE(record.sounds.empty());
    for (const SampleSound& sound : record.sounds) {
        EXPECT_TRUE(tree.Exists(Windows(sound.path))) << sound.path;
        if (sound.kind != 5) continue;
        ASSERT_FALSE(sound.lyrics.empty()) << sound.id;
        // Its subtitle at once, then the end two seconds on.
        aDialog dialog;
        ASSERT_TRUE(dialog.ReadLyrics(("tree" + std::to_string(artSy) + "\\" + Windows(sound.lyrics)).c_str()))
            << sound.lyrics;
        ASSERT_EQ(dialog.LineCount(), 2) << sound.lyrics;
        EXPECT_EQ(dialog.Line(0)->time, 0u);
        EXPECT_EQ(std::string(dialog.GetLineText(0)).rfind(std::to_string(sound.id) + " ", 0), 0u);
        EXPECT_EQ(dialog.Line(1)->time, 2000u);
        EXPECT_STREQ(dialog.GetLineText(1), "");
    }
    // The system space's test dialogue has its lyrics too.
    bool test = false;
    for (const SampleSound& sound : record.sounds) test |= sound.id == 99001 && !sound.lyrics.empty();
    EXPECT_TRUE(test);
}

INSTANTIATE_TEST_SUITE_P(ArtSy, SampleTreeReferences, ::testing::Values(0, 1));

// Act 4's nodes 4040102 and 4040107 name one node file; 4040107's game-over
// animation (70 frames) plays on level 6, which 4040102 leaves still. The
// file holds the states of both, so the animation shows every frame on
// either node.
TEST(SampleTreeNodes, AFileTwoNodesNameHoldsTheStatesOfEach) {
    SampleRecord record;
    std::string error;
    ASSERT_TRUE(SampleTreeRecord(SampleOptions{}, record, error)) << error;
    std::vector<const SampleNode*> shared;
    for (const SampleNode& n : record.nodes)
        if (n.path.find("A04S01N02R01") != std::string::npos) shared.push_back(&n);
    ASSERT_EQ(shared.size(), 1u);
    const SampleNode& node = *shared.front();
    EXPECT_EQ(node.id, 4040102);
    ASSERT_EQ(node.levels, 7);
    // Level 0 an image; 1 to 5 the figures' 15-frame animations; 6 the
    // game-over animation.
    EXPECT_EQ(node.states, (std::vector<std::int32_t>{1, 15, 15, 15, 15, 15, 70}));
}

// This run's files against the tree an earlier run (the other tests' copy)
// wrote: the same files, the same bytes.
TEST(SampleTree, TwoRunsGiveTheSameBytes) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    TestPlatform p;
    SampleOptions options;
    std::string error;
    ASSERT_TRUE(CopySampleTree(p.HostPath("earlier"), options, error)) << error;
    std::vector<SampleFile> files;
    SampleRecord record;
    ASSERT_TRUE(SampleTreeFiles(options, files, record, error)) << error;
    std::size_t earlier = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(p.HostPath("earlier")))
        earlier += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files.size(), earlier);
    for (const SampleFile& f : files) {
        const std::string bytes = Read(p.HostPath("earlier/" + f.path));
        EXPECT_TRUE(bytes == std::string(f.bytes.begin(), f.bytes.end())) << f.path;
    }
    EXPECT_EQ(files.back().path, "fl.ini");
}

TEST(SampleTree, ARightTreeIsLeftAlone) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    TestPlatform p;
    SampleOptions options;
    std::string error;
    SampleWriteStats stats;
    ASSERT_TRUE(CopySampleTree(p.Dir(), options, error)) << error;
    // The player's preferences stay; a damaged file is put right, and only it.
    p.WriteHostFile("DATA/SAVE/aPre.ini", "40 60 -1 0\n");
    p.WriteHostFile("keywords.ini", "damaged");
    ASSERT_TRUE(WriteSampleTree(p.Dir(), options, stats, error)) << error;
    EXPECT_EQ(stats.written, 1u);
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini"), "40 60 -1 0\n");
    EXPECT_NE(p.ReadHostFile("keywords.ini"), "damaged");
}

// The configuration as start-up and the screens read it, for each option.
TEST(SampleTree, ConfigurationFollowsTheOptions) {
    struct Case {
        std::uint8_t artSy, checkCd;
        std::int32_t disc;
    } const cases[] = {{0, 1, 1}, {1, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.artSy) + " " + std::to_string(c.checkCd) + " " + std::to_string(c.disc));
        SampleOptions options;
        options.artSy = c.artSy;
        options.checkCd = c.checkCd;
        options.disc = c.disc;
        std::vector<SampleFile> files;
        std::string error;
        ASSERT_TRUE(SampleFixedFiles(options, files, error)) << error;
        std::map<std::string, std::vector<std::uint8_t>> byPath;
        for (const SampleFile& f : files) byPath[f.path] = f.bytes;

        FlIniReader in(byPath.at("fl.ini"));
        std::map<std::string, std::string> keys;
        std::string key, value;
        while (in.Next(key, value)) keys[key] = value;
        EXPECT_EQ(keys.size(), 17u);
        EXPECT_EQ(keys["CDPATH:"], "CDROM");
        EXPECT_EQ(keys["CHECKCD:"], std::to_string(c.checkCd));
        EXPECT_EQ(keys["ART_SY:"], std::to_string(c.artSy));
        const std::vector<std::uint8_t>& cd = byPath.at("data/cd.ini");
        EXPECT_EQ(std::string(cd.begin(), cd.end()), std::to_string(c.disc) + "\n");

        // Set numbers are never keyword ids.
        const struct {
            std::int32_t set;
            std::vector<std::int32_t> ids;
        } sets[] = {{1018, {11018, 11022}}, {2000, {22000, 22002}}};
        for (const auto& set : sets) {
            std::vector<std::int32_t> ids;
            for (const aKeyword& k : keywordsini::ReadSet(byPath.at("keywords.ini"), set.set)) ids.push_back(k.id);
            EXPECT_EQ(ids, set.ids) << set.set;
        }
        multilanmes::Message message;
        EXPECT_EQ(multilanmes::Find(byPath.at("ames.ini"), "InsertCD", "ENG", message), multilanmes::Outcome::Found);
        EXPECT_EQ(message.line2, "Disc %d");
    }
}

}  // namespace
