#include "platform/Backend.h"

#include <SDL.h>

#include "platform/Clock.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlWindow.h"

namespace plat {

namespace {

// SDL itself shuts down after every service that used it is gone.
struct SdlLibrary {
    ~SdlLibrary() { SDL_Quit(); }
};

class SdlBackend final : public Backend {
public:
    Services Get() override {
        Services s;
        s.clock = &clock_;
        s.window = &window_;
        s.display = &display_;
        s.sound = &sound_;
        s.fonts = &fonts_;
        return s;
    }

private:
    SdlLibrary library_;  // first made, last gone
    RealClock clock_;
    SdlWindow window_;
    SdlDisplay display_{window_};
    SdlSound sound_;
    SdlFontService fonts_;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace plat
