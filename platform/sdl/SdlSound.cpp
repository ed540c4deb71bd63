#include "platform/sdl/SdlSound.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/Platform.h"

namespace plat {

namespace {

// The time the audio callback's longest period lasts.
constexpr auto kSilentPeriod = std::chrono::microseconds(std::uint64_t{kSoundPeriodFrames} * 1000000 / kSoundOutputRate);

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
        const std::string reason = SDL_GetError();
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        silent_ = true;
        SetClock(Current().clock);
        // Standard error rather than errlog.txt: a machine without sound
        // is a normal case, and the log is for the game's own lines.
        if (!toldSilent_) {
            toldSilent_ = true;
            std::fprintf(stderr, "no audio device (%s): the game runs silent\n",
                         reason.empty() ? "none found" : reason.c_str());
        }
        StartSilent();
        return true;
    }
    silent_ = false;
    SetClock(nullptr);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSound::Close() {
    StopSilent();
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

void SdlSound::StartSilent() {
    {
        std::lock_guard<std::mutex> hold(silentLock_);
        silentStop_ = false;
    }
    silentThread_ = std::thread(&SdlSound::RunSilent, this);
}

void SdlSound::StopSilent() {
    if (!silentThread_.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(silentLock_);
        silentStop_ = true;
    }
    silentWake_.notify_all();
    silentThread_.join();
}

void SdlSound::RunSilent() {
    std::unique_lock<std::mutex> hold(silentLock_);
    while (!silentWake_.wait_for(hold, kSilentPeriod, [this] { return silentStop_; })) {
        // Not under the thread's lock: a Close sets the stop flag without
        // waiting for a render.
        hold.unlock();
        Pump();
        hold.lock();
    }
}

}  // namespace plat
