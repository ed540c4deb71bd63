/*
 * Adapts a block decoder to the sample reader interface. Open picks the decoder by type and takes
 * the wave format from its header, then each Read passes on one decompressed batch until the
 * decoder flags its last. From then on end_ makes reads succeed with zero bytes, until Rewind or
 * another Open clears it.
 */
#include "engine/sound/aSoundReaderSecCom.h"

#include <cstring>

#include "engine/core/ByteReader.h"
#include "engine/sound/aSecComSou.h"
#include "engine/sound/aSecComSouMono.h"

namespace {

constexpr std::uint32_t kLastBlockShort = 88;

}  // namespace

int aSoundReaderSecCom::Open(const char* path, const aWaveFormatEx** format) {
    Close();
    if (type_ == 1)
        decoder_ = std::make_unique<aSecComSouMono>();
    else
        decoder_ = std::make_unique<aSecComSou>();
    if (!decoder_->Init(path)) {
        decoder_.reset();
        return -1;
    }
    // The header is laid out like a plain 44-byte wave header: the format fields start at byte 20,
    // little-endian.
    const std::uint8_t* h = decoder_->GetHeader();
    format_ = {};
    format_.wf.formatTag = LoadLE16(h + 20);
    format_.wf.channels = LoadLE16(h + 22);
    format_.wf.samplesPerSec = LoadLE32(h + 24);
    format_.wf.avgBytesPerSec = LoadLE32(h + 28);
    format_.wf.blockAlign = LoadLE16(h + 32);
    format_.wf.bitsPerSample = LoadLE16(h + 34);
    end_ = false;
    if (format) *format = &format_;
    return 0;
}

int aSoundReaderSecCom::Close() {
    decoder_.reset();
    return 0;
}

int aSoundReaderSecCom::Rewind() {
    if (!decoder_ || !decoder_->Rewind()) return -1;
    end_ = false;
    return 0;
}

int aSoundReaderSecCom::Read(std::uint32_t n, std::uint8_t* dst, std::uint32_t* got) {
    if (got) *got = 0;
    if (end_) return 0;
    if (!decoder_) return -101;
    // Decompress takes a signed count, so a larger request is cut to the biggest positive one.
    aSecComResult r = decoder_->Decompress(static_cast<std::int32_t>(n > 0x7FFFFFFF ? 0x7FFFFFFF : n));
    if (!r.ok) return -101;
    const auto size = static_cast<std::uint32_t>(r.data.size());
    if (size) std::memcpy(dst, r.data.data(), size);
    std::uint32_t count = size;
    if (r.last) {
        end_ = true;
        // A last batch of 100 bytes is reported as 12, one of 88 or fewer as 0, though the whole
        // batch has been copied.
        count = size > kLastBlockShort ? size - kLastBlockShort : 0;
    }
    if (got) *got = count;
    return 0;
}

std::uint32_t aSoundReaderSecCom::Size() {
    return decoder_ ? static_cast<std::uint32_t>(decoder_->GetTotalSize()) : 0;
}
