/*
 * Hands out the samples of a block-coded stereo sound in pieces of whatever size the caller asks
 * for. After Init and the inherited DecompressHeader, Decompress first empties the leftover of the
 * previous call, then reads and decodes blocks until the piece is full or the blocks run out. What
 * a block yields beyond the piece waits in res_. Each block's trailer gives the lengths of the
 * next one, so blocks can only be taken in order, and Rewind has to fetch the first lengths again.
 */
#include "engine/sound/aSecComSou.h"

#include <cstring>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"

bool aSecComSou::Init(const char* path) {
    DeInit();
    scp_ = std::make_unique<aSecComLxi>();
    return FinishInit(scp_->InitBuf(path, 2), "aSecComSou", path);
}

// len_ and dec_ have moved on to later blocks, so they are read again from offset 52. Those 8
// bytes end at 60, where the first block's codes begin. The block count and buffers are kept from
// DecompressHeader. If the seek or read fails, the lengths stay as they were.
bool aSecComSou::Rewind() {
    if (!scp_) return false;
    std::uint8_t lengths[8];
    if (scp_->Seek(kFirstBlockAt, 0) != kFirstBlockAt || !scp_->Read(lengths, 8)) return false;
    len_ = LoadLE32(lengths);
    dec_ = LoadLE32(lengths + 4);
    ResetCounts();
    return true;
}

bool aSecComSou::DecodeBlock(std::uint8_t* out) {
    // The code length is passed in bits, 100 bytes as 800, and is widened to 64 bits first so that
    // the product cannot overflow.
    const std::int32_t got = scp_->DecodeSound(0, static_cast<std::int64_t>(len_) * 8, out, dec_, kLiteralBits,
                                               kIndexBits);
    if (got == static_cast<std::int32_t>(dec_)) return true;
    ErrorLog.Error2Int(10000, "aSecComSou::Decompress -> Block decodes to a wrong length ", got,
                       static_cast<std::int32_t>(dec_));
    corrupt_ = true;
    return false;
}

// Call this only after DecodeBlock: the trailer is found through the old len_, and decoding needs
// both old lengths.
void aSecComSou::NextLengths() {
    const std::uint8_t* t = scp_->GetFile()->GetBuffer() + len_;
    len_ = LoadLE32(t);
    dec_ = LoadLE32(t + 4);
}

aSecComResult aSecComSou::Decompress(std::int32_t n) {
    aSecComResult r = StartPiece(n, "aSecComSou::Decompress -> scp == NULL");
    if (r.data.empty()) return r;
    // want counts the bytes still to fill and at those already written; their sum stays the size
    // of the piece while the loop runs.
    std::int64_t want = static_cast<std::int64_t>(r.data.size());
    std::uint8_t* out = r.data.data();
    std::size_t at = 0;
    // Whatever the loop leaves unwritten is cut off the result.
    auto finish = [&](bool last) {
        r.data.resize(at);
        r.last = last;
        return std::move(r);
    };
    const std::int64_t w = WorkSize();
    for (;;) {
        if (res_->Left() > 0) {
            const std::size_t k = TakeLeftover(out + at, want);
            at += k;
            want -= static_cast<std::int64_t>(k);
            // The piece is full, but the sound has ended only if neither leftover bytes nor
            // undecoded blocks remain.
            if (want == 0) return finish(res_->Left() == 0 && static_cast<std::uint32_t>(blocks_) >= count_);
            if (static_cast<std::uint32_t>(blocks_) >= count_) return finish(true);
        }
        // The total may promise more than the blocks hold.
        if (static_cast<std::uint32_t>(blocks_) >= count_) return finish(true);
        // Lengths come from the file: a block must fit the buffers the
        // header sized, or it would be read and decoded past them.
        if (static_cast<std::int64_t>(len_) > w + 1024 || static_cast<std::int64_t>(dec_) > w + 1024) {
            ErrorLog.Error2Int(10000, "aSecComSou::Decompress -> Block does not fit ",
                               static_cast<std::int32_t>(len_), static_cast<std::int32_t>(dec_));
            corrupt_ = true;
            return finish(true);
        }
        if (!ReadBlock(len_, kTrailerBytes, static_cast<std::uint32_t>(blocks_) + 1 >= count_)) {
            ErrorLog.Error(10000, "aSecComSou::Decompress -> raed Error");
            corrupt_ = true;
            // With nothing written the result is empty; otherwise the samples decoded so far are
            // still handed out, marked as the last.
            if (at == 0) return {};
            return finish(true);
        }
        // With 1000 bytes wanted and a block of 4096, the block is decoded into work_, 1000 bytes
        // are copied and 3096 go to the leftover. An exact fit needs no detour and is decoded
        // straight into the result.
        if (static_cast<std::int64_t>(dec_) >= want) {
            if (static_cast<std::int64_t>(dec_) == want) {
                if (!DecodeBlock(out + at)) return finish(true);
                at += dec_;
                ++blocks_;
                produced_ += static_cast<std::int32_t>(want);
                const bool last = static_cast<std::uint32_t>(blocks_) >= count_;
                NextLengths();
                return finish(last);
            }
            if (!DecodeBlock(work_.data())) return finish(true);
            std::memcpy(out + at, work_.data(), static_cast<std::size_t>(want));
            at += static_cast<std::size_t>(want);
            res_->Add(work_.data() + want, dec_ - static_cast<std::size_t>(want));
            ++blocks_;
            produced_ += static_cast<std::int32_t>(want);
            NextLengths();
            // Not the end even after the final block, since the leftover holds bytes for the next
            // call.
            return finish(false);
        }
        // The block is smaller than the open space, so it fits the result directly. With 5000
        // wanted and 4096 decoded, 904 remain for the next round.
        if (!DecodeBlock(out + at)) return finish(true);
        at += dec_;
        want -= dec_;
        produced_ += static_cast<std::int32_t>(dec_);
        ++blocks_;
        if (static_cast<std::uint32_t>(blocks_) >= count_) return finish(true);
        NextLengths();
    }
}
