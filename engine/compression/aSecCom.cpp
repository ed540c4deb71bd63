/*
 * Holds what the block sound decoders share, while the derived classes supply the decoding itself.
 * FinishInit drives the header step, ReadBlock fetches coded bytes into the container's buffer,
 * and StartPiece and TakeLeftover serve a piece of output. Comparing produced_ with total_, which
 * both count the 44 header bytes, tells how much sound is left, and corrupt_ cuts that to nothing.
 */
#include "engine/compression/aSecCom.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"

bool aSecCom::DeInit() {
    if (scp_) scp_->Close();
    scp_.reset();
    // Swapping with an empty vector gives the memory back, which clear() alone would not.
    std::vector<std::uint8_t>().swap(work_);
    res_.reset();
    return true;
}

std::uint32_t aSecCom::GetSampleRate() const { return LoadLE32(header_ + 24); }

std::uint16_t aSecCom::GetBitsPerSample() const { return LoadLE16(header_ + 34); }

std::uint16_t aSecCom::GetFormatTag() const { return LoadLE16(header_ + 20); }

bool aSecCom::FinishInit(bool opened, const char* who, const char* path) {
    if (!opened) {
        ErrorLog.ErrorString(10000, (std::string(who) + "::Init -> Can not Init aSecComLxi -> ").c_str(), path);
        DeInit();
        return false;
    }
    // DeInit drops res_, so each Init makes a new one; StartPiece hands out nothing without it.
    res_ = std::make_unique<aSecComRes>();
    if (!DecompressHeader().ok) {
        ErrorLog.ErrorString(10000, (std::string(who) + "::Init -> Can not Decompress Header -> ").c_str(), path);
        DeInit();
        return false;
    }
    return true;
}

bool aSecCom::ReadFileHeader(std::uint8_t* tmp, std::int32_t n, const char* nullError, const char* readError) {
    if (!scp_) {
        ErrorLog.Error(10000, nullError);
        return false;
    }
    if (scp_->Seek(0, 0) != 0 || !scp_->Read(tmp, n)) {
        ErrorLog.Error(10000, readError);
        return false;
    }
    total_ = static_cast<std::int32_t>(LoadLE32(tmp + 4));
    // The copy reaches up to byte 52 of tmp (8 + 44), so n must be at least 52.
    std::memcpy(header_, tmp + 8, kHeaderBytes);
    return true;
}

aSecComResult aSecCom::HeaderResult() const {
    aSecComResult r;
    r.data.assign(header_, header_ + kHeaderBytes);
    r.ok = true;
    return r;
}

bool aSecCom::HeaderUsable(const char* who) const {
    // The work buffer is sized from the rate and width, and the bytes still
    // to come are the total less 44: a rate without bound, a width the
    // decoders do not write or a total below the header would size buffers
    // wrongly or make that count negative.
    if (GetSampleRate() > kMaxRate || GetBitsPerSample() != 16 || total_ < kHeaderBytes) {
        ErrorLog.Error3Int(10000, who, static_cast<std::int32_t>(GetSampleRate()), GetBitsPerSample(), total_);
        return false;
    }
    return true;
}

bool aSecCom::ReadBlock(std::int64_t n, std::int32_t trailer, bool last) {
    aFileIoBuf* f = scp_ ? scp_->GetFile() : nullptr;
    if (!f || !f->GetBuffer() || n < 0 || n + trailer > f->Capacity()) return false;
    const std::int32_t want = static_cast<std::int32_t>(n) + trailer;
    std::int32_t got = 0;
    f->CacheRead(f->GetBuffer(), want, &got);
    if (got == want) return true;
    // Trailer bytes may be missing, code bytes may not: with n 1000 and trailer 8, a last block
    // that yields 1004 bytes gets its 4 missing ones zeroed, while one that yields 999 fails.
    if (!last || got < n) return false;
    std::memset(f->GetBuffer() + got, 0, static_cast<std::size_t>(want - got));
    return true;
}

void aSecCom::ResetCounts() {
    blocks_ = 0;
    produced_ = kHeaderBytes;
    if (res_) res_->Clear();
    corrupt_ = false;
}

aSecComResult aSecCom::StartPiece(std::int32_t n, const char* nullError) const {
    aSecComResult r;
    if (!scp_ || !res_) {
        ErrorLog.Error(10000, nullError);
        return r;
    }
    r.ok = true;
    // With total_ 1044 and produced_ 44, 1000 bytes are left, so a request for 4096 gets a
    // 1000-byte result. produced_ does not move here; TakeLeftover counts what it moves.
    const std::int64_t left = corrupt_ ? 0 : static_cast<std::int64_t>(total_) - produced_;
    const std::int64_t want = std::min<std::int64_t>(n, left);
    if (want <= 0) {
        r.last = true;
        return r;
    }
    r.data.resize(static_cast<std::size_t>(want));
    return r;
}

std::size_t aSecCom::TakeLeftover(std::uint8_t* out, std::int64_t n) {
    // Relies on StartPiece having found res_, and n must not be negative, because the cast would
    // turn it into a huge size.
    const std::size_t k = res_->Take(out, static_cast<std::size_t>(n));
    produced_ += static_cast<std::int32_t>(k);
    return k;
}
