/*
 * Reads the stereo header, sizes both buffers from the sample format and leaves the first block's
 * lengths ready for the derived decoder.
 */
#include "engine/sound/aSecComSouStereo.h"

#include "engine/core/ByteReader.h"

// At 22050 Hz and 16 bits this gives 22050 * 2 * 2 = 88200 bytes.
std::int64_t aSecComSouStereo::WorkSize() const {
    // The factor 2 stands for the channels, whatever the header says.
    return static_cast<std::int64_t>(GetSampleRate()) * 2 * (GetBitsPerSample() / 8);
}

aSecComResult aSecComSouStereo::DecompressHeader() {
    std::uint8_t tmp[kFileHeaderBytes];
    if (!ReadFileHeader(tmp, kFileHeaderBytes, "aSecComSouStereo::DecompressHeader -> scp == NULL",
                        "aSecComSouStereo::DecompressHeader -> Can not read Header"))
        return {};
    count_ = LoadLE32(tmp);
    len_ = LoadLE32(tmp + 52);
    dec_ = LoadLE32(tmp + 56);
    ResetCounts();
    if (!HeaderUsable("aSecComSouStereo::DecompressHeader -> Wrong header ")) return {};
    const std::int64_t w = WorkSize();
    // The 1032 are the 1024 spare bytes plus the 8 of the trailer, which is read along with its
    // block.
    if (!scp_->AllocBuf(static_cast<std::int32_t>(w + 1032))) return {};
    work_.assign(static_cast<std::size_t>(w + 1024), 0);
    return HeaderResult();
}
