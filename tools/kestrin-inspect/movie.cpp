// movie FILE.ci2 DIR: every frame of a cinema file as DIR/frameNNNN.bmp (24
// bits, upright), decoded as the movie player decodes it: T records update
// the codebook, frames are read with option 1. The player's default track,
// the 'Z' records, goes to DIR/track1.wav in the format of the first channel
// record; the other tracks are skipped.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/cinema/aCinemaCompression.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileCinema.h"
#include "engine/cinema/aImageFileReaders.h"
#include "tools/kestrin-inspect/Inspect.h"
#include "tools/lib/DisplayProfile.h"
#include "tools/lib/WavWriter.h"

int MovieCommand(const InspectArgs& args) {
    if (args.size() != 2) return InspectUsage("movie");
    SetDisplayProfile(32);
    RegisterImageFileReaders();
    aImageFileCinema reader;
    if (!reader.Init(args[0].c_str(), 'e', 0, 0, 0)) return kInspectFailed;
    aCinemaCompression& codec = *reader.Codec();
    const std::uint32_t frames = LoadLE32(reader.Header() + 8);
    aImage frame;
    std::vector<std::uint8_t> track1;
    // A record that cannot be read ends the movie there: the frames and the
    // sound read before it are still written, and the tool then fails.
    bool whole = true;
    auto cut = [&] { whole = false; };
    for (std::uint32_t shown = 0; whole && shown < frames;) {
        std::uint8_t type = 0;
        if (!codec.Read(&type, 1)) {
            cut();
            break;
        }
        switch (type) {
            case 'S':
            case 'U': {
                if (!reader.ReadImage(&frame, 32, 1)) {
                    cut();
                    break;
                }
                char name[32];
                std::snprintf(name, sizeof name, "/frame%04u.bmp", shown);
                if (!WriteInspectPicture(frame, args[1] + name)) return kInspectFailed;
                ++shown;
                break;
            }
            case 'T':
                if (!codec.TControl()) cut();
                break;
            case 'Z':
            case 'A':
            case 'B': {
                std::uint8_t n[4];
                if (!codec.Read(n, 4)) {
                    cut();
                    break;
                }
                const std::uint32_t size = LoadLE32(n);
                if (size > 10000000) {
                    cut();
                    break;
                }
                if (size == 0) break;
                if (type == 'Z') {
                    const std::size_t at = track1.size();
                    track1.resize(at + size);
                    if (!codec.Read(track1.data() + at, static_cast<std::int32_t>(size))) {
                        track1.resize(at);
                        cut();
                    }
                } else if (codec.Skip(static_cast<std::int32_t>(size)) == 0) {
                    cut();
                }
                break;
            }
            default:
                std::fprintf(stderr, "kestrin-inspect: unknown record type %u after frame %u\n", type, shown);
                cut();
                break;
        }
    }
    const int done = whole ? kInspectOk : kInspectFailed;
    if (reader.Channels() < 1) return done;
    const std::uint8_t* record = reader.Channel(0);
    const std::uint16_t channels = static_cast<std::uint16_t>(record[0] + 1);
    const std::uint16_t bits = record[1];
    const std::uint32_t rate = LoadLE32(record + 2);
    // The same formats the player accepts; anything else it plays silent.
    if (channels > 2 || (bits != 8 && bits != 16) || rate < 1 || rate > 96000) {
        std::fprintf(stderr, "kestrin-inspect: track 1 has no playable format, no track1.wav written\n");
        return done;
    }
    std::vector<std::uint8_t> wav =
        CanonicalWaveHeader(channels, rate, bits, static_cast<std::uint32_t>(track1.size()));
    wav.insert(wav.end(), track1.begin(), track1.end());
    return WriteHostFile(args[1] + "/track1.wav", wav.data(), wav.size()) ? done : kInspectFailed;
}
