/*
 * Collects a movie's records as one growing byte run and puts the header, channel records and
 * control table in front when the bytes are asked for. The order of the Add calls is therefore the
 * order in the file. Building the bytes changes no state, so more records can be added afterwards.
 */
#include "tools/lib/Ci2Writer.h"

#include <cstdio>

#include "engine/core/ByteReader.h"

Ci2Writer::Ci2Writer(Ci2Header header, std::vector<Ci2SoundChannel> channels)
    : header_(header), channels_(std::move(channels)) {}

// Stores the type byte, the 47 header bytes and the data, and counts the frame; T and sound
// records leave that count alone.
void Ci2Writer::AddFrame(const CinemaFrame& frame, char type) {
    records_.push_back(static_cast<std::uint8_t>(type));
    const auto h = frame.HeaderBytes();
    records_.insert(records_.end(), h.begin(), h.end());
    records_.insert(records_.end(), frame.data.begin(), frame.data.end());
    ++frames_;
}

void Ci2Writer::AddTControl(std::uint16_t entryCount, std::uint16_t pixelsPerBlock,
                            std::span<const std::uint8_t> packed) {
    ByteWriter w;
    w.U8('T');
    w.U32(static_cast<std::uint32_t>(packed.size()));
    w.U16(entryCount);
    w.U16(pixelsPerBlock);
    w.Bytes(packed);
    records_.insert(records_.end(), w.Data().begin(), w.Data().end());
}

void Ci2Writer::AddSound(char type, std::span<const std::uint8_t> bytes) {
    ByteWriter w;
    w.U8(static_cast<std::uint8_t>(type));
    w.U32(static_cast<std::uint32_t>(bytes.size()));
    w.Bytes(bytes);
    records_.insert(records_.end(), w.Data().begin(), w.Data().end());
}

std::vector<std::uint8_t> Ci2Writer::Bytes() const {
    std::vector<std::uint8_t> out(192, 0);
    // A frame count set by the caller is stored even when it differs from the number of frames
    // added.
    StoreLE32(out.data() + 8, header_.frameCount ? header_.frameCount : frames_);
    StoreLE32(out.data() + 12, header_.rate100);
    StoreLE32(out.data() + 17, static_cast<std::uint32_t>(header_.width));
    StoreLE32(out.data() + 21, static_cast<std::uint32_t>(header_.height));
    out[26] = header_.interlaced ? 1 : 0;
    out[27] = static_cast<std::uint8_t>(channels_.size());
    StoreLE32(out.data() + 28, header_.controlEntries);
    for (const auto& ch : channels_) {
        std::uint8_t rec[16] = {};
        rec[0] = static_cast<std::uint8_t>(ch.channels - 1);
        rec[1] = ch.bits;
        StoreLE32(rec + 2, ch.rate);
        out.insert(out.end(), rec, rec + 16);
    }
    // Reserves 8 zero bytes for each control entry. With 2 channels and 3 entries the first record
    // starts at 192 + 2 x 16 + 3 x 8 = 248.
    out.resize(out.size() + static_cast<std::size_t>(header_.controlEntries) * 8, 0);
    out.insert(out.end(), records_.begin(), records_.end());
    return out;
}

bool Ci2Writer::WriteFile(const std::string& hostPath) const {
    const auto bytes = Bytes();
    std::FILE* f = std::fopen(hostPath.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close comes first in the test so that it also runs after a short write, and so that an
    // error while flushing counts as failure.
    return std::fclose(f) == 0 && ok;
}
