/*
 * Plays a sound as a stream that each Play opens from the file and Stop closes, so nothing is kept
 * between plays. Volume, pan and status calls go to the stream's buffer and do nothing without
 * one.
 */
#include "engine/sound/CNoice.h"

#include "engine/sound/Noice.h"
#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"

CNoiceS::~CNoiceS() { stream_.Close(); }

void CNoiceS::SetBufferVolume(std::int32_t v) {
    if (plat::SoundBuffer* b = stream_.Buffer()) b->SetVolume(v);
}

void CNoiceS::SetBufferPan(std::int32_t p) {
    if (plat::SoundBuffer* b = stream_.Buffer()) b->SetPan(p);
}

bool CNoiceS::IsPlaying() {
    plat::SoundBuffer* b = stream_.Buffer();
    return b && (b->Status() & plat::kSoundStatusPlaying) != 0;
}

void CNoiceS::Close() { stream_.Close(); }

void CNoiceS::Play(std::uint32_t l) {
    loop = l;
    started = 1;
    const std::string path = BuildPath();
    if (!plat::Files().Exists(path)) {
        ErrorLog.ErrorString(0, "CNoiceS::Play -> File does not exist -> ", path.c_str());
        return;
    }
    // Open returns 0 on success, and only then is the stream started.
    if (stream_.Open(NoiceDevice(), path.c_str(), chunk_, l != 0, static_cast<int>(type)) == 0) stream_.Start();
    ApplyVolumeAndPan();
    if (l == 0) watch = 1;
}

void CNoiceS::Stop() {
    stream_.Close();
    watch = 0;
}
