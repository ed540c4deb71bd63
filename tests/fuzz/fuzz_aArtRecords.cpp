// Arbitrary bytes as the system space's art archive, read as the game reads
// what it holds: every record (up to eight) loaded as a picture by its
// ending, and each opened as a packed panorama node through the compressed
// container's archive source. The first byte picks the display profile (16
// or 32 bits), the rest is the archive.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/cinema/aImageFileReaders.h"
#include "engine/compression/aSecComLxi.h"
#include "engine/file/aArtHandler.h"
#include "engine/image/aImage.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"
#include "tools/lib/At3Writer.h"
#include "tools/lib/BmaWriter.h"
#include "tools/lib/DisplayProfile.h"
#include "tools/lib/PanoramaEncoder.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/TgcWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string root = FuzzPath("artrecords", "/");
    static const bool ready = (std::filesystem::create_directories(root + "DATA"), RegisterImageFileReaders(), true);
    (void)ready;
    FuzzQuietLog();
    if (size < 1) return 0;
    FuzzWriteFile(root + "DATA/SY.at3", data + 1, size - 1);
    SetDisplayProfile(data[0] & 1 ? 32 : 16);
    FuzzAppPaths paths(root);
    aArtHandler handler(paths);
    if (!handler.Init() || !handler.Open(100, 2)) return 0;
    const aArt* art = handler.Get(0);
    if (!art) return 0;
    SetAppArtHandler(&handler);
    for (std::int32_t i = 0; i < art->Count() && i < 8; ++i) {
        const std::string name = art->Rec(i)->name;
        aImage image;
        image.Load(name.c_str(), 'f', 100, 2, 0);
        aSecComLxi node;
        if (node.InitArt(name.c_str(), 100, 2) && !node.DecompressNode().empty()) {
            for (int c = 0; c < 4; ++c)
                if (node.DecompressChannel().empty()) break;
        }
        node.Close();
    }
    SetAppArtHandler(nullptr);
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    At3Writer pictures;
    if (auto bma = WriteBma(SeedPixels555(5, 3), 5, 3)) pictures.Add("GATE.BMA", *bma);
    pictures.Add("DOOR.TGC", WriteTgc(WriteTga(4, 2, 24, SeedRows(4, 2, 3))));
    pictures.Add("SKY.TGA", WriteTga(3, 3, 32, SeedRows(3, 3, 4)));
    pictures.Add("WALL.BMP", SeedBmp(5, 2));
    std::vector<FuzzSeed> seeds = {{"pictures-16", FuzzFramed({0}, pictures.Bytes())},
                                   {"pictures-32", FuzzFramed({1}, pictures.Bytes())}};
    if (auto packed = EncodePanoramaPacked(MakePanoramaProbe(16, 1, 2))) {
        At3Writer nodes;
        nodes.Add("ROOM.LXC", *packed);
        seeds.push_back({"node", FuzzFramed({0}, nodes.Bytes())});
    }
    return seeds;
}
