/*
 * Builds a wave file from the inside out: the format fields first, then the form name and the
 * chunks in one buffer, and last the outer id and size. Working in that order lets sizes be
 * measured from finished bytes unless the spec overrides them. CanonicalWaveHeader takes the same
 * path with no samples and both sizes overridden.
 */
#include "tools/lib/WavWriter.h"

#include "engine/core/ByteReader.h"

namespace {

void Id(ByteWriter& w, const std::string& id) { w.FixedText(id, 4); }

void Chunk(ByteWriter& w, const WavChunk& c) {
    Id(w, c.id);
    w.U32(static_cast<std::uint32_t>(c.data.size()));
    w.Bytes(c.data);
    if (c.data.size() & 1) w.U8(0);
}

}  // namespace

std::vector<std::uint8_t> WriteWav(const WavSpec& s, std::span<const std::uint8_t> data) {
    // Two channels of 16 bits give 2 * 16 / 8 = 4, so at 22050 the byte rate below defaults to
    // 88200.
    const std::uint16_t align = s.blockAlign.value_or(static_cast<std::uint16_t>(s.channels * s.bits / 8));
    ByteWriter fmt;
    fmt.U16(s.formatTag);
    fmt.U16(s.channels);
    fmt.U32(s.rate);
    fmt.U32(s.avgBytesPerSec.value_or(s.rate * align));
    fmt.U16(align);
    fmt.U16(s.bits);
    if (s.formatTag != 1 || s.writeExtraSize) {
        fmt.U16(static_cast<std::uint16_t>(s.fmtExtra.size()));
        fmt.Bytes(s.fmtExtra);
    }
    std::vector<std::uint8_t> fmtBytes = fmt.Take();
    // This can only cut: a fmtSize above the bytes written changes nothing.
    if (s.fmtSize && *s.fmtSize < fmtBytes.size()) fmtBytes.resize(*s.fmtSize);

    ByteWriter body;
    Id(body, s.form);
    for (const auto& c : s.beforeFmt) Chunk(body, c);
    Chunk(body, {"fmt ", fmtBytes});
    for (const auto& c : s.beforeData) Chunk(body, c);
    Id(body, "data");
    body.U32(s.dataSize.value_or(static_cast<std::uint32_t>(data.size())));
    body.Bytes(data);
    // Padding follows the real byte count, even when dataSize states another.
    if (data.size() & 1) body.U8(0);
    for (const auto& c : s.afterData) Chunk(body, c);

    ByteWriter w;
    Id(w, s.riff);
    w.U32(s.riffSize.value_or(static_cast<std::uint32_t>(body.Size())));
    w.Bytes(body.Data());
    return w.Take();
}

std::vector<std::uint8_t> CanonicalWaveHeader(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                                              std::uint32_t dataBytes) {
    WavSpec s;
    s.channels = channels;
    s.rate = rate;
    s.bits = bits;
    s.dataSize = dataBytes;
    // The 36 bytes are the form name (4), the whole format chunk (8 + 16) and the data chunk's id
    // and size (8).
    s.riffSize = dataBytes + 36;
    return WriteWav(s, {});
}

std::vector<std::uint8_t> PcmBytes(std::span<const std::int16_t> samples) {
    ByteWriter w;
    for (std::int16_t v : samples) w.I16(v);
    return w.Take();
}
