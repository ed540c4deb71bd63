/*
 * Builds the movie from pure functions of the frame number and the byte position, so the same
 * options give the same pictures and sound. SampleMovieBytes checks the options, then alternates
 * between coding a picture into a frame and adding sound up to a moving end.
 * SampleMovieSoundPerFrame sets how far that end moves with each frame.
 */
#include "tools/lib/SampleMovie.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "tools/lib/Ci2Writer.h"
#include "tools/lib/CinemaPicture.h"

namespace {

constexpr std::uint32_t kSoundRate = 22050;
constexpr std::uint32_t kSoundBlock = 4;  // 16-bit stereo
constexpr double kToneHz[3] = {440.0, 554.37, 659.26};
constexpr std::uint32_t kBars[8] = {0xFFC0C0C0u, 0xFFC0C000u, 0xFF00C0C0u, 0xFF00C000u,
                                    0xFFC000C0u, 0xFFC00000u, 0xFF0000C0u, 0xFF202020u};

}  // namespace

std::vector<std::uint32_t> SampleMoviePicture(const SampleMovieOptions& o, std::uint32_t k) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(o.width) * o.height);
    // The lower bound of 2 keeps the division by barWidth valid on narrow pictures. At 640 x 448 a
    // bar is 80 wide and the square 112, so it travels 528 pixels: frame 22 of 45 puts it at 264,
    // frame 44 at the right edge.
    const std::uint32_t barWidth = std::max<std::uint32_t>(2, (o.width / 8) & ~1u);
    const std::uint32_t side = std::max<std::uint32_t>(2, (o.height / 4) & ~1u);
    const std::uint32_t travel = o.width > side ? o.width - side : 0;
    const std::uint32_t squareX = o.frames > 1 ? (travel * k / (o.frames - 1)) & ~1u : 0;
    const std::uint32_t squareY = ((o.height - std::min(side, o.height)) / 2) & ~1u;
    for (std::uint32_t y = 0; y < o.height; ++y) {
        for (std::uint32_t x = 0; x < o.width; ++x) {
            std::uint32_t c = kBars[((x + 4 * k) / barWidth) % 8];
            if (x >= squareX && x < squareX + side && y >= squareY && y < squareY + side) c = 0xFFFFFFFFu;
            px[static_cast<std::size_t>(y) * o.width + x] = c;
        }
    }
    return px;
}

std::vector<std::uint8_t> SampleMovieSound(std::uint32_t track, std::size_t from, std::size_t bytes) {
    std::vector<std::uint8_t> out(bytes);
    const double step = 2.0 * std::numbers::pi * kToneHz[(track - 1) % 3] / kSoundRate;
    // Starts at the block that holds `from` and takes the phase from the block's absolute index,
    // so pieces join without a jump. With from 6 and 4 bytes, block 4 gives its last two bytes and
    // block 8 its first two.
    for (std::size_t i = from / kSoundBlock * kSoundBlock; i < from + bytes; i += kSoundBlock) {
        const double phase = step * static_cast<double>(i / kSoundBlock);
        const auto s = static_cast<std::int16_t>(std::lround(6000.0 * std::sin(phase)));
        std::uint8_t b[kSoundBlock];
        std::memcpy(b, &s, 2);
        std::memcpy(b + 2, &s, 2);
        for (std::size_t j = 0; j < kSoundBlock; ++j)
            if (i + j >= from && i + j < from + bytes) out[i + j - from] = b[j];
    }
    return out;
}

std::size_t SampleMovieSoundPerFrame(const SampleMovieOptions& o) {
    if (o.rate100 == 0) return 0;
    // At rate100 1500 this is 1470 samples, 5880 bytes; a fraction is dropped so that a frame gets
    // whole blocks.
    const std::size_t samples = static_cast<std::size_t>(kSoundRate) * 100 / o.rate100;
    return samples * kSoundBlock;
}

std::vector<std::uint8_t> SampleMovieBytes(const SampleMovieOptions& o) {
    if (o.width < 2 || o.height < 2 || o.width % 2 || o.height % 2 || o.tracks > 3 || o.rate100 == 0) return {};
    Ci2Header header{static_cast<std::int32_t>(o.width), static_cast<std::int32_t>(o.height)};
    header.rate100 = o.rate100;
    std::vector<Ci2SoundChannel> channels(o.tracks, Ci2SoundChannel{2, 16, kSoundRate});
    Ci2Writer movie(header, channels);
    const std::size_t perFrame = SampleMovieSoundPerFrame(o);
    const std::size_t total = perFrame * o.frames;
    std::size_t written = 0;
    const char types[3] = {'Z', 'A', 'B'};
    auto soundUpTo = [&](std::size_t end) {
        end = std::min(end, total);
        if (end <= written) return;
        for (std::uint32_t t = 1; t <= o.tracks; ++t)
            movie.AddSound(types[t - 1], SampleMovieSound(t, written, end - written));
        written = end;
    };
    // With the defaults 8 x 5880 = 47040 bytes go in before the first picture. The lead holds
    // until frame 36 reaches the total of 45 frames' sound; later calls add nothing.
    soundUpTo(perFrame * o.soundLead);
    for (std::uint32_t k = 0; k < o.frames; ++k) {
        const std::vector<std::uint32_t> px = SampleMoviePicture(o, k);
        CinemaPictureCode code;
        if (!CinemaPictureToCodebook(px, o.width, o.height, 4, false, code)) return {};
        movie.AddFrame(BuildCinemaFrame(o.width, o.height, 4, false, code.grid, &code.codebook,
                                        static_cast<std::uint16_t>(code.codebook.size() - 1)));
        soundUpTo(perFrame * (k + 1 + o.soundLead));
    }
    return movie.Bytes();
}
