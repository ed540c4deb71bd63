#include "tools/lib/FntWriter.h"

#include <algorithm>

#include "engine/ByteReader.h"

std::vector<std::uint8_t> EncodeFnt(const FntSpec& s) {
    const std::int32_t count = s.lastChar - s.firstChar + 1;
    const std::uint32_t headerSize = 118;
    // One entry per character plus the sentinel after the last.
    const std::uint32_t tableSize = static_cast<std::uint32_t>(count + 1) * 4;
    std::vector<std::int32_t> widths(static_cast<std::size_t>(std::max(count, 0)));
    std::int32_t maxWidth = 0;
    std::uint32_t bitsSize = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        widths[i] = s.width(static_cast<std::uint8_t>(s.firstChar + i));
        maxWidth = std::max(maxWidth, widths[i]);
        bitsSize += static_cast<std::uint32_t>((widths[i] + 7) / 8 * s.height);
    }
    const std::uint32_t bitsOffset = headerSize + tableSize;
    const std::uint32_t faceOffset = bitsOffset + bitsSize;
    const std::uint32_t fileSize = faceOffset + static_cast<std::uint32_t>(s.face.size()) + 1;

    ByteWriter w;
    w.U16(0x0200);  // version
    w.U32(fileSize);
    w.FixedText("Test font", 60);                           // copyright
    w.U16(0);                                               // raster font
    w.U16(static_cast<std::uint16_t>(s.height * 72 / 96));  // points
    w.U16(96);                                              // vertical resolution
    w.U16(96);                                              // horizontal resolution
    w.U16(static_cast<std::uint16_t>(s.ascent));
    w.U16(0);  // internal leading
    w.U16(0);  // external leading
    w.U8(s.italic ? 1 : 0);
    w.U8(0);  // underline
    w.U8(0);  // strike-out
    w.U16(static_cast<std::uint16_t>(s.weight));
    w.U8(0);   // ANSI character set
    w.U16(0);  // pixel width: 0, the widths are in the table
    w.U16(static_cast<std::uint16_t>(s.height));
    w.U8(0x20 | 1);                                                      // swiss, variable pitch
    w.U16(static_cast<std::uint16_t>(widths.empty() ? 0 : widths[0]));  // average width
    w.U16(static_cast<std::uint16_t>(maxWidth));
    w.U8(s.firstChar);
    w.U8(s.lastChar);
    w.U8(0);  // default character, relative to the first
    w.U8(static_cast<std::uint8_t>(s.firstChar <= 32 ? 32 - s.firstChar : 0));  // break character
    w.U16(0);                                                                   // width bytes
    w.U32(0);                                                                   // device name
    w.U32(faceOffset);
    w.U32(0);  // bits pointer
    w.U32(bitsOffset);
    w.U8(0);  // reserved

    std::uint32_t offset = bitsOffset;
    for (std::int32_t i = 0; i < count; ++i) {
        w.U16(static_cast<std::uint16_t>(widths[i]));
        w.U16(static_cast<std::uint16_t>(offset));
        offset += static_cast<std::uint32_t>((widths[i] + 7) / 8 * s.height);
    }
    w.U16(0);
    w.U16(static_cast<std::uint16_t>(offset));

    // Each glyph is stored in columns 8 pixels wide, top to bottom, the
    // leftmost pixel in the high bit.
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t c = static_cast<std::uint8_t>(s.firstChar + i);
        for (std::int32_t col = 0; col < (widths[i] + 7) / 8; ++col) {
            for (std::int32_t y = 0; y < s.height; ++y) {
                std::uint8_t b = 0;
                for (std::int32_t bit = 0; bit < 8; ++bit) {
                    std::int32_t x = col * 8 + bit;
                    if (x < widths[i] && s.ink(c, x, y)) b |= static_cast<std::uint8_t>(0x80 >> bit);
                }
                w.U8(b);
            }
        }
    }
    w.Bytes(s.face.data(), s.face.size());
    w.U8(0);
    return w.Take();
}
