/*
 * Gives out number handles for movies it owns in a map, and passes each call on to the movie
 * behind the handle. A handle not in the map is harmless: the queries return 0 and Close does
 * nothing.
 */
#include "engine/cinema/EncMovieLibraryCinema.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/sound/Noice.h"
#include "engine/video/aVideoDevice.h"

EncMovieLibraryCinema::EncMovieLibraryCinema() = default;

EncMovieLibraryCinema::~EncMovieLibraryCinema() = default;

EncMovie* EncMovieLibraryCinema::Find(Handle movie) {
    auto it = movies_.find(movie);
    return it == movies_.end() ? nullptr : it->second.get();
}

EncMovieLibrary::Handle EncMovieLibraryCinema::Open(const char* directory, const char* name) {
    std::string path = directory ? directory : "";
    // "movies" and "a.ci2" join as "movies\a.ci2"; an empty directory leaves the name alone.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    path += name ? name : "";
    std::unique_ptr<EncMovie> movie(new (std::nothrow) EncMovie());
    // A movie that fails to open is destroyed here, and no handle is used up.
    if (!movie || !movie->Open(path, NoiceDevice())) return 0;
    // Handles are never given twice while open; 0 stays "none".
    while (next_ == 0 || movies_.count(next_)) ++next_;
    const Handle handle = next_++;
    movies_[handle] = std::move(movie);
    return handle;
}

std::int32_t EncMovieLibraryCinema::GetNumberOfFrames(Handle movie) {
    EncMovie* m = Find(movie);
    return m ? m->FrameCount() : 0;
}

void EncMovieLibraryCinema::SetSynchroOff(Handle movie) {
    // Frames are never paced here: one is drawn for each call.
    (void)movie;
}

std::int32_t EncMovieLibraryCinema::PlayNextFrame(Handle movie, std::int32_t x, std::int32_t y) {
    EncMovie* m = Find(movie);
    return m ? m->PlayNextFrame(GetAppVideoDevice(), x, y) : 0;
}

// Erasing destroys the EncMovie, whose destructor stops the sound and releases the file.
void EncMovieLibraryCinema::Close(Handle movie) { movies_.erase(movie); }
