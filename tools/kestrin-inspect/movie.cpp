// movie FILE.ci2 DIR: every frame of a cinema file as DIR/frameNNNN.bmp (24
// bits, upright), decoded as the movie player decodes it: T records update
// the codebook, sound records are skipped, frames are read with option 1.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/ByteReader.h"
#include "engine/aCinemaCompression.h"
#include "engine/aImage.h"
#include "engine/aImageFileCinema.h"
#include "engine/aImageFileReaders.h"
#include "tools/kestrin-inspect/Inspect.h"
#include "tools/lib/DisplayProfile.h"

int MovieCommand(const InspectArgs& args) {
    if (args.size() != 2) return InspectUsage("movie");
    SetDisplayProfile(32);
    RegisterImageFileReaders();
    aImageFileCinema reader;
    if (!reader.Init(args[0].c_str(), 'e', 0, 0, 0)) return kInspectFailed;
    aCinemaCompression& codec = *reader.Codec();
    const std::uint32_t frames = LoadLE32(reader.Header() + 8);
    aImage frame;
    for (std::uint32_t shown = 0; shown < frames;) {
        std::uint8_t type = 0;
        if (!codec.Read(&type, 1)) return kInspectFailed;
        switch (type) {
            case 'S':
            case 'U': {
                if (!reader.ReadImage(&frame, 32, 1)) return kInspectFailed;
                char name[32];
                std::snprintf(name, sizeof name, "/frame%04u.bmp", shown);
                if (!WriteInspectPicture(frame, args[1] + name)) return kInspectFailed;
                ++shown;
                break;
            }
            case 'T':
                if (!codec.TControl()) return kInspectFailed;
                break;
            case 'Z':
            case 'A':
            case 'B': {
                std::uint8_t n[4];
                if (!codec.Read(n, 4)) return kInspectFailed;
                const std::uint32_t size = LoadLE32(n);
                if (size > 10000000) return kInspectFailed;
                if (size > 0 && codec.Skip(static_cast<std::int32_t>(size)) == 0) return kInspectFailed;
                break;
            }
            default:
                std::fprintf(stderr, "kestrin-inspect: unknown record type %u after frame %u\n", type, shown);
                return kInspectFailed;
        }
    }
    return kInspectOk;
}
