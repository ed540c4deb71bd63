// Runs the built kestrin-panorama and kestrin-inspect panorama commands on
// generated nodes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/core/ByteReader.h"
#include "tests/support/TestPlatform.h"

namespace {

struct PanoramaToolRun {
    int status = -1;
    std::string err;
};

PanoramaToolRun RunCommand(const TestPlatform& p, const std::string& tool, const std::string& args) {
    const std::string cmd = "cd '" + p.Dir() + "' && '" KESTRIN_TOOLS_DIR "/" + tool + "' " + args + " 2>stderr.txt";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, p.ReadHostFile("stderr.txt")};
}

// A pixel of the upright 24-bit BMP the command writes, back to
// the probe's RGB565 value: its code and the pixel within the code.
std::uint16_t ProbeAt(const std::string& bmp, int x, int y) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bmp.data()) + 54 + ((447 - y) * 640 + x) * 3;
    return static_cast<std::uint16_t>(((p[2] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[0] >> 3));
}

}  // namespace

TEST(KestrinInspect, RendersPanoramaViews) {
    TestPlatform p;
    ASSERT_EQ(RunCommand(p, "kestrin-panorama", "probe loose --height 256 --levels 2 --states 2").status, 0);
    ASSERT_EQ(RunCommand(p, "kestrin-panorama", "probe packed --packed --height 256 --levels 2 --states 2").status, 0);

    const std::string view = " --yaw 135 --pitch 0 --fov 85";
    PanoramaToolRun r = RunCommand(p, "kestrin-inspect", "panorama loose a.bmp" + view);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string a = p.ReadHostFile("a.bmp");
    ASSERT_EQ(a.size(), 54u + 640u * 448u * 3u);
    EXPECT_EQ(LoadLE32(reinterpret_cast<const std::uint8_t*>(a.data()) + 18), 640u);
    EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(reinterpret_cast<const std::uint8_t*>(a.data()) + 22)), 448);
    // The script yaw 135 is the stored yaw 0: the middle of the view looks
    // at column 1024, on the horizon (row 128 of 256).
    const std::uint16_t mid = ProbeAt(a, 320, 224);
    const int column = ((mid >> 2) % 512) * 4 + (mid & 3);
    EXPECT_NEAR(column, 1024, 2);
    EXPECT_EQ((mid >> 2) / 512, 128 % 15);

    // The packed form draws the same picture.
    r = RunCommand(p, "kestrin-inspect", "panorama packed b.bmp" + view);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(p.ReadHostFile("b.bmp"), a);

    // Levels lie over rows 8 .. 23 at the top: look up at them and switch level 1
    // (columns 64 .. 127) to its state 1, code 7689.
    const std::string up = " --yaw 332 --pitch -80 --fov 87";
    ASSERT_EQ(RunCommand(p, "kestrin-inspect", "panorama loose c.bmp" + up).status, 0);
    r = RunCommand(p, "kestrin-inspect", "panorama packed d.bmp" + up + " --level 1=1");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string c = p.ReadHostFile("c.bmp"), d = p.ReadHostFile("d.bmp");
    ASSERT_EQ(c.size(), d.size());
    int changed = 0;
    for (int y = 0; y < 448; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::uint16_t before = ProbeAt(c, x, y), after = ProbeAt(d, x, y);
            if (before == after) continue;
            ++changed;
            ASSERT_EQ(after >> 2, 7689) << x << "," << y;
        }
    EXPECT_GT(changed, 0);

    // Failures: no node, a level without that state, bad arguments.
    r = RunCommand(p, "kestrin-inspect", "panorama none e.bmp" + view);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("none.lxc"), std::string::npos) << r.err;
    r = RunCommand(p, "kestrin-inspect", "panorama loose e.bmp" + view + " --level 0=2");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("level 0 has no state 2"), std::string::npos) << r.err;
    EXPECT_EQ(RunCommand(p, "kestrin-inspect", "panorama loose e.bmp --yaw 1 --pitch 0").status, 2);
    EXPECT_EQ(RunCommand(p, "kestrin-inspect", "panorama loose e.bmp" + view + " --level x").status, 2);
}
