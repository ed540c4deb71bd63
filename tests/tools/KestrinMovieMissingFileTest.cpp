// kestrin-movie play on a file that is not there: it sends its user to
// errlog.txt, so the line must be there.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestPlatform.h"
#include "tests/support/VirtualXServer.h"

TEST(KestrinMovie, AMissingMovieIsNamedInTheLog) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "") << "Xvfb did not start (scripts/deps.sh installs it)";
    TestPlatform p;
    const ChildRun r = x.Run({KESTRIN_TOOLS_DIR "/kestrin-movie", "play", "gone.ci2"}, p.Dir());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("see errlog.txt"), std::string::npos) << r.err;
    EXPECT_EQ(p.ReadHostFile("errlog.txt"), "Error 3: gone.ci2\n");
}
