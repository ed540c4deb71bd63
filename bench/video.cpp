// Costs of drawing on the video device, per call on a 640x480 headless back
// buffer: the alpha blit of a 640x448 picture of mixed alpha, the colour-key
// copy and the plain blit of a full screen, clear, present, and one line of
// 80 characters in the headless and the SDL fonts; and the 16-bit frame
// written into a window's XRGB8888 pixels, a copy kept, as the SDL display
// does it with the software renderer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/VectorPath.h"
#include "platform/WindowRows.h"
#include "engine/image/AlphaBlit.h"
#include "engine/video/ColourKey16.h"
#include "engine/shell/Shell.h"
#include "engine/core/aErrorLog.h"
#include "engine/video/aFontHandler.h"
#include "engine/image/aImage.h"
#include "engine/video/aText.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessFonts.h"
#include "platform/headless/VirtualClock.h"
#include "platform/sdl/SdlFonts.h"

namespace {

// A device on a headless display of the given depth; presents do not wait.
struct Screen {
    explicit Screen(std::int32_t bits, plat::FontService* fontService = nullptr) {
        ErrorLog.SetCapture([](std::string_view) {});
        display.SetRefreshRate(0);
        plat::Services s;
        s.clock = &clock;
        s.display = &display;
        s.fonts = fontService ? fontService : &fonts;
        previous = plat::Install(s);
        ResetShell();
        ok = InitDirectDraw() && InitDisplayMode(640, 480, bits) && dev.Init(nullptr, 640, 480, bits);
    }
    ~Screen() {
        ResetShell();
        plat::Install(previous);
    }

