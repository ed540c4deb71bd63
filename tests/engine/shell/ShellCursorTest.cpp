// The game's own cursor in a headless frame: the shell asks the application
// for the cursor type and has it draw the cursor at the pointer, through the
// cursor handler and the video device, onto the 16-bit back buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/animation/aCursorHandler.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "tests/support/FakeAppPaths.h"
#include "tests/support/FakeShellClient.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/TgaWriter.h"

namespace {

// A 32-bit Targa file from 0xAARRGGBB pixels, top row first.
std::string Tga32(std::int16_t w, std::int16_t h, const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> rows;
    for (std::uint32_t p : pixels)
        for (int i = 0; i < 4; ++i) rows.push_back(static_cast<std::uint8_t>(p >> (8 * i)));  // b, g, r, a
    const std::vector<std::uint8_t> file = WriteTga(w, h, 32, rows);
    return {file.begin(), file.end()};
}

class ShellCursor : public ::testing::Test {
protected:
    ShellCursor() {
        ResetShell();
        paths.install = "";
        paths.space = 100;
    }
    ~ShellCursor() override {
        SetAppVideoDevice(nullptr);
        ResetShell();
    }

    // The 16-bit screen pixel under (x, y) of the last presented frame.
    std::uint16_t Shown(std::int32_t x, std::int32_t y) {
        const plat::Frame f = p.display.LastFrame();
        std::uint16_t v;
        std::memcpy(&v, f.pixels.data() + static_cast<std::size_t>(y) * f.pitch + x * 2, 2);
        return v;
    }

    TestPlatform p;
    LogCapture log;
    FakeAppPaths paths;
    ShellCallLog calls;
    RealImageReaders readers;
};

}  // namespace

TEST_F(ShellCursor, AnAnimatedCursorIsBlendedAtThePointerAndRunsOnTheClock) {
    // Three frames of 4x3: an opaque row in the frame's own colour, a row
    // with a transparent pixel, red 200 at half alpha and opaque black, and a
    // transparent row.
    const std::uint32_t colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t c = colours[k];
        const std::vector<std::uint32_t> px = {c, c, c, c, 0, 0x80C80000u, 0xFF000000u, c, 0, 0, 0, 0};
        p.WriteHostFile("CURSOR/cur_muv/cur_muv.000" + std::to_string(k + 1) + ".tga", Tga32(4, 3, px));
    }
    ShellOptions options;
    options.profile.bitsPerPixel = 16;
    Shell.options = options;
    ASSERT_TRUE(InitInstance(options));
    plat::WindowEvent e;
    while (p.window.PeekEvent(e)) WndProc(e);

    aVideoDeviceRaw device;
    ASSERT_TRUE(device.Init(&p.window, 640, 480, 16));
    SetAppVideoDevice(&device);
    aCursorHandler cursors;
    ASSERT_TRUE(cursors.Add(53, "cur_muv", kCursorAnimation, 1, 3, 5.0f, 16, 3, 'e'));
    ASSERT_TRUE(cursors.SetOffset(53, 24, 2));
    ASSERT_TRUE(cursors.Set(53));

    auto app = std::make_unique<FakeShellClient>(calls);
    app->mode = 9;  // a screen mode that draws nothing: the scene is the white below
    app->cursorTypeOf = [&] { return cursors.GetType(); };
    app->drawCursor = [&](std::int32_t x, std::int32_t y) {
        device.Clear(0x00FFFFFF);
        cursors.Set(nullptr, x, y);
    };
    Shell.application = std::move(app);
    p.window.MoveTo(300, 200);

    // 5 fps: a new frame every 200 ms, ping-pong 1 2 3 (3) 2 1 (1) 2.
    const int shown[] = {0, 1, 2, 2, 1, 0, 0, 1};
    for (int turn = 0; turn < 8; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_EQ(IdleTick(), 0);
        ASSERT_TRUE(Shell.framePresented);
        const std::uint16_t colour565[3] = {0xF800, 0x07E0, 0x001F};
        const std::uint16_t c = colour565[shown[turn]];
        // The picture's top-left corner lies at the pointer less the hot spot.
        const std::uint16_t want[3][4] = {{c, c, c, c}, {0xFFFF, 0xDBEF, 0x0000, c}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
        for (std::int32_t y = 0; y < 3; ++y)
            for (std::int32_t x = 0; x < 4; ++x)
                EXPECT_EQ(Shown(276 + x, 198 + y), want[y][x]) << x << "," << y;
        for (const auto& [x, y] : {std::pair{275, 198}, std::pair{280, 198}, std::pair{276, 197}})
            EXPECT_EQ(Shown(x, y), 0xFFFF) << x << "," << y;
        p.clock.Advance(201);
    }
    EXPECT_TRUE(log.Lines().empty());
    SetAppVideoDevice(nullptr);
}

TEST_F(ShellCursor, SystemCursorsAreDrawnCentredInBothBuilds) {
    // The arrow's tip is its top-left pixel: black, with white inside it and
    // the scene showing through around it.
    for (std::int32_t bits : {16, 32}) {
        SCOPED_TRACE(bits);
        ResetShell();
        p.display.SetRefreshRate(0);
        ASSERT_TRUE(InitDirectDraw());
        ASSERT_TRUE(InitDisplayMode(640, 480, bits));
        aVideoDeviceRaw device;
        ASSERT_TRUE(device.Init(nullptr, 640, 480, static_cast<std::uint32_t>(bits)));
        SetAppVideoDevice(&device);
        aCursorHandler cursors;
        ASSERT_TRUE(cursors.Add(7, "IDC_HAND", kCursorSystem, 1, 0, 0, 0, 0, 'e'));
        ASSERT_TRUE(cursors.Set(7));
        device.Clear(0x00808080);
        ASSERT_TRUE(cursors.Set(nullptr, 100, 100));
        plat::ScopedLock lock(p.display);
        ASSERT_TRUE(lock);
        auto at = [&](std::int32_t x, std::int32_t y) {
            std::uint32_t v = 0;
            std::memcpy(&v, lock.Pixels() + y * lock.Pitch() + x * bits / 8, static_cast<std::size_t>(bits / 8));
            return v;
        };
        const std::uint32_t black = 0, white = bits == 16 ? 0xFFFFu : 0xFFFFFFu;
        const std::uint32_t grey = bits == 16 ? 0x8410u : 0x808080u;
        EXPECT_EQ(at(84, 84), black);
        EXPECT_EQ(at(84, 86), black);
        EXPECT_EQ(at(85, 86), white);
        EXPECT_EQ(at(86, 84), grey);
        EXPECT_EQ(at(83, 84), grey);
        EXPECT_EQ(at(84, 83), grey);
        EXPECT_EQ(at(91, 102), black);  // the lowest row of the arrow, row 18
        EXPECT_EQ(at(91, 103), grey);
        SetAppVideoDevice(nullptr);
    }
}
