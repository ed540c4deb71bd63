#include "tools/lib/TgaWriter.h"

#include "engine/core/ByteReader.h"

std::vector<std::uint8_t> TgaHeader(std::int16_t width, std::int16_t height, std::uint8_t bits) {
    ByteWriter w;
    w.U8(0);       // identification field length
    w.U8(0);       // no colour map
    w.U8(2);       // uncompressed true colour
    w.Zeros(5);    // colour map fields: first entry, length, entry size
    w.U16(0);      // x origin
    w.U16(0);      // y origin
    w.I16(width);
    w.I16(height);
    w.U8(bits);
    w.U8(bits == 32 ? 8 : 0);  // descriptor: alpha bits, bottom-up
    return w.Take();
}

std::vector<std::uint8_t> WriteTga(std::int16_t width, std::int16_t height, std::uint8_t bits,
                                   std::span<const std::uint8_t> topDownRows) {
    ByteWriter w;
    w.Bytes(TgaHeader(width, height, bits));
    const std::size_t row = static_cast<std::size_t>(width > 0 ? width : 0) * (bits / 8);
    for (std::int32_t y = height - 1; y >= 0; --y) {
        const std::size_t at = static_cast<std::size_t>(y) * row;
        if (at + row <= topDownRows.size()) w.Bytes(topDownRows.subspan(at, row));
    }
    return w.Take();
}
