// The fade to a colour and the dissolve between two pictures on a headless
// 32-bit screen: where they end, Escape before and during the hold, a clock
// slower than the steps, and the step counts that cannot run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/aImage.h"
#include "engine/shell/Shell.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/VirtualKey.h"
#include "tests/support/RealImageReaders.h"
#include "tests/world/app/AppFixture.h"
#include "tests/world/app/ScreenFixture.h"
#include "tools/lib/TgaWriter.h"
#include "world/app/aZoneHandler.h"

namespace {

// The test clock seen through a hook: each sleep can move it further and
// press Escape once it reaches a time.
class HookClock final : public plat::Clock {
public:
    HookClock(TestPlatform& p) : p_(p) {}
    std::uint32_t Now() override { return p_.clock.Now(); }
    // Code under test that waits does so through Sleep, so this is where time can be stretched and
    // a key pressed in the middle of a call. Now() just passes the platform's clock on.
    void Sleep(std::uint32_t ms) override {
        p_.clock.Sleep(ms + extraPerSleep);
        // Zero means that no press is planned. It is set back to zero after the press so that
        // Escape goes down once; the key then stays down until the test releases it.
        if (escapeAt != 0 && Now() >= escapeAt) {
            p_.window.KeyDown(plat::key::Escape);
            escapeAt = 0;
        }
    }
    std::uint32_t extraPerSleep = 0;
    std::uint32_t escapeAt = 0;

private:
    TestPlatform& p_;
};

class Fades : public AppFixture {
protected:
    void SetUp() override {
        OpenScreen(*app, p);
        // Copies the installed services and swaps the clock alone, so window, display and the rest
        // stay as they were. Install hands back the former set, which TearDown needs.
        plat::Services s = plat::Current();
        s.clock = &clock;
        previous = plat::Install(s);
        // The fade's clock reports its frames to the scripts of the current
        // space, as every animation does.
        EnterActSpace(*app, WorkDir());
        errors.Clear();
    }
    void TearDown() override {
        // The hook clock is a member of this fixture, so it must be uninstalled before the fixture
        // is destroyed.
        plat::Install(previous);
        CloseScreen(*app);
    }

    // The screen as the fade copies it: blue, green, red bytes.
    std::vector<std::uint8_t> Screen() {
        aImage picture;
        EXPECT_TRUE(picture.Create(24, 1, 640, 480));
        EXPECT_TRUE(Access::vbf(*app)->CopyBufferToImage(&picture, 0, 0));
        // Three bytes a pixel make 921600 bytes; the two pointers select the vector's range
        // constructor, so the pixels outlive the picture.
        return {picture.Pixels(), picture.Pixels() + 640 * 480 * 3};
    }
    // Takes blue, green, red in the order of the bytes, while FadOut takes red, green, blue. A
    // fade to 10, 20, 200 is therefore checked as 200, 20, 10.
    static bool AllPixels(const std::vector<std::uint8_t>& screen, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        for (std::size_t i = 0; i < screen.size(); i += 3)
            if (screen[i] != b || screen[i + 1] != g || screen[i + 2] != r) return false;
        return true;
    }
    // A screen of stripes, so that every step moves bytes up and down.
    void Stripes() {
        aImage picture;
        ASSERT_TRUE(picture.Create(24, 1, 640, 480));
        // The cast wraps at 256, so the values keep climbing and falling back: byte 36 is 252 and
        // byte 37 is 3.
        for (std::int32_t i = 0; i < 640 * 480 * 3; ++i) picture.Pixels()[i] = static_cast<std::uint8_t>(i * 7);
        Access::vbf(*app)->DisplayAt(&picture, 0, 0);
    }

