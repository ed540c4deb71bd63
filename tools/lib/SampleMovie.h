// A generated movie for watching the player and for sample data: colour
// bars that scroll, a white square crossing the picture once, and on every
// sound track a tone of its own (track 1 440 Hz, track 2 554 Hz, track 3
// 659 Hz) in 22050 Hz 16-bit stereo, the sound kept a little ahead of the
// pictures as the player wants it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SampleMovieOptions {
    std::uint32_t width = 640;   // even
    std::uint32_t height = 448;  // even
    std::uint32_t frames = 45;
    std::uint32_t rate100 = 1500;  // frames per second x 100
    std::uint32_t tracks = 1;      // 0 to 3
    // Frames of sound in the first record of each track.
    std::uint32_t soundLead = 8;
};

// The picture of frame k, rows in the decoder's order (bottom row first).
std::vector<std::uint32_t> SampleMoviePicture(const SampleMovieOptions& options, std::uint32_t k);

// The PCM of a track (1 to 3) from byte `from`, `bytes` long.
std::vector<std::uint8_t> SampleMovieSound(std::uint32_t track, std::size_t from, std::size_t bytes);

// The bytes of sound that go with one frame at the options' rate.
std::size_t SampleMovieSoundPerFrame(const SampleMovieOptions& options);

// The .ci2 file; empty when the options cannot be coded.
std::vector<std::uint8_t> SampleMovieBytes(const SampleMovieOptions& options);
