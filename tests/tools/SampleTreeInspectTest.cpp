// kestrin-inspect reads one generated file of each kind whole: an act's art
// archive (listed, one picture extracted and read back), an animation
// frame, a node view, a dialogue and a cinema.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/WholeTreeChecks.h"
#include "tools/lib/SampleTree.h"

namespace {

namespace fs = std::filesystem;

// Both tests take file names from the generator's record of the tree, hand those files to
// kestrin-inspect as a child process, and judge it by exit status and the files it writes. The
// first works on a copy of its own and feeds an extracted archive picture back into the image
// command. The second reads the shared cached tree and compares two renderings of one node view.
TEST(SampleTreeInspect, ReadsOneFileOfEachKind) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    TestPlatform p;
    const std::string tree = p.HostPath("tree");
    SampleRecord record;
    std::string error;
    ASSERT_TRUE(CopySampleTree(tree, SampleOptions{}, error)) << error;
    ASSERT_TRUE(SampleTreeRecord(SampleOptions{}, record, error)) << error;
    fs::create_directories(p.HostPath("movie"));

    std::string record1, frame, dialogue;
    for (const SamplePicture& picture : record.pictures) {
        if (record1.empty() && picture.path == "DATA/a01.at3") record1 = picture.record;
        // A picture with an empty record name is a file of its own, which the image command can
        // take by path; one with a name lies inside an archive. The empty() guards keep the first
        // match.
        if (frame.empty() && picture.kind == SamplePicture::Kind::Frame && picture.record.empty()) frame = picture.path;
    }
    for (const SampleSound& sound : record.sounds)
        if (dialogue.empty() && sound.kind == 5) dialogue = sound.path;
    // An empty name has to stop the test here: finding an empty string in the listing succeeds at
    // once, and an empty path would name the tree directory itself.
    ASSERT_FALSE(record1.empty());
    ASSERT_FALSE(frame.empty());
    ASSERT_FALSE(dialogue.empty());
    ASSERT_FALSE(record.nodes.empty());
    // The panorama command is given the node's path without its last four characters, the length
    // of a dot and a three-letter extension.
    const std::string node = record.nodes.front().path.substr(0, record.nodes.front().path.size() - 4);

    const std::string inspect = KESTRIN_TOOLS_DIR "/kestrin-inspect";
    const ChildRun listing = RunChild({inspect, "archive", tree + "/DATA/a01.at3"}, p.Dir());
    EXPECT_EQ(listing.status, 0) << listing.err;
    EXPECT_NE(listing.out.find(record1), std::string::npos) << listing.out;

    // Order matters: the second run reads the record.ci2 that the first extracts. The movie run
    // gets a directory, made above, and its first frame stands for the rest.
    struct Run {
        std::vector<std::string> args;
        std::string out;
    } const runs[] = {
        {{"archive", tree + "/DATA/a01.at3", record1, p.HostPath("record.ci2")}, "record.ci2"},
        {{"image", p.HostPath("record.ci2"), p.HostPath("record.bmp")}, "record.bmp"},
        {{"image", tree + "/" + frame, p.HostPath("frame.bmp")}, "frame.bmp"},
        {{"panorama", tree + "/" + node, p.HostPath("node.bmp"), "--yaw", "0", "--pitch", "0", "--fov", "87"},
         "node.bmp"},
        {{"sound", tree + "/" + dialogue, p.HostPath("dialogue.wav")}, "dialogue.wav"},
        {{"movie", tree + "/DATA/a01/PLA/ENG/A01S01_AN001.ci2", p.HostPath("movie")}, "movie/frame0000.bmp"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.args.front() + " " + run.out);
        std::vector<std::string> argv = {inspect};
        argv.insert(argv.end(), run.args.begin(), run.args.end());
        const ChildRun r = RunChild(argv, p.Dir());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(p.HostPath(run.out)));
    }
}

}  // namespace

// A level of a generated node holds a labelled picture for each state its
// longest animation needs: switching a level of act 3's first scene 2 node
// on changes the view that looks at it, and only with a state it has.
TEST(SampleTreeInspect, ALevelOfAnActThreeNodeShowsItsPicture) {
    TestPlatform p;
    // The tests' written tree, which the inspection only reads.
    std::filesystem::path written;
    SampleRecord record;
    std::string error;
    ASSERT_TRUE(SampleTreeCached(SampleOptions{}, written, error)) << error;
    ASSERT_TRUE(SampleTreeRecord(SampleOptions{}, record, error)) << error;
    const std::string tree = written.string();
    const SampleNode* node = nullptr;
    // The pointer leads into record.nodes, so record must stay unchanged while node is in use.
    for (const SampleNode& n : record.nodes)
        if (n.id == 3030201) node = &n;
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->levels, 10);
    // Every level carries one of the act's 15-frame animations.
    EXPECT_EQ(node->states, std::vector<std::int32_t>(10, 15));
    const std::string path = tree + "/" + node->path.substr(0, node->path.size() - 4);

    const std::string inspect = KESTRIN_TOOLS_DIR "/kestrin-inspect";
    bool differs = false;
    // The level's picture need not be in sight from every side, so up to eight views are tried,
    // yaw 0 to 315, ending at the first that differs.
    for (int yaw = 0; yaw < 360 && !differs; yaw += 45) {
        SCOPED_TRACE(yaw);
        const std::vector<std::string> view = {"--yaw", std::to_string(yaw), "--pitch", "15", "--fov", "87"};
        std::vector<std::string> plain = {inspect, "panorama", path, p.HostPath("plain.bmp")};
        plain.insert(plain.end(), view.begin(), view.end());
        std::vector<std::string> level = {inspect, "panorama", path, p.HostPath("level.bmp")};
        level.insert(level.end(), view.begin(), view.end());
        // States count from 0, so with 15 of them 14 is the last one level 0 has.
        level.insert(level.end(), {"--level", "0=14"});
        // Both runs must succeed before the comparison, since the files keep their names from turn
        // to turn and a failed run could leave the previous yaw's picture in place.
        ASSERT_EQ(RunChild(plain, p.Dir()).status, 0);
        const ChildRun r = RunChild(level, p.Dir());
        ASSERT_EQ(r.status, 0) << r.err;
        differs = p.ReadHostFile("plain.bmp") != p.ReadHostFile("level.bmp");
    }
    EXPECT_TRUE(differs);
    // State 15 is the first one past the end, and must be refused rather than drawn as some other
    // state.
    std::vector<std::string> beyond = {inspect, "panorama", path, p.HostPath("x.bmp"), "--yaw", "0", "--pitch", "0",
                                       "--fov", "87", "--level", "0=15"};
    EXPECT_NE(RunChild(beyond, p.Dir()).status, 0);
}
