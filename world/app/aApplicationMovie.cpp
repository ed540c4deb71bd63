// Cinema movies played full screen through the engine's player, with the
// application as the scene around it: the sound device, the players' volume,
// the ambient sounds and the overlay close-up drawn over the pictures.
#include <memory>
#include <string>

#include "engine/cinema/aCinMov.h"
#include "engine/cinema/aCinMovScene.h"
#include "engine/core/aErrorLog.h"
#include "engine/sound/Noice.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/EscapeWait.h"
#include "world/app/aApplication.h"
#include "world/app/aPreFer.h"
#include "world/model/aPuzzle.h"

namespace {

// The slowest rate a movie file can state, 0.01 frames a second: a slower
// one asked by a script would overflow the player's frame times.
constexpr float kLongestFramePeriod = 100000.0f;

class MovieScene final : public aCinMovScene {
public:
    explicit MovieScene(aApplication& app) : app_(app) {}

    plat::SoundDevice* MovieSoundDevice() override { return NoiceDevice(); }
    bool SoundVolume(float& percent) override {
        aPreFer* preferences = app_.GetPreFer();
        if (!preferences) return false;
        percent = static_cast<float>(preferences->Get(0));
        return true;
    }
    aSoundHandler* GetSouHan() override { return app_.GetSouHan(); }
    void DrawCloseUp(std::int32_t id) override {
        aPuzzle* puzzle = app_.GetPuz(id);
        if (!puzzle) return;
        puzzle->Alloc();
        puzzle->Update(app_.GetVideoDevice());
    }

private:
    aApplication& app_;
};

}  // namespace

std::int32_t aApplication::CinPla(const char* name, float fps) {
    // So that the Escape that skipped the last movie does not skip this one.
    WaitEscapeReleased();
    SouKinSto(4, 256);
    SouKinSto(5, 256);
    CurSet(54);

    const std::string file = std::string(name ? name : "") + ".ci2";
    const std::string tail = "DATA\\" + GetActSpaDirNam() + "\\PLA\\" + GetLanDirNam();
    std::string dir = GetCDPath() + tail;
    if (!plat::Files().Exists(dir + "\\" + file)) dir = GetInstallPath() + tail;

    MovieScene scene(*this);
    auto movie = std::make_unique<aCinMov>(&scene);
    if (!movie->Init(dir.c_str(), file.c_str(), vbf.get(), 1, 0)) {
        // The player says nothing of a movie that is not there.
        ErrorLog.ErrorString(0, "aApplication::CinPla -> Can not play ->", (dir + "\\" + file).c_str());
        return 0;
    }
    // The state dump lists every movie started, a skipped one too.
    AddStartedCinema(name);
    // Only a usable rate replaces the movie's own; 0.0 (what the scripts
    // pass), a negative one or one slower than a file can state keeps it.
    if (fps > 0.0f && 1000.0f / fps <= kLongestFramePeriod) movie->SetFramePeriod(1000.0f / fps);
    movie->Play(0, 16);
    return 1;
}
