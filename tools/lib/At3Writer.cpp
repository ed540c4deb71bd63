/*
 * Builds the whole archive in memory in two passes over the entries, directory first and data
 * second, so offsets are worked out before any data is written. Saving to disk builds those bytes
 * afresh.
 */
#include "tools/lib/At3Writer.h"

#include <fstream>

#include "engine/core/ByteReader.h"

namespace {
// Written from the layout, not from the reader's constants.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kCountOffset = 12;
constexpr std::size_t kRecordSize = 255;
constexpr std::size_t kNameSize = 243;
}  // namespace

std::vector<std::uint8_t> At3Writer::Bytes() const {
    ByteWriter w;
    w.Zeros(kCountOffset);
    w.I32(count_.value_or(static_cast<std::int32_t>(entries_.size())));
    w.Zeros(kHeaderSize - kCountOffset - 4);
    // Two entries put the first data at 32 + 2 x 255 = 542; if it is 10 bytes long, the second
    // starts at 552.
    std::uint64_t at = kHeaderSize + kRecordSize * entries_.size();
    for (const auto& e : entries_) {
        w.FixedText(e.name, kNameSize);
        w.U32(e.offset.value_or(static_cast<std::uint32_t>(at)));
        w.U32(e.size.value_or(static_cast<std::uint32_t>(e.data.size())));
        w.U32(e.extra);
        // Steps by the real data size, so an override in one record leaves the later offsets as
        // they are.
        at += e.data.size();
    }
    for (const auto& e : entries_) w.Bytes(e.data.data(), e.data.size());
    return w.Take();
}

bool At3Writer::WriteFile(const std::string& hostPath) const {
    const auto bytes = Bytes();
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
