#include "app/GameMain.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "content/GameWorldDefinitions.h"
#include "engine/cinema/aImageFileReaders.h"
#include "engine/core/aErrorLog.h"
#include "engine/sound/Noice.h"
#include "engine/shell/NoiceShellSound.h"
#include "platform/Backend.h"
#include "platform/EndSignals.h"
#include "platform/FrameBmp.h"
#include "scripts/GameHandlerTable.h"
#include "world/app/aApplication.h"
#include "world/tools/ReplayPlatform.h"
#include "world/tools/StateDump.h"

namespace {

template <typename T>
bool ParseCount(const std::string& text, T& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && out > 0;
}

// The registry stand-in lives with the user's settings.
std::unique_ptr<plat::Registry> MakeRegistry() {
    std::filesystem::path dir;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        dir = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        dir = std::filesystem::path(home) / ".config";
    if (dir.empty()) return std::make_unique<plat::MemoryRegistry>();
    return std::make_unique<plat::FileRegistry>((dir / "kestrin" / "registry").string());
}

// A failed start-up names its reason on the terminal as well: the player
// who started the program from there should not have to look for
// errlog.txt. A line the file could not take is on standard error already.
void ReportFailedStart() {
    const std::string line = ErrorLog.LastLine();
    if (line.empty())
        std::fprintf(stderr, "start-up failed\n");
    else if (ErrorLog.LastLineInFile())
        std::fprintf(stderr, "start-up failed: %s", line.c_str());
    else
        std::fprintf(stderr, "start-up failed (errlog.txt cannot be written)\n");
}

}  // namespace

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--dir") {
            if (!value(o.dir)) return std::nullopt;
            if (o.dir.empty()) {
                error = "--dir needs a directory";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
            if (o.replay.empty()) {
                error = "--replay needs a file name";
                return std::nullopt;
            }
        } else if (a == "--dump-state") {
            if (!value(o.dumpState)) return std::nullopt;
            if (o.dumpState.empty()) {
                error = "--dump-state needs a file name";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseCount(v, o.frames)) {
                error = "--frames needs a whole number from 1, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--run-ms") {
            if (!value(v)) return std::nullopt;
            if (!ParseCount(v, o.runMs)) {
                error = "--run-ms needs a whole number from 1, not '" + v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::string ProgramUsage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless             the deterministic backend: virtual clock, in-memory screen,\n"
           "                         silent audio that still advances\n"
           "  --fullscreen           full screen instead of a resizable letterboxed window\n"
           "  --dir DIR              the install directory (otherwise the working directory)\n"
           "  --frames N             end after N turns of the frame step\n"
           "  --run-ms N             end after N milliseconds of the program's clock\n"
           "                         (virtual under --headless)\n"
           "  --screenshot FILE.bmp  on exit, write the last presented frame as a 24-bit BMP\n"
           "                         (black when nothing was presented)\n"
           "  --replay FILE          play the input events of FILE on the program's clock\n"
           "  --dump-state FILE      on exit, write the state of the game world to FILE as JSON\n"
           "  --help                 list the options\n";
}

int RunProgram(const ShellProfile& profile, const ProgramOptions& options, const plat::Services* platform) {
    // The screenshot's name is the caller's, taken before the install
    // directory becomes the working directory.
    std::string screenshot;
    if (!options.screenshot.empty()) screenshot = std::filesystem::absolute(options.screenshot).string();
    std::string dump;
    if (!options.dumpState.empty()) dump = std::filesystem::absolute(options.dumpState).string();
    // The whole replay is read before anything starts: a fault in it ends
    // the program before the window opens.
    std::optional<ReplayScript> replay;
    if (!options.replay.empty()) {
        std::string error;
        replay = LoadReplay(options.replay, error);
        if (!replay) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) {
        std::fprintf(stderr, "cannot use '%s' as the install directory: %s\n", options.dir.c_str(),
                     std::strerror(errno));
        return 1;
    }

    std::unique_ptr<plat::Backend> backend;
    plat::Services services;
    if (platform) {
        services = *platform;
    } else {
        backend = options.headless ? plat::MakeHeadlessBackend() : plat::MakeSdlBackend();
        if (!backend) {
            std::fprintf(stderr, "this build has no SDL2 backend; run it with --headless\n");
            return 1;
        }
        services = backend->Get();
    }
    plat::HostFileSystem files(".");
    std::unique_ptr<plat::Registry> registry = services.registry ? nullptr : MakeRegistry();
    plat::CrtRandom random;
    if (!services.files) services.files = &files;
    if (!services.registry) services.registry = registry.get();
    if (!services.random) services.random = &random;
    // A replay stands between the game and the backend's clock and window,
    // so that whatever the game polls sees the replayed input at its time.
    std::unique_ptr<ReplayPlayer> player;
    std::unique_ptr<ReplayClock> replayClock;
    std::unique_ptr<ReplayWindow> replayWindow;
    if (replay) {
        player = std::make_unique<ReplayPlayer>(std::move(*replay), *services.window, services.clock->Now());
        replayClock = std::make_unique<ReplayClock>(*services.clock, *player);
        replayWindow = std::make_unique<ReplayWindow>(*services.window, *player);
        services.clock = replayClock.get();
        services.window = replayWindow.get();
    }
    // Outermost, so that a signal reaches the game in every state.
    plat::EndSignals signals;
    plat::EndSignalWindow signalWindow(*services.window);
    services.window = &signalWindow;
    const plat::Services previous = plat::Install(services);

    // The mixer starts with the window; without a sound device the game
    // runs silent.
    NoiceShellSound mixer;
    ShellOptions shell;
    shell.profile = profile;
    shell.sound = &mixer;
    // The pictures of start-up (cursors, the bag) are read through the
    // engine's own image readers.
    RegisterImageFileReaders();
    shell.makeApplication = [] {
        auto app = std::make_unique<aApplication>();
        app->SetWorldDefinitions(GameWorldDefinitions());
        app->SetHandlers(GameHandlerTable());
        return std::unique_ptr<aShellClient>(std::move(app));
    };
    shell.fullscreen = options.fullscreen;
    shell.maxIdleTurns = options.frames;
    shell.runMs = options.runMs;
    // The dump is written once, as the window goes (the application's last
    // state), or after the run when the window never came or never went.
    bool dumped = false;
    auto writeDump = [&] {
        if (dump.empty() || dumped) return;
        dumped = true;
        WriteStateDump(dump, dynamic_cast<aApplication*>(Shell.application.get()));
    };
    shell.beforeDestroy = writeDump;
    int status = WinMain(shell);
    if (status != 0) ReportFailedStart();
    if (Shell.applicationFailed)
        std::fprintf(stderr,
                     "The game's data was not found or could not be read here. Start the game in its install "
                     "folder or with --dir DIR, or start the placeholder game with ./run.\n");
    writeDump();

    if (!screenshot.empty() && !plat::WriteFrameBmp(plat::GameDisplay().LastFrame(), screenshot)) {
        std::fprintf(stderr, "cannot write the screenshot '%s'\n", screenshot.c_str());
        if (status == 0) status = 1;
    }
    ResetShell();
    // The sounds the world definitions registered live until the program
    // ends; a second run in the same process starts from an empty mixer.
    NoiceRemoveAll();
    plat::Install(previous);
    return status;
}

int GameMain(const ShellProfile& profile, int argc, char** argv) {
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "Kestrin";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const std::optional<ProgramOptions> options = ParseProgramOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), ProgramUsage(program).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(ProgramUsage(program).c_str(), stdout);
        return 0;
    }
    return RunProgram(profile, *options, nullptr);
}
