// Feeds arbitrary movie records to the cinema codec: a flag byte (bit 0 the
// interlace flag, bit 1 a T record first), then the records as stored.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/cinema/aCinemaCompression.h"
#include "engine/core/aErrorLog.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/CinemaFrameEncoder.h"
#include "tools/lib/CinemaPicture.h"

// Cuts the input into a flag byte, an optional T record and up to four frames, and decodes them in
// turn with one codec object, so what a record leaves in the codec is there for the next. Each
// header is parsed only when all its bytes are left, and the data after it is cut to what remains.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
    static std::vector<std::uint8_t> dst(256 * 1024);
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    std::span<const std::uint8_t> in(data + 1, size - 1);
    aCinemaCompression cc;
    if (flags & 1) cc.SetTControl();
    cc.AllocBuffer(32 * 1024);
    if ((flags & 2) && in.size() >= aCinemaTHeader::kSize) {
        const auto th = aCinemaTHeader::Parse(in.first<aCinemaTHeader::kSize>());
        in = in.subspan(aCinemaTHeader::kSize);
        // The header's count is arbitrary input: with 500 announced and 20 bytes left, n is 20,
        // the record gets those and the frame loop finds nothing more.
        const std::size_t n = th.byteCount < in.size() ? th.byteCount : in.size();
        cc.DecodeTControl(th, in.first(n));
        in = in.subspan(n);
    }
    for (int frame = 0; frame < 4 && in.size() >= aCinemaFrameHeader::kSize; ++frame) {
        const auto h = aCinemaFrameHeader::Parse(in.first<aCinemaFrameHeader::kSize>());
        in = in.subspan(aCinemaFrameHeader::kSize);
        const std::size_t n = h.dataSize < in.size() ? h.dataSize : in.size();
        cc.DecodeFrame(h, in.first(n), dst, 32);
        in = in.subspan(n);
    }
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    // Two 16 x 8 frames, each with its codebook, as the movie holds them.
    std::vector<std::uint8_t> records;
    for (std::uint32_t k = 0; k < 2; ++k) {
        std::vector<std::uint32_t> px(16 * 8);
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = 0xFF000000u | static_cast<std::uint32_t>((i / 4 + k) * 0x0A0503);
        CinemaPictureCode code;
        if (!CinemaPictureToCodebook(px, 16, 8, 4, false, code)) continue;
        const CinemaFrame f = BuildCinemaFrame(16, 8, 4, false, code.grid, &code.codebook,
                                               static_cast<std::uint16_t>(code.codebook.size() - 1));
        const std::vector<std::uint8_t> header = f.HeaderBytes();
        records.insert(records.end(), header.begin(), header.end());
        records.insert(records.end(), f.data.begin(), f.data.end());
    }
    // Flag 0 means no T record, so the first frame header follows the flag byte directly.
    return {{"two-frames", FuzzFramed({0}, records)}};
}
