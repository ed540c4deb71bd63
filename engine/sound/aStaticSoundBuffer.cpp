/*
 * Loads a whole wave file into memory and copies it into one device buffer. The samples stay in
 * data_ after the copy, because RestoreIfLost runs the same CopyIn again. A failed step in Load
 * goes through Release, so later calls find no buffer and do nothing.
 */
#include "engine/sound/aStaticSoundBuffer.h"

#include <cstring>

// For 16-bit stereo the block align must be 2 * 16 / 8 = 4.
bool IsStreamablePcm(const plat::WaveFormat& f) {
    return f.formatTag == plat::kWaveFormatPcm && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
           f.samplesPerSec != 0;
}

void aStaticSoundBuffer::Load(plat::SoundDevice* device, const char* path) {
    Release();
    if (!device) return;
    if (WaveLoadFile(path, size_, data_, format_) != kWaveOk) return Release();
    if (!IsStreamablePcm(format_->wf)) return Release();
    buffer_ = device->CreateBuffer({kFlags, size_, format_->wf});
    if (!buffer_ || !CopyIn()) return Release();
    inHardware_ = (buffer_->Caps() & plat::kSoundCapsLocHardware) ? 1 : 0;
}

bool aStaticSoundBuffer::CopyIn() {
    plat::SoundLock l;
    if (!buffer_->Lock(0, size_, l)) return false;
    std::memcpy(l.p1, data_.data(), l.n1);
    // A lock may come back as two regions; the second continues where the first ended.
    if (l.n2) std::memcpy(l.p2, data_.data() + l.n1, l.n2);
    return buffer_->Unlock(l);
}

void aStaticSoundBuffer::Release() {
    if (buffer_) buffer_->Stop();
    buffer_.reset();
    format_.reset();
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<std::uint8_t>().swap(data_);
    size_ = 0;
    inHardware_ = 0;
}

void aStaticSoundBuffer::Play(bool loop) {
    if (!buffer_) return;
    buffer_->SetPosition(0);
    buffer_->Play(loop);
}

void aStaticSoundBuffer::StopBuffer() {
    if (buffer_) buffer_->Stop();
}

void aStaticSoundBuffer::RestoreIfLost() {
    if (!buffer_ || !(buffer_->Status() & plat::kSoundStatusLost)) return;
    if (buffer_->Restore()) CopyIn();
}
