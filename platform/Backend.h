// The backends a program can run on, each owning the services it brings:
// the clock, the window, the display, the sound device and the fonts. The
// program adds the files, the registry and the random generator, which are
// the same on both.
#pragma once

#include <memory>

#include "platform/Platform.h"

namespace plat {

class Backend {
public:
    virtual ~Backend() = default;
    // The backend's services; files, registry and random are null.
    virtual Services Get() = 0;
};

// The deterministic backend: a virtual clock, an in-memory screen, a silent
// mixer that still advances on that clock.
std::unique_ptr<Backend> MakeHeadlessBackend();
// SDL2 with SDL2_ttf; null when the program was built without them.
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace plat
