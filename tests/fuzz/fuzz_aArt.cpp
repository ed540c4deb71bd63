// Feeds arbitrary bytes to the art-archive reader as an .at3 file: the
// header, the directory, and every record it names.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file/aArt.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/At3Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("aart", ".at3");
    FuzzQuietLog();
    FuzzWriteFile(path, data, size);
    aArt art;
    if (!art.Init(path.c_str(), 1, 1)) return 0;
    for (std::int32_t i = 0; i < art.Count() && i < 32; ++i) {
        const std::string name = art.Rec(i)->name;
        std::uint8_t* block = art.GetRec(name.c_str());
        if (block) {
            // The record and its slack are there to read.
            volatile std::uint8_t sink = block[aArt::LastRecSize() + aArt::kSlack - 1];
            (void)sink;
        }
        aArt::FreeRec(block);
    }
    aArt::FreeRec(art.GetRec("no such record"));
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    At3Writer one;
    one.Add("GATE.BMA", std::vector<std::uint8_t>(100, 7));
    At3Writer three;
    three.Add("A.TGC", {1, 2, 3});
    three.Add("B", {});
    three.Add("LONG NAME OF A RECORD.BMP", std::vector<std::uint8_t>(3000, 0x5A));
    return {{"one", one.Bytes()}, {"three", three.Bytes()}};
}
