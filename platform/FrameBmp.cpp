/*
 * A frame becomes a complete BMP in memory: a 54-byte header, then the rows, each padded to a
 * multiple of four bytes. Writing to disc is a separate step that saves those bytes unchanged.
 */
#include "platform/FrameBmp.h"

#include <fstream>

namespace plat {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// BMP numbers are little-endian, so the low half goes first: 54 is stored as 36 00 00 00 in hex.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeFrameBmp(const Frame& frame) {
    // A negative size counts as zero and yields a header without pixels.
    const std::uint32_t w = frame.width > 0 ? static_cast<std::uint32_t>(frame.width) : 0;
    const std::uint32_t h = frame.height > 0 ? static_cast<std::uint32_t>(frame.height) : 0;
    // Rounds up to a multiple of four: a width of 5 needs 15 bytes and gets 16, so one padding
    // byte follows each row.
    const std::uint32_t row = (w * 3 + 3) & ~3u;
    const std::uint32_t imageSize = row * h;
    std::vector<std::uint8_t> out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageSize);  // file size
    Put32(out, 0);               // reserved
    Put32(out, 54);              // offset of the pixels
    Put32(out, 40);              // header size
    Put32(out, w);
    // A negative height stores the top row first.
    Put32(out, static_cast<std::uint32_t>(-static_cast<std::int32_t>(h)));
    Put16(out, 1);   // planes
    Put16(out, 24);  // bits per pixel
    Put32(out, 0);   // no compression
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            // A frame that was never presented comes out black at its own size. The low byte is
            // written first, where BMP expects blue.
            std::uint32_t rgb = frame.presented ? frame.Rgb(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) : 0;
            out.push_back(static_cast<std::uint8_t>(rgb));
            out.push_back(static_cast<std::uint8_t>(rgb >> 8));
            out.push_back(static_cast<std::uint8_t>(rgb >> 16));
        }
        for (std::uint32_t pad = w * 3; pad < row; ++pad) out.push_back(0);
    }
    return out;
}

// Encoding comes before opening, because opening empties an existing file. Missing folders are not
// created.
bool WriteFrameBmp(const Frame& frame, const std::string& hostPath) {
    std::vector<std::uint8_t> bytes = EncodeFrameBmp(frame);
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace plat
