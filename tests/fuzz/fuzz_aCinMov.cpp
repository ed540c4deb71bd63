// Arbitrary bytes as a movie played by the movie player on a virtual clock:
// the record loop, sound records of any size read into the sound queue or
// skipped, frames decoded and paced. The first byte picks the sound track
// (bits 0-1, 0 for none) and the display profile (bit 2).
#include <cstddef>
#include <cstdint>

#include "engine/cinema/aCinMov.h"
#include "engine/cinema/aCinMovScene.h"
#include "engine/video/aVideoDevice.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/VirtualClock.h"
#include "tests/fuzz/FuzzFile.h"
#include "tools/lib/DisplayProfile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"

namespace {

class QuietScene final : public aCinMovScene {
public:
    explicit QuietScene(plat::SoundDevice* device) : device_(device) {}
    plat::SoundDevice* MovieSoundDevice() override { return device_; }
    bool SoundVolume(float& percent) override {
        percent = 50.0f;
        return true;
    }
    aSoundHandler* GetSouHan() override { return nullptr; }
    void DrawCloseUp(std::int32_t) override {}

private:
    plat::SoundDevice* device_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("movie", ".ci2");
    static plat::VirtualClock clock;
    static plat::HeadlessSound sound{clock};
    static const bool ready = [] {
        FuzzQuietLog();
        plat::Services services;
        services.clock = &clock;
        services.sound = &sound;
        plat::Install(services);
        return sound.Open();
    }();
    if (size < 1) return 0;
    FuzzWriteFile(path, data + 1, size - 1);
    SetDisplayProfile(data[0] & 4 ? 32 : 16);
    const std::int32_t track = data[0] & 3;
    QuietScene scene(track && ready ? &sound : nullptr);
    aVideoDevice device;
    aCinMov movie(&scene);
    if (movie.Init(nullptr, path.c_str(), &device, 0, track ? track : 1)) movie.Play(0, 16);
    movie.Close();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    return {
        {"silent-16", FuzzFramed({0}, SeedMovie(4, 0))},
        {"track1-16", FuzzFramed({1}, SeedMovie(4, 2))},
        {"track2-32", FuzzFramed({4 | 2}, SeedMovie(4, 2))},
    };
}
