// The walkthrough runner on the generated install: a new game started from
// the main menu comes back as its state dump, with the log of that run only;
// a replay the program refuses comes back as its status and reason.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SampleTreeCache.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/WalkthroughRun.h"

namespace {

class WalkthroughRunOnSampleTree : public ::testing::Test {
protected:
    void SetUp() override {
        SampleOptions options;
        options.checkCd = 0;
        std::string error;
        ASSERT_TRUE(CopySampleTree(p.Dir(), options, error)) << error;
    }
    TestPlatform p;
};

TEST_F(WalkthroughRunOnSampleTree, ANewGameComesBackAsItsDump) {
    // A log left by an earlier run is not this run's.
    p.WriteHostFile("errlog.txt", "Error 1: an earlier run\n");
    const WalkthroughResult r = RunWalkthrough("Kestrin", p.Dir(),
                                               "wait 4200\n"
                                               "click 350 45\n",  // new game
                                               6000);
    ASSERT_TRUE(r.Usable()) << r.Why();
    EXPECT_EQ(r.dump["application"], true);
    EXPECT_EQ(r.dump["space"], 1);
    EXPECT_EQ(r.errlog.find("an earlier run"), std::string::npos) << r.errlog;
}

TEST_F(WalkthroughRunOnSampleTree, ARefusedReplayGivesItsStatusAndReason) {
    const WalkthroughResult r = RunWalkthrough("Kestrin32", p.Dir(), "wait 100\nhop 1 2\n", 1000);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("replay: walkthrough.replay:2: "), std::string::npos) << r.err;
}

}  // namespace
