/*
 * Reads the header of a compressed stereo sound and sets up the buffers its decoding needs. The
 * stream scp_ must be in place first; the header fields must be loaded and accepted before the
 * buffers are sized, since WorkSize is computed from them.
 */
#include "engine/aSecComSouStereo.h"

#include <cstring>

#include "engine/ByteReader.h"
#include "engine/aErrorLog.h"

// Bytes for one second of two-channel sound: at 22050 Hz and 16 bits, 22050 * 2 * 2 = 88200.
std::int64_t aSecComSouStereo::WorkSize() const {
    // The factor 2 stands for the channels, whatever the header says.
    return static_cast<std::int64_t>(GetSampleRate()) * 2 * (GetBitsPerSample() / 8);
}

aSecComResult aSecComSouStereo::DecompressHeader() {
    if (!scp_) {
        ErrorLog.Error(10000, "aSecComSouStereo::DecompressHeader -> scp == NULL");
        return {};
    }
    std::uint8_t tmp[kFileHeaderBytes];
    // Rewinds first, so the header can be read again whatever was read before.
    if (scp_->Seek(0, 0) != 0 || !scp_->Read(tmp, kFileHeaderBytes)) {
        ErrorLog.Error(10000, "aSecComSouStereo::DecompressHeader -> Can not read Header");
        return {};
    }
    count_ = LoadLE32(tmp);
    total_ = static_cast<std::int32_t>(LoadLE32(tmp + 4));
    std::memcpy(header_, tmp + 8, kHeaderBytes);
    len_ = LoadLE32(tmp + 52);
    dec_ = LoadLE32(tmp + 56);
    ResetCounts();
    // Must precede WorkSize, so that no buffer is sized from a refused header.
    if (!HeaderUsable("aSecComSouStereo::DecompressHeader -> Wrong header ")) return {};
    const std::int64_t w = WorkSize();
    if (!scp_->AllocBuf(static_cast<std::int32_t>(w + 1032))) return {};
    work_.assign(static_cast<std::size_t>(w + 1024), 0);
    aSecComResult r;
    r.data.assign(header_, header_ + kHeaderBytes);
    r.ok = true;
    return r;
}
