#include "platform/sdl/SdlSound.h"

#include <SDL.h>

#include "platform/Platform.h"

namespace plat {

namespace {

void AudioCallback(void* user, Uint8* stream, int len) {
    static_cast<SdlSound*>(user)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                      static_cast<std::size_t>(len) / 4);
}

}  // namespace

SdlSound::~SdlSound() { Close(); }

bool SdlSound::Open() {
    Close();
    if (!SoftwareSound::Open()) return false;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_) {
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(kSoundOutputRate);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(kSoundPeriodFrames);
        want.callback = AudioCallback;
        want.userdata = this;
        // SDL converts to whatever the hardware takes, so the callback
        // always sees 22050 Hz 16-bit stereo.
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (device_ == 0) {
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        silent_ = true;
        SetClock(Current().clock);
        return true;
    }
    silent_ = false;
    SetClock(nullptr);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSound::Close() {
    if (device_ != 0) {
        // Returns once the callback has finished its last period.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    silent_ = false;
    SoftwareSound::Close();
}

}  // namespace plat
