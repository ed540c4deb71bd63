#include "tests/support/ScenarioTimes.h"

#include <memory>
#include <vector>

#include "engine/cinema/aImageFileCinema.h"
#include "engine/core/ByteReader.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "engine/sound/aDialog.h"
#include "engine/sound/aWaveFile.h"
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"

namespace {

std::optional<std::uint32_t> LyricsLengthMs(const CNoice& sound) {
    const std::string path = DialogFilePath(sound.name, static_cast<std::int32_t>(sound.space), "dia");
    if (path.empty() || !plat::Files().Exists(path)) return std::nullopt;
    aDialog dialog;
    if (!dialog.ReadLyrics(path.c_str())) return std::nullopt;
    // The last line's time ends the dialogue; with fewer than two lines it
    // ends at once.
    if (dialog.LineCount() < 2) return 0u;
    return dialog.Line(dialog.LineCount() - 1)->time;
}

std::optional<std::uint32_t> WaveLengthMs(const std::string& path) {
    if (!plat::Files().Exists(path)) return std::nullopt;
    std::unique_ptr<aWaveFile> file;
    std::unique_ptr<aWaveFormatEx> format;
    RiffChunk riff, data;
    if (WaveOpen(path.c_str(), file, format, riff) != kWaveOk) return std::nullopt;
    const bool found = WaveStartDataRead(*file, data, riff) == kWaveOk;
    WaveClose(file);
    if (!found || !format || format->wf.avgBytesPerSec == 0) return std::nullopt;
    // Rounded up: the sound has not ended before its last sample played.
    const std::uint64_t rate = format->wf.avgBytesPerSec;
    return static_cast<std::uint32_t>((std::uint64_t{data.size} * 1000 + rate - 1) / rate);
}

// Frame count and rate from the header, as the cut-scene player reads them;
// read plainly, not through the one read-ahead stream, which a movie or a
// node of the game run alongside may hold.
std::optional<std::uint32_t> MovieLengthMs(const std::string& path) {
    if (!plat::Files().Exists(path)) return std::nullopt;
    aImageFileCinema reader;
    if (!reader.Init(path.c_str(), 'e', 0, 0, 0) || !reader.Codec()) {
        reader.DeInit();
        return std::nullopt;
    }
    const std::uint32_t frames = LoadLE32(reader.Header() + 8);
    const std::uint32_t rate100 = LoadLE32(reader.Header() + 12);
    reader.DeInit();
    if (rate100 == 0) return std::nullopt;
    return static_cast<std::uint32_t>((std::uint64_t{frames} * 100000 + rate100 - 1) / rate100);
}

}  // namespace

std::optional<std::uint32_t> SoundLengthMs(aApplication& app, std::int32_t soundId) {
    (void)app;  // the mixer's table and the paths are the registered application's
    const CNoice* sound = NoiceIdFind(static_cast<std::uint32_t>(soundId));
    if (!sound) return std::nullopt;
    if (sound->kind == CNoice::kDialogue) return LyricsLengthMs(*sound);
    return WaveLengthMs(sound->BuildPath());
}

std::optional<std::uint32_t> CinemaLengthMs(aApplication& app, const std::string& cinemaName) {
    aZoneHandler* zones = app.GetZoneHandler();
    if (!zones) return std::nullopt;
    std::vector<std::string> dirs{app.GetActSpaDirNam()};
    for (const auto& zone : zones->Zones())
        if (zone->id != zones->ActZone()) dirs.push_back(zone->dirName);
    const std::string file = cinemaName + ".ci2";
    for (const std::string& dir : dirs) {
        const std::string tail = "DATA\\" + dir + "\\PLA\\" + app.GetLanDirNam() + "\\" + file;
        for (const std::string& root : {app.GetCDPath(), app.GetInstallPath()})
            if (plat::Files().Exists(root + tail)) return MovieLengthMs(root + tail);
    }
    return std::nullopt;
}
