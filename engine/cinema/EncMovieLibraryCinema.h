// The encyclopedia page's movie library over our own movie format: each
// handle an EncMovie, drawn on the application's video device, its sound on
// the mixer's device.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/cinema/EncMovie.h"
#include "engine/cinema/EncMovieLibrary.h"

class EncMovieLibraryCinema final : public EncMovieLibrary {
public:
    EncMovieLibraryCinema();
    ~EncMovieLibraryCinema() override;

    Handle Open(const char* directory, const char* name) override;
    std::int32_t GetNumberOfFrames(Handle movie) override;
    void SetSynchroOff(Handle movie) override;
    std::int32_t PlayNextFrame(Handle movie, std::int32_t x, std::int32_t y) override;
    void Close(Handle movie) override;

    std::size_t OpenCount() const { return movies_.size(); }
    // The movie of a handle, or null.
    EncMovie* Find(Handle movie);

private:
    std::map<Handle, std::unique_ptr<EncMovie>> movies_;
    Handle next_ = 1;
};