    // Refers to p, which belongs to the base fixture and is therefore built before this clock and
    // destroyed after it.
    HookClock clock{p};
    plat::Services previous;
};

TEST_F(Fades, FadOutEndsOnTheTargetColour) {
    for (std::int32_t steps : {1, 2, 15}) {
        // Redrawn for every count, because the previous fade left the whole screen in the target
        // colour.
        Stripes();
        const std::uint64_t before = p.display.PresentCount();
        EXPECT_EQ(app->FadOut(steps, 10, 20, 200, 0), 1) << steps;
        EXPECT_TRUE(AllPixels(Screen(), 200, 20, 10)) << steps;
        // One picture a step, and the target.
        EXPECT_EQ(p.display.PresentCount() - before, static_cast<std::uint64_t>(steps) + 1) << steps;
    }
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Fades, FadOutOnASlowClockStillEndsOnTheColour) {
    Stripes();
    clock.extraPerSleep = 150;  // each wait for a frame passes two or three
    const std::uint64_t before = p.display.PresentCount();
    EXPECT_EQ(app->FadOut(15, 0, 0, 0, 0), 1);
    EXPECT_TRUE(AllPixels(Screen(), 0, 0, 0));
    // On time, 15 steps would present 16 pictures. Fewer than 10 shows that late steps are skipped
    // and not caught up one by one.
    EXPECT_LT(p.display.PresentCount() - before, 10u);
}

TEST_F(Fades, EscapeSkipsTheStepsOrTheHold) {
    struct Case {
        std::uint32_t escapeAfter;
        std::uint32_t hold;
        std::int32_t result;
    };
    // During the steps (15 at 15 a second), during the hold, after it.
    for (const Case c : {Case{300, 0, 2}, Case{1500, 2000, 2}, Case{5000, 1000, 1}}) {
        Stripes();
        // The case before may have left Escape down, and a fade does not start until the key is
        // released.
        p.window.KeyUp(plat::key::Escape);
        clock.escapeAt = p.clock.Now() + c.escapeAfter;
        const std::uint32_t start = p.clock.Now();
        EXPECT_EQ(app->FadOut(15, 1, 2, 3, c.hold), c.result) << c.escapeAfter;
        // The target colour must be on screen even when Escape cuts the fade short.
        EXPECT_TRUE(AllPixels(Screen(), 3, 2, 1)) << c.escapeAfter;
        if (c.result == 2) EXPECT_LT(p.clock.Now() - start, c.escapeAfter + 50) << "ends at the press";
    }
    p.window.KeyUp(plat::key::Escape);
}

TEST_F(Fades, StepCountsThatCannotRunFailWithTheClock) {
    for (std::int32_t steps : {0, -1}) {
        Stripes();
        const std::vector<std::uint8_t> before = Screen();
        errors.Clear();
        EXPECT_EQ(app->FadOut(steps, 0, 0, 0, 0), 0) << steps;
        const Lines lines = errors.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "Error 10000: aApplication::FadOut -> Init FAILED") << steps;
        // The animation's complaint about its start frame comes first and FadOut's own line last;
        // lines between them are left open.
        EXPECT_EQ(lines.front(), "Error 10000: aAnimation::SetStartFrame -> Start frame number is wrong 1");
        EXPECT_EQ(Screen(), before) << "nothing shown";
    }
}

TEST_F(Fades, FadOutNeedsTheScreen) {
    // FadOut begins by copying the screen, so without a device it fails before any step.
    // TearDown's second reset of the empty pointer does nothing.
    Access::vbf(*app).reset();
    EXPECT_EQ(app->FadOut(5, 0, 0, 0, 0), 0);
    EXPECT_EQ(errors.Lines(), Lines{"Error 10000: aApplication::FadOut -> Can not copy buffer to Image"});
}

TEST_F(Fades, WaitEscEndsOnTimeOrAtEscape) {
    const std::uint32_t start = p.clock.Now();
    EXPECT_EQ(app->WaitEsc(0), 1);
    EXPECT_EQ(p.clock.Now(), start) << "no time passes for 0";
    EXPECT_EQ(app->WaitEsc(250), 1);
    EXPECT_GE(p.clock.Now() - start, 250u);
    // The wait may overshoot by less than 10 ms, counted from before the zero wait.
    EXPECT_LT(p.clock.Now() - start, 260u);

    clock.escapeAt = p.clock.Now() + 100;
    const std::uint32_t before = p.clock.Now();
    // The limit is far beyond the press at 100 ms, so a result of 2 within 110 ms can come from
    // the key alone.
    EXPECT_EQ(app->WaitEsc(100000), 2);
    EXPECT_LT(p.clock.Now() - before, 110u);
    EXPECT_EQ(p.window.QueuedEvents(), 2u) << "the key and its character are left queued";
}

