/*
 * Forwards the sample reader calls to the wave helpers. Open leaves data_ unset, so Rewind has to
 * find the data chunk before the first Read.
 */
#include "engine/sound/aSoundReaderWave.h"

int aSoundReaderWave::Open(const char* path, const aWaveFormatEx** format) {
    Close();
    const int rc = WaveOpen(path, file_, format_, riff_);
    if (rc != kWaveOk) return rc;
    if (format) *format = format_.get();
    return kWaveOk;
}

int aSoundReaderWave::Close() {
    format_.reset();
    WaveClose(file_);
    return kWaveOk;
}

int aSoundReaderWave::Rewind() {
    if (!file_) return kWaveErrCannotRead;
    const int rc = WaveStartDataRead(*file_, data_, riff_);
    // WaveRead counts data_.size down, so the full size is saved here for Size.
    if (rc == kWaveOk) dataSize_ = data_.size;
    return rc;
}

int aSoundReaderWave::Read(std::uint32_t n, std::uint8_t* dst, std::uint32_t* got) {
    std::uint32_t count = 0;
    const int rc = file_ ? WaveRead(*file_, n, dst, data_, count) : kWaveErrCannotRead;
    if (got) *got = count;
    return rc;
}

// With 1000 data bytes under a RIFF size of 500 this gives 1036.
std::uint32_t aSoundReaderWave::Size() {
    // A RIFF size below the data chunk's would stop the stream before the
    // last parts were heard.
    if (riff_.size < dataSize_) return dataSize_ + 36u < dataSize_ ? 0xFFFFFFFFu : dataSize_ + 36u;
    return riff_.size;
}
