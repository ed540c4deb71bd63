// Plays one movie in a window of the SDL2 backend, as the game's cinema
// service does: the shell's display start-up, the raw video device, the
// movie player with its sound on the platform's device.
#pragma once

#include <cstdint>
#include <string>

struct MoviePlayOptions {
    std::string file;
    std::int32_t channel = 1;
    std::int32_t bits = 32;
    float volume = 100.0f;
    bool fullscreen = false;
    std::string screenshot;  // the last frame shown, as a BMP
};

// 0 when the movie played (to its end or to Escape), 1 when it could not.
// On the standard output: the frames shown and the sound played.
int PlayMovie(const MoviePlayOptions& options);
