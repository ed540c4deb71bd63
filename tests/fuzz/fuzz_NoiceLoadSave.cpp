// Feeds arbitrary bytes to the mixer's section of a saved game: the global
// volume, one record per registered sound, the preloaded and the playing
// lists; then restarts what it listed, lets the headless device play a
// little and writes the section back. What is read must lie in the ranges
// the device takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/file/aAppPaths.h"
#include "engine/file/aFileIo.h"
#include "engine/sound/Noice.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/VirtualClock.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/WavWriter.h"

namespace {

plat::VirtualClock fuzzClock;

// The mixer on the headless device with four sounds: two that load (one
// held, one streamed), one whose file is missing, one of another kind.
void SetUpMixer() {
    static const bool ready = [] {
        FuzzQuietLog();
        static plat::HeadlessSound sound{fuzzClock};
        plat::Services services;
        services.clock = &fuzzClock;
        services.sound = &sound;
        plat::Install(services);
        static const std::string root = FuzzPath("noice", "/");
        std::filesystem::create_directories(root + "DATA/SY/SOUND");
        const std::vector<std::uint8_t> wave = WriteWav({}, std::vector<std::uint8_t>(8820, 0x40));
        FuzzWriteFile(root + "DATA/SY/SOUND/tone.wav", wave.data(), wave.size());
        static FuzzAppPaths paths(root);
        SetAppPaths(&paths);
        NoiceInit(nullptr);
        NoiceAdd(1, 2, "tone.wav", 2, 0, false, 0);
        NoiceAdd(2, 3, "tone.wav", 2, 0, true, -4000);
        NoiceAdd(3, 2, "missing.wav", 2, 0, false, 0);
        NoiceAdd(4, 1, "tone.wav", 1, 0, false, 0);
        NoiceMarkRegistered();
        // Added later, as a link sound is while the game runs: outside the
        // section.
        NoiceAdd(5, 2, "tone.wav", 2, 0, false, 0);
        // The sounds hold buffers of the device above: they go first.
        std::atexit([] {
            NoiceRemoveAll();
            NoiceShutdown();
            SetAppPaths(nullptr);
        });
        return true;
    }();
    (void)ready;
}

// Back to the state every input starts from.
void ResetMixer() {
    NoiceStopAll(16);
    NoiceSetGlobalVolume(1.0f);
    NoiceLoadSave::RestartSounds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("noicesave");
    static const std::string out = path + "-out";
    SetUpMixer();
    FuzzWriteFile(path, data, size);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    const bool read = NoiceLoadSave::LoadSave(&io, 1, 0, false);
    io.Close();
    const float global = NoiceGlobalVolume();
    if (!(global >= 0.0f && global <= 1.0f)) __builtin_trap();
    for (std::int32_t i = 0; i < NoiceTable().count; ++i) {
        const CNoice* s = NoiceTable().Get<CNoice>(i);
        if (s->volume < 0 || s->volume > 100 || s->kindVolume < 0 || s->kindVolume > 100 || s->pan < -100 ||
            s->pan > 100)
            __builtin_trap();
    }
    if (read) {
        aFileIo w;
        if (w.Open(out.c_str(), GENERIC_WRITE)) NoiceLoadSave::LoadSave(&w, 0, 0, true);
    }
    NoiceLoadSave::RestartSounds();
    fuzzClock.Advance(20);
    NoicePoll();
    aFileIo w;
    if (w.Open(out.c_str(), GENERIC_WRITE)) NoiceLoadSave::LoadSave(&w, 0, 0, false);
    ResetMixer();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    SetUpMixer();
    auto section = [] { return FuzzRecordBytes("noicesave", [](aFileIo* io) { NoiceLoadSave::LoadSave(io, 0, 0, false); }); };
    std::vector<FuzzSeed> seeds = {{"fresh", section()}};
    NoiceSetGlobalVolume(0.5f);
    NoiceIdSetVolume(1, 40);
    NoiceKindSetVolume(3, 70);
    NoiceIdPreload(4);
    NoiceIdPlay(1, 1);
    NoiceIdPlay(2, 0);
    seeds.push_back({"playing", section()});
    ResetMixer();
    return seeds;
}
