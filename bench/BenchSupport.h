// What several benchmarks set up alike: an install folder with one small
// wave file that every synthetic sound shares, an application ready to
// register a world from it, one that registers its world by hand, and a
// headless screen over a folder of files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/aErrorLog.h"
#include "engine/shell/Shell.h"
#include "engine/sound/Noice.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessFonts.h"
#include "platform/headless/VirtualClock.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aApplication.h"
#include "world/app/aPreFer.h"
#include "world/app/aZoneHandler.h"

namespace bench_support {

// A folder named folder in the temporary directory holding
// DATA\a\SOUND\s.wav, a tenth of a second of silence; its path with a
// trailing '/'.
inline std::string MakeSoundInstall(const char* folder) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(root / "DATA" / "a" / "SOUND");
    const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, std::vector<std::uint8_t>(2205 * 4, 0));
    std::ofstream(root / "DATA" / "a" / "SOUND" / "s.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    return root.string() + "/";
}

// An application with the system space and ten acts' spaces, reading from
// disc, that registers definitions on InitContent; the error log is silenced
// while it lives.
struct RegistrationWorld {
    RegistrationWorld(const std::string& disc, const aWorldDefinitions& definitions) {
        ErrorLog.SetCapture([](std::string_view) {});
        aApplicationTestAccess::InitWorldLists(app);
        aApplicationTestAccess::ZoneHandler(app) = std::make_unique<aZoneHandler>();
        aApplicationTestAccess::Preferences(app) = std::make_unique<aPreFer>();
        app.AddSpace(100, "System", "SY", 'e', 2);
        for (int n = 1; n <= 10; ++n) app.AddSpace(n, "A", "a", 102, 1);
        app.SetSpaceSoft(100);
        app.SetCDPath(disc.c_str());
        app.SetInstallPath(disc.c_str());
        app.SetWorldDefinitions(definitions);
    }
    ~RegistrationWorld() {
        NoiceRemoveAll();
        ErrorLog.SetCapture(nullptr);
    }
    aApplication app;
};

// What registering a world by hand needs: the world lists, a zone handler,
// install and disc paths where nothing lies, and episode 1.
inline void PrepareByHand(aApplication& app) {
    aApplicationTestAccess::InitWorldLists(app);
    app.SetInstallPath("C:\\");
    app.SetCDPath("C:\\");
    aApplicationTestAccess::ZoneHandler(app) = std::make_unique<aZoneHandler>();
    app.AddEpizode(1, "One", 0);
}

// Writes bytes to path, making the folders above it.
inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A headless 640 x 480 screen of 32 bits on a virtual clock, with the
// headless fonts and the files of a folder of this process's own in the
// temporary directory, installed as the platform's services while it
// lives; the folder goes with it.
struct HeadlessScreen {
    explicit HeadlessScreen(const std::string& prefix)
        : root(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))),
          files((std::filesystem::create_directories(root), root.string())) {
        display.SetRefreshRate(0);
        plat::Services s;
        s.clock = &clock;
        s.display = &display;
        s.fonts = &fonts;
        s.files = &files;
        previous = plat::Install(s);
        ResetShell();
        ok = InitDirectDraw() && InitDisplayMode(640, 480, 32);
    }
    ~HeadlessScreen() {
        ResetShell();
        plat::Install(previous);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path root;
    plat::HostFileSystem files;
    plat::VirtualClock clock;
    plat::HeadlessDisplay display;
    plat::HeadlessFontService fonts;
    plat::Services previous;
    bool ok = false;
};

}  // namespace bench_support
