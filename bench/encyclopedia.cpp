// Costs of the encyclopedia page on an article of 10,000 words in mixed
// fonts (sizes, bold, italic, links) on the headless fonts: laying it out, a
// 12-pixel scroll, and drawing it with most lines outside the text area.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/cinema/aImageFileReaders.h"
#include "engine/core/aErrorLog.h"
#include "engine/video/aFontHandler.h"
#include "tools/lib/BmpWriter.h"
#include "tools/lib/EncWordsWriter.h"
#include "world/screens/aVisualObjectEnc.h"

namespace {

constexpr int kWords = 10000;

// A headless screen, files in a folder of their own, the article and the
// arrow pictures there, and a font under every id the page gives (without
// an application the page makes none).
struct Page {
    Page() : screen("kestrin-bench-enc-") {
        ErrorLog.SetCapture([](std::string_view) {});
        ok = screen.ok;
        RegisterImageFileReaders();
        for (std::uint32_t id = aVisualObjectEnc::kFirstSlotFont; id < aVisualObjectEnc::kFirstExtraFont + 8; ++id)
            fontHandler.Add(id, "Arial", 10 + static_cast<std::int32_t>(id % 7) * 2, 1 + static_cast<std::int32_t>(id % 2),
                            2, 2, 2);
        aFontHandler::SetCurrent(&fontHandler);

        EncWordsWriter w;
        const std::int32_t sizes[] = {0, 10, 12, 14, 13, 18};
        for (int i = 0; i < kWords; ++i) {
            EncWordsEntry e;
            e.text = "word" + std::to_string(i % 97) + " ";
            e.line = i / 6;
            e.size = sizes[i % 6];
            e.bold = i % 5 == 0;
            e.italic = i % 7 == 0;
            if (i % 11 == 0) {
                e.linkKind = 1;
                e.target = "x";
            }
            w.Add(e);
        }
        bench_support::WriteFile(screen.root / "DATA" / "ENC" / "big.out", w.Bytes());
        const std::vector<std::uint8_t> pixels(40 * 40 * 3, 0x40);
        for (const char* name : {"enc_ardnh.bmp", "enc_ardna.bmp", "enc_aruph.bmp", "enc_arupa.bmp"})
            bench_support::WriteFile(screen.root / "DATA" / "VISUAL" / name, WriteBmp24(40, 40, pixels));
        page.on = 1;
        ok = ok && page.Init("big.out", 'e');
        page.SetParameters(10, 75, 85, 390, 245, 612, 0);
        ok = ok && page.Alloc() && page.LineCount() == kWords;
    }
    ~Page() {
        page.DeAlloc();
        aFontHandler::SetCurrent(nullptr);
    }

    bench_support::HeadlessScreen screen;
    aFontHandler fontHandler;
    aVisualObjectEnc page;
    bool ok = false;
};

void BM_EncLayout(benchmark::State& state) {
    Page p;
    if (!p.ok) {
        state.SkipWithError("no page");
        return;
    }
    for (auto _ : state) {
        p.page.ShowFile("big.out");
        benchmark::DoNotOptimize(p.page.LineCount());
    }
}
BENCHMARK(BM_EncLayout)->Unit(benchmark::kMillisecond);

// Down and up again: two 12-pixel scrolls an iteration.
void BM_EncScroll12(benchmark::State& state) {
    Page p;
    if (!p.ok) {
        state.SkipWithError("no page");
        return;
    }
    p.page.ScrollDown(5000);
    for (auto _ : state) {
        p.page.ScrollDown(12);
        p.page.ScrollUp(12);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_EncScroll12)->Unit(benchmark::kMicrosecond);

// The article scrolled into its middle: a screenful of lines drawn, the
// rest skipped.
void BM_EncDraw(benchmark::State& state) {
    Page p;
    if (!p.ok) {
        state.SkipWithError("no page");
        return;
    }
    p.page.ScrollDown(20000);
    for (auto _ : state) p.page.Draw();
}
BENCHMARK(BM_EncDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
