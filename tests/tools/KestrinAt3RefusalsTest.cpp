// kestrin-at3 refuses what it cannot pack into an archive the game reads,
// and writes nothing then.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"

TEST(KestrinAt3, RefusesFoldersAndRecordsTooLargeForTheGame) {
    TestPlatform p;
    std::filesystem::create_directory(p.HostPath("folder"));
    // The largest record the game fetches, and one byte more.
    p.WriteHostFile("largest.bin", std::string(9999936, 'x'));
    p.WriteHostFile("larger.bin", std::string(9999937, 'x'));
    struct Case {
        const char* input;
        int status;
        std::string err;
    } cases[] = {
        {"folder", 1, "kestrin-at3: cannot read folder\n"},
        {"larger.bin", 1, "kestrin-at3: larger.bin is larger than the 9999936 bytes a record may hold\n"},
        {"largest.bin", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::filesystem::remove(p.HostPath("out.at3"));
        const ChildRun r = RunChild({KESTRIN_TOOLS_DIR "/kestrin-at3", "out.at3", c.input}, p.Dir());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(std::filesystem::exists(p.HostPath("out.at3")), c.status == 0);
    }
}
