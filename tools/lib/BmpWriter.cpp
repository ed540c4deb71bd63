#include "tools/lib/BmpWriter.h"

#include "engine/core/ByteReader.h"

std::vector<std::uint8_t> WriteBmp24(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> topDownRows) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    const std::uint32_t row = static_cast<std::uint32_t>(width) * 3u;
    const std::uint32_t padded = (row + 3u) / 4u * 4u;
    const std::uint32_t pixels = padded * static_cast<std::uint32_t>(height);
    constexpr std::uint32_t kHeaders = 14 + 40;
    ByteWriter w;
    w.U8('B');
    w.U8('M');
    w.U32(kHeaders + pixels);  // file size
    w.U32(0);                  // reserved
    w.U32(kHeaders);           // offset of the pixels
    w.U32(40);                 // info header size
    w.U32(static_cast<std::uint32_t>(width));
    w.U32(static_cast<std::uint32_t>(height));  // positive: bottom row first
    w.U16(1);                                   // planes
    w.U16(24);                                  // bits
    w.U32(0);                                   // no compression
    w.U32(pixels);
    w.U32(2835);  // 72 dots an inch, both ways
    w.U32(2835);
    w.U32(0);  // colours used
    w.U32(0);  // colours important
    for (std::int32_t y = height - 1; y >= 0; --y) {
        const std::size_t at = static_cast<std::size_t>(y) * row;
        if (at + row <= topDownRows.size())
            w.Bytes(topDownRows.subspan(at, row));
        else
            w.Zeros(row);
        w.Zeros(padded - row);
    }
    return w.Take();
}
