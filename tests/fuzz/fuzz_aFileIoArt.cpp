// Opens the first record of an arbitrary .at3 file through the art handler
// and runs a sequence of reads, seeks and buffer calls on it. The last
// bytes of the input are the operations, the rest is the archive.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/file/aArtHandler.h"
#include "engine/file/aFileIoArt.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/At3Writer.h"

namespace {

constexpr std::size_t kOpSize = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string root = FuzzPath("afileioart", "/");
    static const bool ready = std::filesystem::create_directories(root + "DATA");
    (void)ready;
    FuzzQuietLog();
    if (size < 1) return 0;
    const std::size_t ops = std::min<std::size_t>((data[0] % 32) * kOpSize, size - 1);
    const std::uint8_t* opBytes = data + size - ops;
    FuzzWriteFile(root + "DATA/SY.at3", data + 1, size - 1 - ops);
    FuzzAppPaths paths(root);
    aArtHandler handler(paths);
    if (!handler.Init() || !handler.Open(100, 2)) return 0;
    const aArt* art = handler.Get(0);
    if (!art || art->Count() < 1) return 0;
    SetAppArtHandler(&handler);
    aFileIoArt f;
    if (f.Open(art->Rec(0)->name.c_str(), 'f', 100, 2)) {
        std::vector<std::uint8_t> buf;
        for (std::size_t at = 0; at + kOpSize <= ops; at += kOpSize) {
            const std::uint8_t op = opBytes[at];
            const auto arg = static_cast<std::int32_t>(LoadLE32(opBytes + at + 1));
            switch (op % 6) {
                case 0:
                    // Room for what a successful Read may copy.
                    buf.assign(static_cast<std::size_t>(std::max(0, std::min(arg, f.Size()))) + 1, 0);
                    f.Read(buf.data(), arg);
                    break;
                case 1: f.Seek(arg, opBytes[at + 5] % 4); break;
                case 2: f.SetSize(arg); break;
                case 3: f.ReadBuf(arg); break;
                case 4:
                    if (std::uint8_t* p = f.GetBuffer(); p && f.Position() < f.Size()) {
                        volatile std::uint8_t sink = *p;
                        (void)sink;
                    }
                    break;
                default: f.DeInit(); break;
            }
        }
    }
    SetAppArtHandler(nullptr);
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    At3Writer w;
    std::vector<std::uint8_t> record(5000);
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i);
    w.Add("REC", record);
    w.Add("OTHER", {1, 2, 3});
    auto op = [](std::uint8_t code, std::int32_t arg, std::uint8_t extra) {
        const auto a = static_cast<std::uint32_t>(arg);
        return std::vector<std::uint8_t>{code, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 8),
                                         static_cast<std::uint8_t>(a >> 16), static_cast<std::uint8_t>(a >> 24), extra};
    };
    // Read 100, seek to 4000, read the buffer, read 2000 (past the end),
    // look at the buffer, seek back from the end.
    const std::vector<std::vector<std::uint8_t>> ops = {op(0, 100, 0), op(1, 4000, 0), op(3, 500, 0),
                                                        op(0, 2000, 0), op(4, 0, 0), op(1, -10, 2)};
    std::vector<std::uint8_t> seed = FuzzFramed({static_cast<std::uint8_t>(ops.size())}, w.Bytes());
    for (const auto& o : ops) seed.insert(seed.end(), o.begin(), o.end());
    return {{"reads-and-seeks", seed}, {"no-ops", FuzzFramed({0}, w.Bytes())}};
}
