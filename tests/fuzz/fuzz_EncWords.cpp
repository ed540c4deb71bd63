// Feeds arbitrary bytes to the encyclopedia page: selector 0 lays the rest
// out as a words file, then scrolls the article and presses each of its
// links; selector 1 reads the rest as the page's save record and writes
// back what it read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/file/aFileIo.h"
#include "engine/video/aFontHandler.h"
#include "platform/Platform.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/EncWordsWriter.h"
#include "world/model/aHotSpot.h"
#include "world/screens/aVisualObjectEnc.h"

namespace {

// Files under a folder of this process, and fonts under every id the page
// gives (no application makes them here), so that words are measured.
struct Setup {
    Setup() : root(FuzzPath("encwords", "-dir")), files(root) {
        std::filesystem::create_directories(root + "/DATA/ENC");
        plat::Services s = plat::Current();
        s.files = &files;
        plat::Install(s);
        for (std::uint32_t id = aVisualObjectEnc::kFirstSlotFont; id < aVisualObjectEnc::kFirstExtraFont + 16; ++id)
            fonts.Add(id, "Arial", 8 + static_cast<std::int32_t>(id % 20), 1 + static_cast<std::int32_t>(id % 2), 2, 2,
                      2);
        aFontHandler::SetCurrent(&fonts);
    }
    std::string root;
    plat::HostFileSystem files;
    aFontHandler fonts;
};

void LayOut(const std::string& root, const std::uint8_t* data, std::size_t size) {
    FuzzWriteFile(root + "/DATA/ENC/w.out", data, size);
    aVisualObjectEnc page;
    page.on = 1;
    if (!page.Init("w.out", 'e')) return;
    page.SetParameters(10, 75, 85, 390, 245, 612, 1);
    page.Alloc();
    page.ScrollDown(96);
    page.ScrollUp(12);
    page.KeyEvent(34);
    // A press may open another article and replace the hot spots: the count
    // is read again each time.
    for (std::int32_t i = aVisualObjectEnc::kFirstLink; i < page.HotSpotCount() && i < 50; ++i) {
        const std::int32_t x = page.HotSpot(i)->GetLeft(), y = page.HotSpot(i)->GetTop();
        page.MouseLeftDownEvent(x, y);
        page.MouseMoveEvent(x, y);
        page.MouseLeftEvent(x, y);
    }
    page.Draw();
    page.DeAlloc();
}

void LoadSave(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("encsave");
    FuzzWriteFile(path, data, size);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return;
    aVisualObjectEnc page;
    if (!page.Init("before.out", 'e')) return;
    while (page.LoadSave(&io, 1, 0)) {
        aFileIo w;
        if (w.Open((path + "-out").c_str(), GENERIC_WRITE)) page.LoadSave(&w, 2, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    FuzzQuietLog();
    if (size < 1) return 0;
    if (data[0] == 0)
        LayOut(setup.root, data + 1, size - 1);
    else
        LoadSave(data + 1, size - 1);
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    EncWordsWriter w;
    for (int i = 0; i < 40; ++i) {
        EncWordsEntry e;
        e.text = "word" + std::to_string(i) + " ";
        e.line = i / 5;
        e.size = i % 3 == 0 ? 14 : i % 3 == 1 ? 0 : 13;
        e.bold = i % 4 == 0;
        e.colour = i % 7 == 0 ? 4278190335u : 0;
        if (i % 6 == 1) {
            e.linkKind = 1 + i % 9;
            e.target = i % 2 ? "w.out" : "x.bmp";
            e.jumpTarget = 3;
        }
        if (i == 33) e.anchor = 3;
        w.Add(e);
    }
    w.AddFields({"0", "cut"});
    const std::vector<std::uint8_t> save = FuzzRecordBytes("encsave", [](aFileIo* io) {
        aVisualObjectEnc page;
        page.Init("article.out", 'e');
        page.LoadSave(io, 2, 0);
    });
    return {{"words", FuzzFramed({0}, w.Bytes())}, {"save", FuzzFramed({1}, save)}};
}
