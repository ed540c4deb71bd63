// What the encyclopedia page asks of its movie library: five calls on a
// handle, one frame drawn per call, no pacing of its own (the page calls once
// a drawn frame). Tests give the page a counting fake.
#pragma once

#include <cstdint>

class EncMovieLibrary {
public:
    // 0 is no movie.
    using Handle = std::uint32_t;

    virtual ~EncMovieLibrary() = default;

    // Opens directory + name; 0 when the movie cannot be opened.
    virtual Handle Open(const char* directory, const char* name) = 0;
    // What PlayNextFrame returns for the last frame.
    virtual std::int32_t GetNumberOfFrames(Handle movie) = 0;
    virtual void SetSynchroOff(Handle movie) = 0;
    // Draws the next frame with its top-left corner at (x, y) into the back
    // buffer and returns its number, 1 for the first. A movie that has ended
    // (or cannot go on) returns the frame count.
    virtual std::int32_t PlayNextFrame(Handle movie, std::int32_t x, std::int32_t y) = 0;
    // The handle is not used again.
    virtual void Close(Handle movie) = 0;
};
