// The command line of kestrin-sample-data: its version for ./run, and the
// usage for anything it does not understand, before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/SampleOptions.h"

namespace {

namespace fs = std::filesystem;

// Runs the built tool as a child process, first with --version and then with each refused command
// line, and judges it by its exit status and what it prints.
TEST(KestrinSampleData, TellsItsVersionAndRefusesWhatItDoesNotUnderstand) {
    TestPlatform p;
    const std::string tool = KESTRIN_TOOLS_DIR "/kestrin-sample-data";
    const ChildRun version = RunChild({tool, "--version"}, p.Dir());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::to_string(kSampleTreeVersion) + "\n");

    // The empty list covers a missing DIR. From the third list on, DIR is given as tree, so the
    // refusal has to come from what follows it.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"--help"},
        {"tree", "--art-sy", "2"},
        {"tree", "--check-cd"},
        {"tree", "--disc", "x"},
        {"tree", "--language", "ENGLISH"},
        {"tree", "other"},
        {"tree", "--frames", "5"},
    };
    for (const auto& args : refused) {
        std::vector<std::string> argv = {tool};
        argv.insert(argv.end(), args.begin(), args.end());
        const ChildRun r = RunChild(argv, p.Dir());
        EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: kestrin-sample-data DIR"), std::string::npos) << r.err;
    }
    // The runs name tree relative to their working directory, so one look after the loop catches a
    // directory left by any of them.
    EXPECT_FALSE(fs::exists(p.HostPath("tree")));
}

}  // namespace
