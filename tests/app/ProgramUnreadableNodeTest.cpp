// A node whose files cannot be read, as a player meets it: the minimal
// install has no node files, so a new game stands on a black node. The
// failure is read and logged once while the player stays there, not once
// a frame.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/TestPlatform.h"
#include "tests/support/WalkthroughRun.h"
#include "tools/lib/MinimalInstall.h"

namespace {

// Lines of the log that name the node reader's failure.
int NodeLines(const std::string& errlog) {
    std::istringstream in(errlog);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("CLumorixStream::InitFull ->") != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(ProgramUnreadableNode, IsLoggedOnceAnActivationNotEveryFrame) {
    if (kProgramWalkthroughsSkipped) GTEST_SKIP() << kProgramWalkthroughsSkippedWhy;
    TestPlatform p;
    std::string error;
    ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
    // A new game, then the same node for a while, and for three times as
    // long: the log is the same size.
    const char* walk = "wait 4200\nclick 350 45\n";
    const WalkthroughResult shortRun = RunWalkthrough("Kestrin", p.Dir(), walk, 8000);
    ASSERT_TRUE(shortRun.Usable()) << shortRun.Why();
    ASSERT_TRUE(shortRun.dump["node"].is_object()) << shortRun.dump.dump();
    const WalkthroughResult longRun = RunWalkthrough("Kestrin", p.Dir(), walk, 24000);
    ASSERT_TRUE(longRun.Usable()) << longRun.Why();
    EXPECT_EQ(longRun.dump["node"]["id"], shortRun.dump["node"]["id"]);
    const int lines = NodeLines(shortRun.errlog);
    EXPECT_GE(lines, 1) << shortRun.errlog;
    EXPECT_LE(lines, 2) << shortRun.errlog;
    EXPECT_EQ(NodeLines(longRun.errlog), lines) << longRun.errlog;
}
