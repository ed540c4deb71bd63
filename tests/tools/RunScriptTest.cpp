// ./run's choice of install directory, on a copy of the script beside stand-
// ins for the build and the game: the stand-in game notes where it runs
// and what it was given, the real sample-data generator writes the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/WholeTreeChecks.h"

namespace {

namespace fs = std::filesystem;

void WriteScript(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

class RunScript : public testing::Test {
protected:
    void SetUp() override {
        root = p.HostPath("repo");
        fs::create_directories(root);
        fs::copy_file(KESTRIN_TEST_DIR "/../run", root + "/run");
        WriteScript(root + "/scripts/deps.sh", "#!/bin/sh\nexit 0\n");
        WriteScript(p.HostPath("bin/cmake"), "#!/bin/sh\nexit 0\n");
        WriteScript(root + "/build/release/app/Kestrin",
                    "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"$GAME_LOG\"\n");
        fs::create_directories(root + "/build/release/tools");
        fs::create_symlink(KESTRIN_TOOLS_DIR "/kestrin-sample-data", root + "/build/release/tools/kestrin-sample-data");
        fs::create_directories(p.HostPath("home"));
        fs::create_directories(p.HostPath("work"));
    }

    // From here on ./run's generator copies a tree the tests already have
    // instead of writing one: what is checked is the script's choices, and
    // the real generator's own run is the first of the first test.
    void UseStandInGenerator() {
        const std::string source = p.HostPath("source");
        std::string error;
        ASSERT_TRUE(CopySampleTree(source, SampleOptions{}, error)) << error;
        const std::string generator = root + "/build/release/tools/kestrin-sample-data";
        fs::remove(generator);
        WriteScript(generator, "#!/bin/sh\ncase \"$1\" in --version) exec \"" KESTRIN_TOOLS_DIR
                               "/kestrin-sample-data\" \"$@\";; esac\n"
                               "mkdir -p \"$1\" && cp -R \"" + source + "/.\" \"$1/\"\n");
    }

    // Runs ./run from `dir`; the game's working directory and arguments.
    std::vector<std::string> Run(const std::vector<std::string>& args, const std::string& dir,
                                 const std::string& dataHome) {
        std::vector<std::string> argv = {root + "/run"};
        argv.insert(argv.end(), args.begin(), args.end());
        fs::remove(p.HostPath("game.log"));
        last = RunChild(argv, dir,
                        {"PATH=" + p.HostPath("bin") + ":/usr/bin:/bin", "HOME=" + p.HostPath("home"),
                         "XDG_DATA_HOME=" + dataHome, "GAME_LOG=" + p.HostPath("game.log")});
        std::vector<std::string> lines;
        std::ifstream in(p.HostPath("game.log"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TestPlatform p;
    std::string root;
    ChildRun last;
};

TEST_F(RunScript, WithoutDataWritesTheInstallOnceAndStartsOnIt) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    const std::string data = p.HostPath("data");
    const std::string install = data + "/kestrin";
    EXPECT_EQ(Run({"--frames", "5"}, p.HostPath("work"), data),
              (std::vector<std::string>{p.HostPath("work"), "--dir", install, "--frames", "5"}));
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_NE(last.out.find("No game data given"), std::string::npos) << last.out;
    // Where the tree goes and how large it is are said before the write;
    // the line counting the pieces and files up is for a terminal only.
    const std::string made = "kestrin-sample-data: making the placeholder game for " + install + "\n";
    ASSERT_EQ(last.err.rfind(made, 0), 0u) << last.err;
    EXPECT_TRUE(std::regex_match(last.err.substr(made.size()),
                                 std::regex("kestrin-sample-data: writing [0-9]+ files, [0-9]+\\.[0-9] MB, into [^\n]+\n")))
        << last.err;
    EXPECT_TRUE(last.err.ends_with(", into " + install + "\n")) << last.err;
    EXPECT_NE(last.out.find(" written) in "), std::string::npos) << last.out;
    ASSERT_TRUE(fs::exists(install + "/fl.ini"));
    EXPECT_TRUE(fs::exists(install + "/CURSOR/cur_idle.tga"));
    EXPECT_TRUE(fs::exists(install + "/DATA/a01.at3"));

    // Once: a player's change stays, and nothing is said.
    UseStandInGenerator();
    p.WriteHostFile("data/kestrin/fl.ini", "1\nLANGUAGE: GER\n");
    EXPECT_EQ(Run({}, p.HostPath("work"), data), (std::vector<std::string>{p.HostPath("work"), "--dir", install}));
    EXPECT_EQ(p.ReadHostFile("data/kestrin/fl.ini"), "1\nLANGUAGE: GER\n");
    EXPECT_EQ(last.out.find("placeholder game"), std::string::npos) << last.out;

    // A tree of another generator's version is written again.
    p.WriteHostFile("data/kestrin/.sample-data-version", "0\n");
    Run({}, p.HostPath("work"), data);
    EXPECT_NE(last.out.find("No game data given"), std::string::npos) << last.out;
    EXPECT_NE(p.ReadHostFile("data/kestrin/fl.ini"), "1\nLANGUAGE: GER\n");
}

TEST_F(RunScript, TheDataHomeFallsBackToTheHomeFolder) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    const std::string install = p.HostPath("home") + "/.local/share/kestrin";
    UseStandInGenerator();
    for (const std::string& dataHome : {std::string(), std::string("relative/data")}) {
        SCOPED_TRACE(dataHome);
        EXPECT_EQ(Run({}, p.HostPath("work"), dataHome),
                  (std::vector<std::string>{p.HostPath("work"), "--dir", install}));
        EXPECT_TRUE(fs::exists(install + "/fl.ini"));
    }
    EXPECT_FALSE(fs::exists(p.HostPath("work/relative")));
}

TEST_F(RunScript, GivenDataStartsAsBefore) {
    const std::string data = p.HostPath("data");
    // An install directory on the command line, relative to the caller.
    EXPECT_EQ(Run({"--headless", "--dir", "game"}, p.HostPath("work"), data),
              (std::vector<std::string>{p.HostPath("work"), "--headless", "--dir", "game"}));
    // A working directory with an fl.ini, in any letter case.
    p.WriteHostFile("work/FL.INI", "1\nLANGUAGE: ENG\n");
    EXPECT_EQ(Run({"--frames", "1"}, p.HostPath("work"), data),
              (std::vector<std::string>{p.HostPath("work"), "--frames", "1"}));
    EXPECT_EQ(Run({"--help"}, p.HostPath("home"), data), (std::vector<std::string>{p.HostPath("home"), "--help"}));
    EXPECT_FALSE(fs::exists(data));
}

}  // namespace
