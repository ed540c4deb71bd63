// The SDL2 window and display: event translation from made-up SDL events,
// and the display drawing through SDL's dummy video driver.
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/Letterbox.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlKeys.h"
#include "tests/support/TestPlatform.h"

namespace {

using plat::EventKind;

SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 timestamp) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.timestamp = timestamp;
    return e;
}

SDL_Event SdlWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

std::vector<std::string> DrainAsText(plat::Window& w) {
    std::vector<std::string> out;
    plat::WindowEvent e;
    while (w.PeekEvent(e)) {
        std::string s;
        switch (e.kind) {
            case EventKind::KeyDown: s = e.repeat ? "down* " : "down "; break;
            case EventKind::KeyUp: s = "up "; break;
            case EventKind::Char: s = "char "; break;
            case EventKind::LeftDown: s = "left "; break;
            case EventKind::LeftUp: s = "leftup "; break;
            case EventKind::LeftDoubleClick: s = "double "; break;
            case EventKind::RightDown: s = "right "; break;
            case EventKind::RightUp: s = "rightup "; break;
            case EventKind::Activate: s = "activate "; break;
            case EventKind::Close: s = "close "; break;
            default: s = "other "; break;
        }
        out.push_back(s + std::to_string(e.code));
    }
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(SdlKeys, KeysBecomeVirtualKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        int code;
    } cases[] = {
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_a, SDL_SCANCODE_Q, 'A'},  // the layout's meaning wins
        {SDLK_7, SDL_SCANCODE_7, '7'},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
        {0xE9, SDL_SCANCODE_2, '2'},                // a layout's 'é' on the 2 key
        {0xF6, SDL_SCANCODE_SEMICOLON, 186},        // 'ö' where ';' sits
        {SDLK_MUTE, SDL_SCANCODE_MUTE, 0},          // no code
    };
    for (const Case& c : cases) EXPECT_EQ(plat::VirtualKeyOf(c.sym, c.scancode), c.code) << c.sym;
}

TEST(SdlWindow, KeysGiveKeyEventsAndControlCharactersAndKeyState) {
    TestPlatform p;
    plat::SdlWindow w;
    w.Translate(Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
    w.Translate(Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, true));
    w.Translate(Key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN));
    w.Translate(Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    w.Translate(Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
    w.Translate(Key(SDL_KEYDOWN, SDLK_TAB, SDL_SCANCODE_TAB));
    w.Translate(Key(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP));
    w.Translate(Key(SDL_KEYDOWN, SDLK_MUTE, SDL_SCANCODE_MUTE));  // no code: nothing
    EXPECT_EQ(DrainAsText(w), (Strings{"down 13", "char 13", "down* 13", "char 13", "up 13", "down 27", "char 27",
                                       "down 8", "char 8", "down 9", "char 9", "down 38"}));
    EXPECT_TRUE(w.IsKeyDown(38));
    EXPECT_FALSE(w.IsKeyDown(13));

    // A shared code is held while either of its keys is.
    w.Translate(Key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT));
    w.Translate(Key(SDL_KEYDOWN, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT));
    w.Translate(Key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT));
    EXPECT_TRUE(w.IsKeyDown(16));
    w.Translate(Key(SDL_KEYUP, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT));
    EXPECT_FALSE(w.IsKeyDown(16));
    // Keys let go while another window had the focus are not held.
    w.Translate(SdlWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(w.IsKeyDown(38));
    DrainAsText(w);
}

TEST(SdlWindow, TextArrivesInCodePage1252) {
    TestPlatform p;
    plat::SdlWindow w;
    w.Translate(Text("a\xC3\xA9\xE2\x82\xAC"));  // a, e acute, euro sign
    w.Translate(Text("\xE6\x97\xA5"));          // not in the code page
    EXPECT_EQ(DrainAsText(w), (Strings{"char 97", "char 233", "char 128", "char 63"}));
}

