/*
 * Hands out the samples of a mono sound whose blocks each decode to the same number of bytes. Init
 * creates the mono decoder, and DecompressHeader reads the block count and first code length and
 * makes the buffers. Decompress then serves the leftover before it decodes further blocks, and
 * keeps the unused part of a block for the next call. The decoder's running sample carries over
 * between blocks, so it is reset whenever reading starts from the first one.
 */
#include "engine/sound/aSecComSouMono.h"

#include <cstring>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"

namespace {

constexpr std::int32_t kBlockBytes = aSecComLxiMono::kBlockBytes;

}  // namespace

bool aSecComSouMono::Init(const char* path) {
    DeInit();
    auto mono = std::make_unique<aSecComLxiMono>();
    // The plain pointer is taken before the move, which leaves mono empty; scp_ is the owner.
    mono_ = mono.get();
    scp_ = std::move(mono);
    return FinishInit(mono_->InitBuf(path), "aSecComSouMono", path);
}

bool aSecComSouMono::DeInit() {
    // mono_ points to the object scp_ owns, so it is dropped before the base class cleans up.
    mono_ = nullptr;
    return aSecCom::DeInit();
}

aSecComResult aSecComSouMono::DecompressHeader() {
    std::uint8_t tmp[kFileHeaderBytes];
    if (!ReadFileHeader(tmp, kFileHeaderBytes, "aSecComSouMono::DecompressHeader -> scp == NULL",
                        "aSecComSouMono::DecompressHeader -> Can not read Header"))
        return {};
    // The stored number is one too high for a count: 11 means 10 blocks.
    count_ = LoadLE32(tmp) - 1;
    // Bytes 52 and 53, the last two of the 54 read; the first block's codes follow them.
    len_ = LoadLE16(tmp + 52);
    ResetCounts();
    mono_->ResetSample();
    if (!HeaderUsable("aSecComSouMono::DecompressHeader -> Wrong header ")) return {};
    // 1536 + 2 bytes: the largest block allowed together with the trailer that names the next
    // length.
    if (!scp_->AllocBuf(kMaxCodeBytes + kTrailerBytes)) return {};
    work_.assign(kMaxCodeBytes, 0);
    return HeaderResult();
}

// Reading 2 bytes at offset 52 leaves the file at the first block's codes. The sample is reset as
// well, or the first deltas would be added to wherever decoding had stopped.
bool aSecComSouMono::Rewind() {
    if (!scp_) return false;
    std::uint8_t length[2];
    if (scp_->Seek(kFirstBlockAt, 0) != kFirstBlockAt || !scp_->Read(length, 2)) return false;
    len_ = LoadLE16(length);
    ResetCounts();
    mono_->ResetSample();
    return true;
}

void aSecComSouMono::DecodeBlock(std::uint8_t* out, const char* memError) {
    // The bits of a short block run on into the trailer (as they always
    // did) and then into zeros, never past the bytes read.
    const std::int32_t got =
        mono_->DecodeBlock(scp_->GetFile()->GetBuffer(), static_cast<std::size_t>(len_) + kTrailerBytes, out);
    if (got > 576) ErrorLog.ErrorLong(0, memError, got);
    ++blocks_;
    // Replaced last, because both the decoding and the trailer's place depend on the old length.
    // After a block of 300 code bytes, the next length lies at bytes 300 and 301.
    len_ = LoadLE16(scp_->GetFile()->GetBuffer() + len_);
}

aSecComResult aSecComSouMono::Decompress(std::int32_t n) {
    aSecComResult r = StartPiece(n, "aSecComSouMono::Decompress -> scp == NULL");
    if (r.data.empty()) return r;
    std::int64_t want = static_cast<std::int64_t>(r.data.size());
    std::uint8_t* out = r.data.data();
    std::size_t at = 0;
    auto finish = [&](bool last) {
        r.data.resize(at);
        r.last = last;
        return std::move(r);
    };
    // Speaks of blocks only: the leftover may still hold samples when this is true.
    auto allDecoded = [&] { return static_cast<std::uint32_t>(blocks_) >= count_; };
    for (;;) {
        if (res_->Left() > 0) {
            const std::size_t k = TakeLeftover(out + at, want);
            at += k;
            want -= static_cast<std::int64_t>(k);
            if (want == 0) return finish(res_->Left() == 0 && allDecoded());
            if (allDecoded()) return finish(true);
        }
        // Also answers a call made after the end: with nothing written, the result is empty but
        // marked last.
        if (allDecoded()) return finish(true);
        // The code length is a 16-bit field, the buffer holds 1536 bytes.
        if (len_ > kMaxCodeBytes) {
            ErrorLog.ErrorLong(10000, "aSecComSouMono::Decompress -> Block does not fit ", len_);
            corrupt_ = true;
            return finish(true);
        }
        if (!ReadBlock(len_, kTrailerBytes, static_cast<std::uint32_t>(blocks_) + 1 >= count_)) {
            ErrorLog.Error(10000, "aSecComSouMono::Decompress -> raed Error");
            corrupt_ = true;
            // A failed read gives an empty result only if nothing was written; otherwise the
            // samples so far are returned as the last piece.
            if (at == 0) return {};
            return finish(true);
        }
        // A piece of 1200 bytes takes two whole blocks of 512 here, leaving 688 and then 176. The
        // third block goes through work_: 176 bytes are copied and 336 kept for the next call.
        if (want > kBlockBytes) {
            DecodeBlock(out + at, "aSecComSouMono::Decompress -> MEM ERROR 1: ");
            at += kBlockBytes;
            want -= kBlockBytes;
            produced_ += kBlockBytes;
            if (allDecoded()) return finish(true);
            continue;
        }
        if (want == kBlockBytes) {
            DecodeBlock(out + at, "aSecComSouMono::Decompress -> MEM ERROR 2: ");
            at += kBlockBytes;
            produced_ += kBlockBytes;
            // The leftover is empty at this point, so the block count alone decides whether the
            // sound has ended.
            return finish(allDecoded());
        }
        // Part of a block: the rest waits in the leftover, so the sound has
        // not ended yet even after its last block.
        DecodeBlock(work_.data(), "aSecComSouMono::Decompress -> MEM ERROR 3: ");
        std::memcpy(out + at, work_.data(), static_cast<std::size_t>(want));
        at += static_cast<std::size_t>(want);
        res_->Add(work_.data() + want, static_cast<std::size_t>(kBlockBytes - want));
        produced_ += static_cast<std::int32_t>(want);
        return finish(false);
    }
}
