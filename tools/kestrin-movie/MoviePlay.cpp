/*
 * Plays a movie from start to finish on an SDL2 backend and turns the outcome into an exit status.
 * PlayMovie installs the backend's services, opens the window and display, then hands the movie
 * player a raw video device that counts flips and a scene that supplies sound and volume. The
 * window helper works through the global Shell, which has to be filled before the display starts
 * and is reset on the way out. Teardown runs in reverse, and the earlier services return last.
 */
#include "tools/kestrin-movie/MoviePlay.h"

#include <cstdio>
#include <memory>

#include "engine/core/aErrorLog.h"
#include "engine/shell/Shell.h"
#include "engine/cinema/aCinMov.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Backend.h"
#include "platform/FrameBmp.h"
#include "platform/Platform.h"
#include "tools/kestrin-movie/MovieScene.h"

namespace {

// Counts the frames that reach the screen.
class CountingVideoDevice final : public aVideoDeviceRaw {
public:
    std::int32_t Flip() override {
        ++flips;
        return aVideoDeviceRaw::Flip();
    }
    std::uint32_t flips = 0;
};

// The window and display as the shell starts them, released in reverse.
class MovieWindow {
public:
    bool Open(const MoviePlayOptions& o) {
        plat::Window& window = plat::GameWindow();
        window.SetSystemCursor(plat::SystemCursor::None);
        if (!window.Open(plat::WindowConfig{"kestrin-movie " + o.file, o.fullscreen})) {
            std::fprintf(stderr, "kestrin-movie: cannot open a window: %s\n", window.LastError().c_str());
            return false;
        }
        // Set before the display starts, so that the destructor finds the window and closes it
        // even when the display fails.
        Shell.window = &window;
        if (InitDirectDraw() && InitDisplayMode(640, 480, o.bits)) return true;
        std::fprintf(stderr, "kestrin-movie: cannot start the display (see errlog.txt)\n");
        return false;
    }
    // Also runs after a failed Open, when Shell.window may still be null. The reset comes last
    // because it follows the use of that pointer.
    ~MovieWindow() {
        ReleaseDirectDraw();
        if (Shell.window) Shell.window->Close();
        ResetShell();
    }
};

}  // namespace

int PlayMovie(const MoviePlayOptions& o) {
    std::unique_ptr<plat::Backend> backend = plat::MakeSdlBackend();
    if (!backend) {
        std::fprintf(stderr, "kestrin-movie: this build has no SDL2 backend\n");
        return 1;
    }
    plat::Services services = backend->Get();
    const plat::Services previous = plat::Install(services);
    int status = 1;
    {
        // The inner block makes the window's destructor run while the backend's services are still
        // installed.
        MovieWindow window;
        CountingVideoDevice device;
        if (window.Open(o) && device.Init(Shell.window, 640, 480, static_cast<std::uint32_t>(o.bits))) {
            // Without a sound device the scene gets a null pointer, and the movie is still
            // started.
            plat::SoundDevice* sound = plat::Sound().Open() ? &plat::Sound() : nullptr;
            MovieScene scene(sound, o.volume);
            aCinMov movie(&scene);
            if (!movie.Init(nullptr, o.file.c_str(), &device, 0, o.channel)) {
                if (!plat::Files().Exists(o.file)) ErrorLog.Error(3, o.file.c_str());
                std::fprintf(stderr, "kestrin-movie: cannot open the movie %s (see errlog.txt)\n", o.file.c_str());
            } else {
                device.Clear(0);
                movie.Play(0, 16);
                // Read before Close below, after which an error could not be told from a normal
                // end.
                const bool playedThrough = movie.IsOpen();  // an error closes it
                std::printf("%s: %u frames shown; sound track %d %s, %u refills\n", o.file.c_str(), device.flips,
                            movie.SoundChannel(), movie.SoundOn() ? "on" : "off", movie.Sound().Wakes());
                movie.Close();
                status = playedThrough ? 0 : 1;
                if (!playedThrough)
                    std::fprintf(stderr, "kestrin-movie: the movie stopped on an error (see errlog.txt)\n");
            }
            // Also tried when the movie did not open; a failed write turns the status to 1 even
            // after a full play.
            if (!o.screenshot.empty() && !plat::WriteFrameBmp(plat::GameDisplay().LastFrame(), o.screenshot)) {
                std::fprintf(stderr, "kestrin-movie: cannot write %s\n", o.screenshot.c_str());
                status = 1;
            }
            if (sound) sound->Close();
        }
        device.DeInit();
    }
    plat::Install(previous);
    return status;
}
