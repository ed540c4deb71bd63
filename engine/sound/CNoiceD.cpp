/*
 * Plays a sound from a buffer that is filled by the first Play, or ahead of it by Preload. Stop
 * frees the buffer unless the sound is marked as preloaded, so a later Play loads it again.
 * Volume, pan and status calls act only while a buffer exists.
 */
#include "engine/sound/CNoice.h"

#include "engine/sound/Noice.h"
#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"

CNoiceD::~CNoiceD() { buffer_.Release(); }

void CNoiceD::SetBufferVolume(std::int32_t v) {
    if (plat::SoundBuffer* b = buffer_.Buffer()) b->SetVolume(v);
}

void CNoiceD::SetBufferPan(std::int32_t p) {
    if (plat::SoundBuffer* b = buffer_.Buffer()) b->SetPan(p);
}

bool CNoiceD::IsPlaying() {
    plat::SoundBuffer* b = buffer_.Buffer();
    return b && (b->Status() & plat::kSoundStatusPlaying) != 0;
}

void CNoiceD::Close() {
    buffer_.StopBuffer();
    buffer_.Release();
}

void CNoiceD::Play(std::uint32_t l) {
    loop = l;
    if (!buffer_.Buffer()) {
        const std::string path = BuildPath();
        if (!plat::Files().Exists(path)) {
            ErrorLog.ErrorString(0, "CNoiceD::Play -> File does not exist -> ", path.c_str());
            return;
        }
        buffer_.Load(NoiceDevice(), path.c_str());
    } else {
        buffer_.RestoreIfLost();
    }
    buffer_.Play(l != 0);
    // A volume set while there was no buffer never reached one, so the levels are applied after
    // loading.
    ApplyVolumeAndPan();
    started = 1;
    if (l == 0) watch = 1;
}

void CNoiceD::Stop() {
    buffer_.StopBuffer();
    if (!preloaded_) buffer_.Release();
    watch = 0;
}

void CNoiceD::Preload() {
    // Set before the file check: a missing file still leaves the mark, and Stop then keeps
    // whatever buffer a later Play loads.
    preloaded_ = 1;
    const std::string path = BuildPath();
    if (!plat::Files().Exists(path)) {
        ErrorLog.ErrorString(0, "CNoiceD::Preload -> File does not exist -> ", path.c_str());
        return;
    }
    buffer_.Load(NoiceDevice(), path.c_str());
}

void CNoiceD::Unload() {
    if (preloaded_) buffer_.Release();
    preloaded_ = 0;
}
