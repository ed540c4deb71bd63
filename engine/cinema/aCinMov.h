// The cut-scene player: a .ci2 movie read through the read-ahead thread,
// its frames decoded and shown paced by the tick count (late 'S' frames
// dropped to keep time with the sound), one of its sound tracks streamed
// through aCinSound, its subtitles shown and the scene's ambient fades moved
// on frame by frame. Escape or a close request ends it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/cinema/aCinSound.h"

class aCinMovScene;
class aImageFileCinema;
class aVideoDevice;

class aCinMov {
public:
    static constexpr std::int32_t kSubtitleDialogue = 500001;
    // The sound buffer: 16384 bytes in four parts.
    static constexpr std::int32_t kSoundChunk = -16384;
    // A frame is shown up to this many milliseconds early.
    static constexpr std::uint32_t kLead = 50;
    // Sound records are read and skipped in pieces of this size, so that no
    // request lies beyond the read-ahead window.
    static constexpr std::int32_t kSoundPiece = 0x10000;
    static constexpr std::uint32_t kMaxSoundRecord = 10000000;

    explicit aCinMov(aCinMovScene* scene = nullptr);
    ~aCinMov();
    aCinMov(const aCinMov&) = delete;
    aCinMov& operator=(const aCinMov&) = delete;

    // Opens root\name (the name alone without a root), prepares the sound
    // of track `channel` (1 to 3) and the subtitles; `unused` is not read.
    bool Init(const char* root, const char* name, aVideoDevice* device, std::int32_t unused, std::int32_t channel);
    // Plays to the end, an error, Escape or a close request, the picture at
    // (x, y).
    void Play(std::int32_t x, std::int32_t y);
    // Queues one sound record of the chosen track (dropped when the sound
    // is off).
    bool ReadSound();
    // Skips one sound record of another track.
    bool SkipSound();
    // Closes the movie; may be called again.
    void Close();

    aCinSound& Sound() { return sound_; }
    bool SoundOn() const { return soundOn_ != 0; }
    bool SubtitlesOn() const { return subtitlesOn_ != 0; }
    std::int32_t SoundChannel() const { return soundChannel_; }
    float FramePeriod() const { return framePeriod_; }
    // Replaces the rate read by Init, in milliseconds a frame.
    void SetFramePeriod(float period) { framePeriod_ = period; }
    const std::string& Path() const { return path_; }
    bool IsOpen() const { return reader_ != nullptr; }

private:
    // "CIN PLAYED: " with the path, then the message.
    void PlayError(std::int32_t code, const char* message, std::int32_t value);
    void PrepareSound(std::int32_t channel);
    void PrepareSubtitles(const char* name);
    // Escape (waited for until released) or a close request.
    bool StopAsked();
    // The clean-up every way out of Play runs.
    void EndPlay();

    aCinMovScene* scene_;
    std::unique_ptr<aImageFileCinema> reader_;
    aVideoDevice* device_ = nullptr;
    aCinSound sound_;
    std::uint8_t soundOn_ = 1;
    std::uint8_t paced_ = 1;
    float framePeriod_ = 0.0f;
    std::uint8_t subtitlesOn_ = 0;
    std::int32_t soundChannel_ = 1;
    std::string path_;
    std::uint32_t frameCount_ = 0;
};
