#include "tools/lib/FntWriter.h"

#include <algorithm>

#include "engine/core/ByteReader.h"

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

std::vector<std::uint8_t> EncodeFon(const FntSpec& spec) {
    const std::vector<std::uint8_t> fnt = EncodeFnt(spec);
    constexpr std::uint32_t kNe = 64;         // the NE header follows the MZ stub
    constexpr std::uint16_t kResources = 64;  // resource table, from the NE header
    constexpr std::uint16_t kShift = 4;       // resource offsets and sizes in 16-byte units
    // Resource table: the shift, one type (FONT) with one entry, the end of
    // the types, an empty name list.
    constexpr std::uint16_t kResourceBytes = 2 + 8 + 12 + 2 + 1;
    constexpr std::uint16_t kResident = kResources + kResourceBytes;
    const std::string module = "FONTLIB";
    const std::uint16_t residentBytes = static_cast<std::uint16_t>(1 + module.size() + 2 + 1);
    const std::uint32_t headersEnd = kNe + kResident + residentBytes;
    const std::uint32_t fntAt = (headersEnd + 15) / 16 * 16;

    ByteWriter w;
    // MZ stub: the magic and, at 0x3C, where the NE header is.
    w.U16(0x5A4D);
    w.Zeros(0x3C - 2);
    w.U32(kNe);
    // NE header.
    w.U16(0x454E);
    w.U8(5);  // linker version
    w.U8(10);
    w.U16(static_cast<std::uint16_t>(kResident + residentBytes));  // entry table (empty)
    w.U16(0);
    w.U32(0);       // checksum
    w.U16(0x8000);  // a library module
    w.U16(0);       // automatic data segment
    w.U16(0);       // heap
    w.U16(0);       // stack
    w.U32(0);       // CS:IP
    w.U32(0);       // SS:SP
    w.U16(0);       // segments
    w.U16(0);       // module references
    w.U16(0);       // non-resident names size
    w.U16(64);      // segment table (empty)
    w.U16(kResources);
    w.U16(kResident);
    w.U16(static_cast<std::uint16_t>(kResident + residentBytes));  // module references
    w.U16(static_cast<std::uint16_t>(kResident + residentBytes));  // imported names
    w.U32(0);                                                     // non-resident names
    w.U16(0);                                                     // movable entries
    w.U16(kShift);                                                // segment alignment
    w.U16(0);                                                     // resource segments
    w.U8(2);                                                      // for Windows
    w.Zeros(9);
    // Resource table.
    w.U16(kShift);
    w.U16(0x8008);  // FONT, by number
    w.U16(1);
    w.U32(0);
    w.U16(static_cast<std::uint16_t>(fntAt >> kShift));
    w.U16(static_cast<std::uint16_t>((fnt.size() + 15) >> kShift));
    w.U16(0x1C30);  // movable, pure, preloaded
    w.U16(0x8001);  // resource 1, by number
    w.U32(0);       // handle and usage
    w.U16(0);       // end of the types
    w.U8(0);        // no resource names
    // Resident names: the module name, ordinal 0.
    w.U8(static_cast<std::uint8_t>(module.size()));
    w.Bytes(module.data(), module.size());
    w.U16(0);
    w.U8(0);
    w.Zeros(fntAt - headersEnd);
    w.Bytes(fnt);
    w.Zeros((16 - fnt.size() % 16) % 16);
    return w.Take();
}