TEST(SdlWindow, ButtonsDoubleClicksFocusAndCloseRequests) {
    TestPlatform p;
    plat::SdlWindow w;
    w.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, 1000));
    w.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100, 1100));
    w.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 100, 1200));  // soon and close by
    w.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 101, 100, 1250));
    w.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 100, 1300));  // starts afresh
    w.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 100, 2000));  // too late
    w.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 101, 100, 2100));
    w.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 101, 100, 2200));
    w.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 101, 100, 2300));
    EXPECT_EQ(DrainAsText(w),
              (Strings{"left 0", "leftup 0", "double 0", "leftup 0", "left 0", "left 0", "right 0", "rightup 0"}));

    w.Translate(SdlWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    w.Translate(SdlWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    w.Translate(SdlWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    w.Translate(SdlWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // The window's close and SDL's quit that follows it are one request.
    w.Translate(SdlWindowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    w.Translate(quit);
    // Asking leaves the request for the queue's reader.
    EXPECT_TRUE(w.CloseRequested());
    EXPECT_EQ(DrainAsText(w), (Strings{"activate 1", "activate 0", "activate 1", "close 0"}));
    EXPECT_FALSE(w.CloseRequested());
}

class SdlDummyVideo : public ::testing::Test {
protected:
    SdlDummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    ~SdlDummyVideo() override {
        display.ReleaseDevice();
        window.Close();
        unsetenv("SDL_VIDEODRIVER");
    }
    TestPlatform p;
    plat::SdlWindow window;
    plat::SdlDisplay display{window};
};

TEST_F(SdlDummyVideo, DisplayStartsPresentsAndReadsBackInBothDepths) {
    for (std::int32_t bits : {16, 32}) {
        ASSERT_TRUE(window.Open(plat::WindowConfig{"Zandoriel ", false})) << window.LastError();
        plat::WindowEvent e;
        ASSERT_TRUE(window.PeekEvent(e));
        EXPECT_EQ(e.kind, EventKind::Activate);  // active once shown
        EXPECT_EQ(e.code, 1u);
        ASSERT_TRUE(display.CreateDevice()) << display.LastError();
        ASSERT_TRUE(display.SetMode(640, 480, bits));
        ASSERT_TRUE(display.CreatePrimary(2, true)) << display.LastError();
        ASSERT_TRUE(display.AttachBackBuffer());
        const plat::PixelFormat f = display.Format();
        EXPECT_EQ(f.bitsPerPixel, bits);
        EXPECT_EQ(f.redMask, bits == 16 ? 0xF800u : 0xFF0000u);
        EXPECT_EQ(f.greenMask, bits == 16 ? 0x07E0u : 0xFF00u);
        EXPECT_EQ(f.blueMask, bits == 16 ? 0x001Fu : 0xFFu);

        EXPECT_FALSE(display.LastFrame().presented);
        EXPECT_EQ(display.LastFrame().Rgb(639, 479), 0u);
        EXPECT_TRUE(display.Fill({-5, -5, 700, 16}, bits == 16 ? 0xF800u : 0xFF0000u));
        {
            plat::ScopedLock lock(display);
            ASSERT_TRUE(lock);
            EXPECT_EQ(lock.Pitch(), 640 * bits / 8);
            lock.Pixels()[static_cast<std::ptrdiff_t>(lock.Pitch()) * 100 + (bits / 8) * 7] = 0x1F;  // blue
            EXPECT_FALSE(display.Fill({0, 0, 1, 1}, 0));  // not while locked
        }
        EXPECT_EQ(display.Present(), plat::PresentResult::Ok);
        const plat::Frame frame = display.LastFrame();
        EXPECT_TRUE(frame.presented);
        EXPECT_EQ(frame.Rgb(0, 0), 0xFF0000u);
        EXPECT_EQ(frame.Rgb(639, 15), 0xFF0000u);
        EXPECT_EQ(frame.Rgb(0, 16), 0u);
        EXPECT_EQ(frame.Rgb(7, 100), bits == 16 ? 0x0000FFu : 0x00001Fu);

        // A lost texture is made again; the back buffer keeps its picture.
        SDL_Event reset{};
        reset.type = SDL_RENDER_TARGETS_RESET;
        SDL_PushEvent(&reset);
        EXPECT_TRUE(display.IsLost());
        EXPECT_EQ(display.Present(), plat::PresentResult::SurfaceLost);
        EXPECT_TRUE(display.Restore());
        EXPECT_FALSE(display.IsLost());
        EXPECT_EQ(display.Present(), plat::PresentResult::Ok);
        EXPECT_EQ(display.LastFrame().Rgb(0, 0), 0xFF0000u);

        // Closing the window takes the renderer with it first.
        window.Close();
        EXPECT_EQ(display.Present(), plat::PresentResult::Failed);
        EXPECT_TRUE(display.LastFrame().presented);
        display.ReleaseDevice();
    }
}

TEST_F(SdlDummyVideo, PresentsComeNoFasterThanSixtyASecond) {
    ASSERT_TRUE(window.Open(plat::WindowConfig{"t", false}));
    ASSERT_TRUE(display.CreateDevice() && display.SetMode(640, 480, 16) && display.CreatePrimary(1, false) &&
                display.AttachBackBuffer());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 13; ++i) ASSERT_EQ(display.Present(), plat::PresentResult::Ok);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(ms.count(), 195);  // twelve whole periods after the first
}

TEST_F(SdlDummyVideo, StartUpStepsNeedTheirPredecessors) {
    EXPECT_FALSE(display.CreateDevice());  // no window yet
    EXPECT_EQ(display.LastError(), "no window to draw into");
    ASSERT_TRUE(window.Open(plat::WindowConfig{"t", false}));
    EXPECT_FALSE(display.SetMode(640, 480, 16));
    ASSERT_TRUE(display.CreateDevice());
    EXPECT_FALSE(display.SetMode(640, 480, 24));
    EXPECT_EQ(display.LastError(), "unsupported display mode");
    EXPECT_FALSE(display.CreatePrimary(2, true));
    EXPECT_FALSE(display.AttachBackBuffer());
    EXPECT_EQ(display.Format().bitsPerPixel, 0);
    EXPECT_EQ(display.Present(), plat::PresentResult::Failed);
    plat::SurfaceLock lock;
    EXPECT_FALSE(display.Lock(lock));
}

TEST_F(SdlDummyVideo, TimersAndWaitsRunOnTheClock) {
    ASSERT_TRUE(window.Open(plat::WindowConfig{"t", false}));
    plat::WindowEvent e;
    while (window.PeekEvent(e)) {
    }
    // The test platform's clock is virtual; SDL's wait is real, so only the
    // order and coalescing are checked here.
    window.SetTimer(5, 1);  // runs at 10 ms
    EXPECT_FALSE(window.PeekEvent(e));
    p.clock.Advance(35);
    ASSERT_TRUE(window.PeekEvent(e));
    EXPECT_EQ(e.kind, EventKind::Timer);
    EXPECT_EQ(e.code, 5u);
    EXPECT_FALSE(window.PeekEvent(e));  // one tick, not three
    p.clock.Advance(10);
    EXPECT_TRUE(window.WaitEvent(0));
    EXPECT_TRUE(window.KillTimer(5));
    EXPECT_FALSE(window.PeekEvent(e));
}

// A still screen goes to the window once; presenting it again only keeps
// the frames' time. A change, a window that was uncovered or resized and a
// restored texture each send the frame again.
TEST_F(SdlDummyVideo, AnUnchangedFrameIsSentOnce) {
    ASSERT_TRUE(window.Open(plat::WindowConfig{"t", false}));
    ASSERT_TRUE(display.CreateDevice() && display.SetMode(640, 480, 16) && display.CreatePrimary(1, false) &&
                display.AttachBackBuffer());
    plat::WindowEvent e;
    while (window.PeekEvent(e)) {
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 7; ++i) ASSERT_EQ(display.Present(), plat::PresentResult::Ok);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(ms.count(), 95);  // six whole periods after the first, sent or not
    EXPECT_EQ(display.SentCount(), 1u);

    ASSERT_TRUE(display.Fill({639, 479, 640, 480}, 0xFFFF));
    display.Present();
    display.Present();
    EXPECT_EQ(display.SentCount(), 2u);
    EXPECT_EQ(display.LastFrame().Rgb(639, 479), 0xFFFFFFu);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    display.Present();
    display.Present();
    EXPECT_EQ(display.SentCount(), 3u);

    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    EXPECT_EQ(display.Present(), plat::PresentResult::SurfaceLost);
    ASSERT_TRUE(display.Restore());
    display.Present();
    display.Present();
    EXPECT_EQ(display.SentCount(), 4u);
}

// The software renderer gets the 16-bit frame expanded into the window's
// own pixels: the window must show what SDL itself shows for the 5-6-5
// frame, every one of the 65536 colours, at the picture's size, in a
// larger window with bars, where the picture is scaled, and back.
TEST_F(SdlDummyVideo, TheWindowShowsSdlsOwnPixelsOfTheFrame) {
    ASSERT_TRUE(window.Open(plat::WindowConfig{"t", false}));
    ASSERT_TRUE(display.CreateDevice() && display.SetMode(640, 480, 16) && display.CreatePrimary(1, false) &&
                display.AttachBackBuffer());
    std::vector<std::uint16_t> picture(640 * 480);
    for (std::uint32_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint16_t>(i < 65536 ? i : i * 40503u >> 7);
    {
        plat::ScopedLock lock(display);
        ASSERT_TRUE(lock);
        for (std::int32_t y = 0; y < 480; ++y)
            std::memcpy(lock.Pixels() + static_cast<std::ptrdiff_t>(lock.Pitch()) * y, picture.data() + y * 640, 1280);
    }
    // What SDL's software renderer shows for the frame as a 5-6-5 texture,
    // drawn as the display draws it, in a window of the same size.
    auto expected = [&](int w, int h) {
        SDL_Window* other = SDL_CreateWindow("reference", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r = other ? SDL_CreateRenderer(other, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 640, 480)
                           : nullptr;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
        if (t) {
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_UpdateTexture(t, nullptr, picture.data(), 1280);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            const plat::Letterbox box = plat::FitPicture(w, h, 640, 480);
            const SDL_Rect to{box.x, box.y, box.width, box.height};
            SDL_RenderCopy(r, t, nullptr, &to);
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), w * 4);
        }
        if (t) SDL_DestroyTexture(t);
        if (r) SDL_DestroyRenderer(r);
        if (other) SDL_DestroyWindow(other);
        return out;
    };
    SDL_Renderer* shown = SDL_GetRenderer(window.Handle());
    ASSERT_NE(shown, nullptr);
    for (const auto& size : {std::pair{640, 480}, std::pair{1000, 700}, std::pair{640, 480}}) {
        SDL_SetWindowSize(window.Handle(), size.first, size.second);
        plat::WindowEvent e;
        while (window.PeekEvent(e)) {
        }
        int w = 0, h = 0;
        ASSERT_EQ(SDL_GetRendererOutputSize(shown, &w, &h), 0);
        ASSERT_EQ(w, size.first);
        ASSERT_EQ(h, size.second);
        ASSERT_TRUE(display.Fill({0, 0, 1, 1}, picture[0]));  // a change, so that the frame is sent
        ASSERT_EQ(display.Present(), plat::PresentResult::Ok);
        std::vector<std::uint32_t> got(static_cast<std::size_t>(w) * h);
        ASSERT_EQ(SDL_RenderReadPixels(shown, nullptr, SDL_PIXELFORMAT_RGB888, got.data(), w * 4), 0);
        const std::vector<std::uint32_t> want = expected(w, h);
        std::int64_t differ = 0, first = -1;
        for (std::size_t i = 0; i < got.size(); ++i)
            if ((got[i] & 0xFFFFFFu) != (want[i] & 0xFFFFFFu) && differ++ == 0) first = static_cast<std::int64_t>(i);
        EXPECT_EQ(differ, 0) << w << "x" << h << ", first at " << first % w << "," << first / w;
    }
}

// With the picture at its own size the software renderer's window gets only
// the rows that changed: after each frame of a run of changes (none, one
// row, the first and last, all of them), with the window uncovered, its
// texture lost, the picture moved below a bar and scaled between, the
// window shows the whole frame, in both depths.
TEST_F(SdlDummyVideo, OnlyChangedRowsGoToTheWindowAndItShowsTheWholeFrame) {
    for (std::int32_t bits : {16, 32}) {
        SCOPED_TRACE(bits);
        ASSERT_TRUE(window.Open(plat::WindowConfig{"t", false}));
        ASSERT_TRUE(display.CreateDevice() && display.SetMode(640, 480, bits) && display.CreatePrimary(1, false) &&
                    display.AttachBackBuffer());
        SDL_Renderer* shown = SDL_GetRenderer(window.Handle());
        ASSERT_NE(shown, nullptr);
        const std::int32_t bytes = bits / 8;
        std::uint32_t seed = 12345;
        auto paintRows = [&](std::int32_t from, std::int32_t to) {
            plat::ScopedLock lock(display);
            ASSERT_TRUE(lock);
            for (std::int32_t y = from; y < to; ++y)
                for (std::int32_t i = 0; i < 640 * bytes; ++i) {
                    seed = seed * 1103515245u + 12345u;
                    lock.Pixels()[static_cast<std::ptrdiff_t>(lock.Pitch()) * y + i] =
                        static_cast<std::uint8_t>(seed >> 16);
                }
        };
        // The window's pixels against SDL's conversion of the frame shown.
        auto check = [&](const char* step) {
            SCOPED_TRACE(step);
            const plat::Frame frame = display.LastFrame();
            int w = 0, h = 0;
            ASSERT_EQ(SDL_GetRendererOutputSize(shown, &w, &h), 0);
            const plat::Letterbox box = plat::FitPicture(w, h, 640, 480);
            ASSERT_EQ(box.width, 640);
            std::vector<std::uint32_t> want(640 * 480);
            ASSERT_EQ(SDL_ConvertPixels(640, 480, bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888,
                                        frame.pixels.data(), frame.pitch, SDL_PIXELFORMAT_RGB888, want.data(),
                                        640 * 4),
                      0);
            std::vector<std::uint32_t> got(static_cast<std::size_t>(w) * h);
            ASSERT_EQ(SDL_RenderReadPixels(shown, nullptr, SDL_PIXELFORMAT_RGB888, got.data(), w * 4), 0);
            std::int32_t wrongRows = 0, barPixels = 0;
            for (std::int32_t y = 0; y < h; ++y) {
                bool wrong = false;
                for (std::int32_t x = 0; x < w; ++x) {
                    const std::uint32_t g = got[static_cast<std::size_t>(y) * w + x] & 0xFFFFFFu;
                    const bool inside = x >= box.x && x < box.x + 640 && y >= box.y && y < box.y + 480;
                    if (!inside) {
                        barPixels += g != 0;
                        continue;
                    }
                    wrong |= g != (want[static_cast<std::size_t>(y - box.y) * 640 + (x - box.x)] & 0xFFFFFFu);
                }
                wrongRows += wrong;
            }
            EXPECT_EQ(wrongRows, 0);
            EXPECT_EQ(barPixels, 0);
            EXPECT_TRUE(display.DrawsIntoWindow());
        };
        auto present = [&] { ASSERT_EQ(display.Present(), plat::PresentResult::Ok); };

        paintRows(0, 480);
        present();
        check("first frame");
        std::uint64_t sent = display.SentCount();
        present();
        EXPECT_EQ(display.SentCount(), sent);  // nothing changed, nothing sent
        for (const auto& rows : {std::pair{200, 201}, std::pair{0, 1}, std::pair{479, 480}, std::pair{5, 300},
                                 std::pair{0, 480}}) {
            paintRows(rows.first, rows.second);
            present();
            check("rows changed");
        }
        EXPECT_EQ(display.SentCount(), sent + 5);

        SDL_Event exposed = SdlWindowEvent(SDL_WINDOWEVENT_EXPOSED);
        SDL_PushEvent(&exposed);
        present();
        check("uncovered");
        SDL_Event reset{};
        reset.type = SDL_RENDER_TARGETS_RESET;
        SDL_PushEvent(&reset);
        EXPECT_EQ(display.Present(), plat::PresentResult::SurfaceLost);
        ASSERT_TRUE(display.Restore());
        paintRows(100, 101);
        present();
        check("restored");

        // A bar above and below; then scaled, the rows changing meanwhile,
        // so that the window's pixels are the renderer's; then back.
        for (const auto& size : {std::pair{640, 600}, std::pair{1000, 700}, std::pair{640, 480}}) {
            SDL_SetWindowSize(window.Handle(), size.first, size.second);
            plat::WindowEvent e;
            while (window.PeekEvent(e)) {
            }
            paintRows(40, 41);
            present();
            if (size.first == 640) check("resized");
            else EXPECT_FALSE(display.DrawsIntoWindow());
        }
        display.ReleaseDevice();
        window.Close();
    }
}

// Which renderer draws and whether its vsync was granted go to standard
// error once a run, however often the device is made.
TEST_F(SdlDummyVideo, TheRendererIsNamedOnceOnStandardError) {
    ASSERT_TRUE(window.Open(plat::WindowConfig{"t", false}));
    testing::internal::CaptureStderr();
    const bool made = display.CreateDevice();
    display.ReleaseDevice();
    const bool again = display.CreateDevice();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(made && again) << display.LastError();
    const std::string prefix = "display: SDL renderer ";
    ASSERT_EQ(err.rfind(prefix, 0), 0u) << err;
    EXPECT_EQ(err.find(prefix, 1), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(display.HasVsync() ? ", vsync granted\n" : ", no vsync"), std::string::npos) << err;
}

// The wait outside the message loop ends for new input, not for what the
// queue holds already; with nothing coming it lasts its time.
TEST_F(SdlDummyVideo, InputWaitEndsForNewInputNotForQueuedEvents) {
    ASSERT_TRUE(window.Open(plat::WindowConfig{"t", false}));
    plat::WindowEvent e;
    while (window.PeekEvent(e)) {
    }
    plat::WindowEvent posted;
    posted.kind = EventKind::LeftDown;
    window.PostEvent(posted);
    auto start = std::chrono::steady_clock::now();
    window.WaitInput(60);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(55));

    SDL_Event key = Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    SDL_PushEvent(&key);
    start = std::chrono::steady_clock::now();
    window.WaitInput(20000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(window.IsKeyDown(plat::key::Escape));
}