    plat::VirtualClock clock;
    plat::HeadlessDisplay display;
    plat::HeadlessFontService fonts;
    plat::Services previous;
    aVideoDeviceRaw dev;
    bool ok = false;
};

// The path a loop whose widest path is widest ran, as the dispatch picked
// it: run the program with KESTRIN_VECTOR_PATH=avx2 (or scalar) to time
// what a processor without AVX-512 (or without AVX2) runs.
std::string VectorPathLabel(VectorPath widest) {
    return std::string(VectorPathName(VectorPathFor(BestVectorPath(), widest))) + " (dispatch)";
}

// A small fixed generator, so that every run draws the same picture.
struct Lcg {
    std::uint32_t s = 12345;
    std::uint32_t Next() { return s = s * 1664525u + 1013904223u; }
};

// A 640x448 alpha picture as the bag and the cursors have: large opaque and
// clear areas with blended edges. Alpha runs of random length are 0, 255 or
// a middle value, in about equal shares.
std::unique_ptr<aImage> AlphaPicture(std::int32_t displayBits) {
    auto img = std::make_unique<aImage>();
    if (!img->Create(32, 2, 640, 448)) return nullptr;
    Lcg r;
    std::uint32_t alpha = 0;
    std::int32_t run = 0;
    auto* px = reinterpret_cast<std::uint32_t*>(img->Pixels());
    for (std::int32_t i = 0; i < 640 * 448; ++i) {
        if (run-- <= 0) {
            run = static_cast<std::int32_t>(r.Next() >> 27);
            std::uint32_t k = r.Next() >> 30;
            alpha = k == 0 ? 0 : k == 1 ? 255 : 1 + (r.Next() >> 24) % 254;
        }
        std::uint32_t c = r.Next() & 0xFFFFFF;
        px[i] = alpha << 24 | c;
    }
    if (displayBits == 16) {
        ScreenPreAlpha(px, 640 * 448, CurrentScreenFormat());
    } else {
        // The 32-bit display's pictures are pre-multiplied in 8-bit channels.
        for (std::int32_t i = 0; i < 640 * 448; ++i) {
            std::uint32_t a = px[i] >> 24, out = a << 24;
            for (int shift : {0, 8, 16}) out |= (((px[i] >> shift) & 0xFF) * a / 255) << shift;
            px[i] = out;
        }
    }
    return img;
}

// A full-screen picture of the format with about a quarter black pixels.
std::unique_ptr<aImage> ScreenPicture(std::int32_t format) {
    auto img = std::make_unique<aImage>();
    if (!img->Create(format, 2, 640, 480)) return nullptr;
    Lcg r;
    for (std::int32_t y = 0; y < 480; ++y) {
        std::uint8_t* row = img->Row(y);
        for (std::int32_t x = 0; x < 640 * img->BytesPerPixel(); ++x) row[x] = static_cast<std::uint8_t>(r.Next() >> 24);
        for (std::int32_t x = 0; x < 640; x += 4) std::memset(row + x * img->BytesPerPixel(), 0, img->BytesPerPixel());
    }
    return img;
}

void BM_AlphaBlit640x448(benchmark::State& state) {
    const auto bits = static_cast<std::int32_t>(state.range(0));
    Screen screen(bits);
    auto img = AlphaPicture(bits);
    if (!screen.ok || !img) {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state) screen.dev.Update(img.get(), 0, 16, kUpdateAlpha);
    if (bits == 16) state.SetLabel(VectorPathLabel(kAlphaBlendRow16WidestPath));
}
BENCHMARK(BM_AlphaBlit640x448)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// Why the 16-bit colour key once took 6 times the 32-bit one: on the 32-bit
// display the colour key is a plain copy of each row (its pictures are
// copied whole), a memcpy that moves many bytes a cycle. The 16-bit display
// reads three bytes a pixel, tests them for black, masks and shifts each
// channel into the screen pixel and stores it only when it is not black,
// one pixel at a time: the branch, the conditional store and a pixel size
// known only at run time kept the loop scalar, at a few instructions a
// pixel. Now a byte permute spreads 32 pixels into 16-bit lanes, the three
// channels are shifted and masked in all lanes at once, and a store masked
// by the non-black lanes leaves the rest of the screen untouched: a few
// instructions for 32 pixels, as fast as the copy (the plain loop is kept
// as the reference, and for processors without those vectors). AVX2 has
// neither the permute across 64 bytes nor the masked 16-bit store, so it
// once fell back to the plain loop, 10 to 12 times the copy: its loop
// shuffles each 128-bit half from two overlapping loads and blends the
// black lanes back from the screen, 16 pixels a pass. It then still took
// 1.3 to 1.6 times the copy, from outside the loop: the bottom-up picture's
// rows were read top row first, so the prefetch started cold on every row,
// and each row made the path's setup again; the rows now go in memory
// order, as one rectangle.
//
// Run with KESTRIN_VECTOR_PATH=avx2 to time the AVX2 loop; /32 is glibc's
// memcpy, which picks its own vector width: GLIBC_TUNABLES=
// glibc.cpu.hwcaps=-AVX512F,-AVX512VL,-AVX512BW makes it the AVX2 one.
void BM_ColourKeyFullScreen(benchmark::State& state) {
    const auto bits = static_cast<std::int32_t>(state.range(0));
    Screen screen(bits);
    // The 16-bit display skips black in 24-bit pictures; the 32-bit one
    // copies a 32-bit picture whole.
    auto img = ScreenPicture(bits == 16 ? 24 : 32);
    if (!screen.ok || !img) {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state) screen.dev.Update(img.get(), 0, 0, kUpdateColourKey);
    if (bits == 16) state.SetLabel(VectorPathLabel(kColourKeyRow16WidestPath));
}
BENCHMARK(BM_ColourKeyFullScreen)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// The plain blit of a full-screen picture: close-up backgrounds (24 bits)
// and cinema stills (16 bits).
//
// Why a 16-bit picture onto the 16-bit display was slower than converting a
// 24-bit one: both built each screen pixel from three table reads, but a
// 16-bit pixel must first be cut into its three 5-bit fields, a shift and a
// mask each, before the reads, where a 24-bit pixel's channels are whole
// bytes that index the tables directly; with table reads neither loop runs
// in vectors, so the 16-bit one did about twice the work a pixel for fewer
// bytes. Now the 5-bit fields are widened and placed with shifts alone,
// the same for every pixel, eight pixels an instruction in 16-bit lanes.
void FullScreenPicture(benchmark::State& state, bool keepScreenCopy) {
    const auto bits = static_cast<std::int32_t>(state.range(0));
    const auto format = static_cast<std::int32_t>(state.range(1));
    Screen screen(bits);
    auto img = ScreenPicture(format);
    if (!screen.ok || !img) {
        state.SkipWithError("no screen");
        return;
    }
    img->KeepScreenCopy(keepScreenCopy);
    for (auto _ : state) screen.dev.Update(img.get(), 0, 0, kUpdateDisplay);
}

void BM_PlainBlitFullScreen(benchmark::State& state) { FullScreenPicture(state, false); }
BENCHMARK(BM_PlainBlitFullScreen)
    ->Args({16, 24})
    ->Args({16, 16})
    ->Args({32, 24})
    ->Args({32, 16})
    ->Unit(benchmark::kMillisecond);

// The same picture as a close-up's background, which keeps its copy in the
// screen's layout: after the first frame each frame copies rows.
void BM_KeptBackgroundFullScreen(benchmark::State& state) { FullScreenPicture(state, true); }
BENCHMARK(BM_KeptBackgroundFullScreen)
    ->Args({16, 24})
    ->Args({32, 24})
    ->Unit(benchmark::kMillisecond);

void BM_Clear(benchmark::State& state) {
    Screen screen(static_cast<std::int32_t>(state.range(0)));
    if (!screen.ok) {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state) screen.dev.Clear(0x00336699);
}
BENCHMARK(BM_Clear)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// Present: the back buffer handed to the display (on the headless display a
// copy into the shown frame).
void BM_Present(benchmark::State& state) {
    Screen screen(static_cast<std::int32_t>(state.range(0)));
    if (!screen.ok) {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(screen.dev.Flip());
}
BENCHMARK(BM_Present)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// One subtitle-long line in the game's font size (height 12), opaque, drawn
// through the font handler as the texts are.
void TextLine(benchmark::State& state, plat::FontService* service) {
    Screen screen(static_cast<std::int32_t>(state.range(0)), service);
    aFontHandler fonts;
    aFontHandler::SetCurrent(&fonts);
    aText text;
    std::string line;
    for (int i = 0; i < 80; ++i) line += static_cast<char>("Kestrin rises over the marsh, \xe9t\xe9 "[i % 35]);
    if (!screen.ok || !fonts.Add(1, "Orvek1", 12, 1, 2, 2, 2) ||
        !text.Init(line.c_str(), 8, 460, 1, 200, 200, 30, 0, 0, 0)) {
        aFontHandler::SetCurrent(nullptr);
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state) DrawTextOnScreen(&text);
    aFontHandler::SetCurrent(nullptr);
}

// Arg 0: the scalar loop; 1: the path the processor's dispatch takes.
void BM_WindowRows565FullFrame(benchmark::State& state) {
    const VectorPath path = state.range(0) == 0 ? VectorPath::kScalar : BestVectorPath();
    std::vector<std::uint8_t> frame(640 * 480 * 2), kept(frame.size());
    std::vector<std::uint32_t> window(640 * 480);
    Lcg r;
    for (std::uint8_t& b : frame) b = static_cast<std::uint8_t>(r.Next() >> 24);
    for (auto _ : state) {
        for (std::int32_t y = 0; y < 480; ++y)
            plat::ShowRow565(frame.data() + y * 1280, kept.data() + y * 1280, window.data() + y * 640, 640, path);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) == 0 ? std::string("scalar") : VectorPathLabel(VectorPath::kAvx2));
}
BENCHMARK(BM_WindowRows565FullFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TextLine80Headless(benchmark::State& state) { TextLine(state, nullptr); }
BENCHMARK(BM_TextLine80Headless)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_TextLine80Sdl(benchmark::State& state) {
    plat::SdlFontService sdl;
    if (!sdl.Ok()) {
        state.SkipWithError("no font library");
        return;
    }
    TextLine(state, &sdl);
}
BENCHMARK(BM_TextLine80Sdl)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
