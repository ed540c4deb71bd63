// What several benchmarks set up alike: an install folder with one small
// wave file that every synthetic sound shares, an application ready to
// register a world from it, and one that registers its world by hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/aErrorLog.h"
#include "engine/sound/Noice.h"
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

}  // namespace bench_support
