// One movie of the encyclopedia page: a .ci2 file read a frame at a time as
// the page asks, each frame decoded and blitted (clipped) where the page
// says, T records applied, nothing dropped and nothing paced. Track 1 (the
// 'Z' records) plays through an aCinSound on the given device from the first
// record until Close; without a device the movie is silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/cinema/aCinSound.h"
#include "engine/image/aImage.h"

class aImageFileCinema;
class aVideoDevice;
namespace plat {
class SoundDevice;
}

class EncMovie {
public:
    // A size the file gives a sound record is refused above this.
    static constexpr std::uint32_t kMaxSoundRecord = 10000000;
    // The sound buffer: 16384 bytes in four parts, as the cut-scene player's.
    static constexpr std::int32_t kSoundChunk = -16384;

    EncMovie();
    ~EncMovie();
    EncMovie(const EncMovie&) = delete;
    EncMovie& operator=(const EncMovie&) = delete;

    // False (and closed) when the file is missing or no movie; a track 1
    // the device cannot play leaves the movie silent.
    bool Open(const std::string& path, plat::SoundDevice* sound);
    // The header's frame count.
    std::int32_t FrameCount() const { return frameCount_; }
    // Reads up to the next picture and draws it at (x, y); its number. At
    // the end of the movie, or where the file is cut or damaged, the frame
    // count, so that the caller always reaches its end.
    std::int32_t PlayNextFrame(aVideoDevice* device, std::int32_t x, std::int32_t y);
    // Stops the sound and releases the file; may be called again.
    void Close();

    bool IsOpen() const { return reader_ != nullptr; }
    bool SoundOn() const { return soundOn_; }
    aCinSound& Sound() { return sound_; }
    std::int32_t Played() const { return played_; }

private:
    // One sound record, its type byte read; false when the movie cannot go
    // on past it.
    bool SoundRecord(bool track1);
    void EndSound();
    // The movie can go no further: every later call returns the count.
    std::int32_t End();

    std::unique_ptr<aImageFileCinema> reader_;
    aImage frame_;
    aCinSound sound_;
    bool soundOn_ = false;
    bool soundStarted_ = false;
    std::uint32_t blockAlign_ = 1;
    std::int32_t frameCount_ = 0;
    std::int32_t played_ = 0;
    bool ended_ = false;
};
