// The movie player's pacing wait: a rate taken from the file can hold frames
// minutes apart, and the player must still hear Escape and a close request
// while it waits for the next frame's time.
#include "engine/cinema/aCinMov.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/video/aVideoDevice.h"
#include "platform/VirtualKey.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/SampleMovie.h"

namespace {

class CountingDevice final : public aVideoDevice {
public:
    void Update(aImage*, std::int32_t, std::int32_t, std::uint8_t) override { ++shown; }
    int shown = 0;
};

}  // namespace

// Rate 1 is a frame every 100 s. Escape (held, then released) or a close
// half a second in ends the movie with its first frame shown, not after
// the second; the close stays queued for the shell, the key events go.
TEST(CinMovPacing, EscapeOrCloseEndTheWaitForASlowFrame) {
    struct Case {
        const char* name;
        std::function<void(plat::HeadlessWindow&)> at500, at600;
        bool closeQueued;
    };
    const Case cases[] = {
        {"Escape", [](plat::HeadlessWindow& w) { w.KeyDown(plat::key::Escape); },
         [](plat::HeadlessWindow& w) { w.KeyUp(plat::key::Escape); }, false},
        {"close", [](plat::HeadlessWindow& w) { w.RequestClose(); }, [](plat::HeadlessWindow&) {}, true},
        // The window closing while Escape is held may never report the
        // release: the close ends the wait for it.
        {"close while Escape is held", [](plat::HeadlessWindow& w) { w.KeyDown(plat::key::Escape); },
         [](plat::HeadlessWindow& w) { w.RequestClose(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform p;
        SampleMovieOptions o;
        o.width = 64;
        o.height = 32;
        o.frames = 3;
        o.rate100 = 1;
        o.tracks = 0;
        const std::vector<std::uint8_t> bytes = SampleMovieBytes(o);
        p.WriteHostFile("slow.ci2", std::string(bytes.begin(), bytes.end()));
        LogCapture log;
        CountingDevice device;
        aCinMov movie;
        ASSERT_TRUE(movie.Init("", "slow.ci2", &device, 0, 1));
        EXPECT_NEAR(movie.FramePeriod(), 100000.0f, 1.0f);
        const std::uint32_t t0 = p.clock.Now();
        p.window.At(t0 + 500, c.at500);
        p.window.At(t0 + 600, c.at600);
        auto done = std::async(std::launch::async, [&] { movie.Play(0, 16); });
        ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "Play hangs";

        EXPECT_EQ(device.shown, 1);
        EXPECT_GE(p.clock.Now() - t0, 500u);
        EXPECT_LT(p.clock.Now() - t0, 1000u);
        EXPECT_TRUE(movie.IsOpen()) << "an ending asked for is no error";
        EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
        EXPECT_EQ(p.window.CloseRequested(), c.closeQueued);
        EXPECT_EQ(p.window.QueuedEvents(), c.closeQueued ? 1u : 0u);
    }
}