TEST_F(Fades, AFadeWaitsForTheEscapeBeforeToBeReleased) {
    Stripes();
    p.window.KeyDown(plat::key::Escape);
    // Released 300 ms on: the fade starts then and runs whole.
    struct Release final : plat::Clock {
        explicit Release(TestPlatform& p) : p_(p), at_(p.clock.Now() + 300) {}
        std::uint32_t Now() override { return p_.clock.Now(); }
        void Sleep(std::uint32_t ms) override {
            p_.clock.Sleep(ms);
            if (Now() >= at_) p_.window.KeyUp(plat::key::Escape);
        }
        TestPlatform& p_;
        std::uint32_t at_;
    } release(p);
    plat::Services s = plat::Current();
    s.clock = &release;
    const plat::Services outer = plat::Install(s);
    const std::uint32_t start = p.clock.Now();
    EXPECT_EQ(app->FadOut(3, 0, 0, 0, 0), 1);
    // Puts the hook clock back before the local one goes out of scope.
    plat::Install(outer);
    // The 300 ms until the release plus three steps of about 66 ms each, 498 ms in all. A fade
    // that ignored the held key would finish too early.
    EXPECT_GE(p.clock.Now() - start, 300u + 3 * 66);
    EXPECT_TRUE(AllPixels(Screen(), 0, 0, 0));
}

class Dissolves : public Fades {
protected:
    // Writes a picture of one repeated byte into the image folder of A01, the space that SetUp
    // made current, where DisFad finds it by bare name.
    void Picture(const std::string& name, std::int16_t w, std::int16_t h, std::uint8_t bits, std::uint8_t value) {
        const std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * bits / 8, value);
        const std::vector<std::uint8_t> file = WriteTga(w, h, bits, rows);
        p.WriteHostFile("DATA/A01/IMAGE/" + name, std::string(file.begin(), file.end()));
    }
    // Spelled with backslashes, as the path appears in the log line.
    std::string PathOf(const char* name) { return app->GetCDPath() + "DATA\\A01\\IMAGE\\" + name; }

    RealImageReaders readers;
};

TEST_F(Dissolves, EndsOnThePictureOut) {
    Picture("in.tga", 640, 448, 24, 0x20);
    Picture("out.tga", 640, 448, 24, 0xD0);
    const std::uint64_t before = p.display.PresentCount();
    EXPECT_EQ(app->DisFad("in.tga", "out.tga", 5, 0, 1, 101), 1);
    EXPECT_EQ(errors.Lines(), Lines{});
    // Five steps and the final picture, the same count as for FadOut.
    EXPECT_EQ(p.display.PresentCount() - before, 6u);
    const std::vector<std::uint8_t> screen = Screen();
    // Without the system variables the picture is drawn from row 0.
    EXPECT_EQ(screen[0], 0xD0);
    // The last pixel of the 448 rows, at byte 860157. Together with the first byte it shows that
    // the outgoing picture covers its full height.
    EXPECT_EQ(screen[(447 * 640 + 639) * 3], 0xD0);
}

TEST_F(Dissolves, RefusesWhatItCannotBlend) {
    Picture("a.tga", 64, 32, 24, 1);
    Picture("wide.tga", 96, 32, 24, 1);
    Picture("tall.tga", 64, 40, 24, 1);
    Picture("alpha.tga", 64, 32, 32, 1);
    struct Case {
        const char* in;
        const char* out;
        std::int32_t steps;
        std::string line;
    };
    // Each case departs from a working pair in one respect. The second differs in width alone, and
    // its line carries the two widths, 64 and 96. Zero steps passes the picture checks and fails
    // when the clock is set up.
    const Case cases[] = {
        {"a.tga", "tall.tga", 5, "Error 10000: aApplication::DisFad -> Height is not the same ->  32, 40"},
        {"a.tga", "wide.tga", 5, "Error 10000: aApplication::DisFad -> Height is not the same ->  64, 96"},
        {"alpha.tga", "a.tga", 5, "Error 10000: aApplication::DisFad -> IN -> Only true color image is are supported ->  32"},
        {"a.tga", "alpha.tga", 5, "Error 10000: aApplication::DisFad -> OUT -> Only true color image s are supported ->  32"},
        {"a.tga", "a.tga", 0, "Error 10000: aApplication::DisFad -> Init FAILED"},
        {"none.tga", "a.tga", 5, "Error 0: aApplication::DisFad -> Load failed ->  " + PathOf("none.tga")},
    };
    for (const Case& c : cases) {
        errors.Clear();
        EXPECT_EQ(app->DisFad(c.in, c.out, c.steps, 0, 1, 101), 0) << c.line;
        ASSERT_FALSE(errors.Lines().empty());
        // Loading or the animation may log lines of their own first, so just DisFad's closing line
        // is compared.
        EXPECT_EQ(errors.Lines().back(), c.line);
    }
}

}  // namespace
