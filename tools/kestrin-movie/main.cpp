// Makes and plays cut-scene movies:
//   kestrin-movie make FILE.ci2 [--size WxH] [--frames N] [--rate R] [--tracks T]
//   kestrin-movie play FILE.ci2 [--channel N] [--bits 16|32] [--volume P] [--fullscreen]
//                     [--screenshot FILE.bmp]
// make writes a generated movie (scrolling bars, a square crossing once, a
// tone per sound track). play shows a movie in a window with its sound, as
// the game plays it between scenes; Escape stops it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/cinema/aCinMov.h"
#include "tools/kestrin-movie/MoviePlay.h"
#include "tools/lib/SampleMovie.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kestrin-movie make FILE.ci2 [--size WxH] [--frames N] [--rate R] [--tracks T]\n"
                 "       kestrin-movie play FILE.ci2 [--channel N] [--bits 16|32] [--volume P] [--fullscreen]\n"
                 "                         [--screenshot FILE.bmp]\n"
                 "  --rate R   frames a second x 100 (1500: 15 frames a second)\n");
    return 2;
}

bool ParseLong(const std::string& s, long low, long high, long& out) {
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && out >= low && out <= high;
}

// The largest sound record the generated movie holds: the first carries the
// lead (or the whole track when it is shorter), every later one a frame's.
std::size_t LargestSoundRecord(const SampleMovieOptions& o) {
    if (o.tracks == 0) return 0;
    return SampleMovieSoundPerFrame(o) * std::min<std::size_t>(o.frames, std::max<std::uint32_t>(o.soundLead, 1));
}

int Make(const std::string& file, int argc, char** argv) {
    SampleMovieOptions o;
    for (int i = 3; i < argc; i += 2) {
        if (i + 1 >= argc) return Usage();
        const std::string opt = argv[i], value = argv[i + 1];
        long v = 0;
        if (opt == "--size") {
            const std::size_t x = value.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(value.substr(0, x), 2, 640, w) ||
                !ParseLong(value.substr(x + 1), 2, 480, h) || w % 2 || h % 2)
                return Usage();
            o.width = static_cast<std::uint32_t>(w);
            o.height = static_cast<std::uint32_t>(h);
        } else if (opt == "--frames" && ParseLong(value, 1, 100000, v)) {
            o.frames = static_cast<std::uint32_t>(v);
        } else if (opt == "--rate" && ParseLong(value, 1, 100000, v)) {
            o.rate100 = static_cast<std::uint32_t>(v);
        } else if (opt == "--tracks" && ParseLong(value, 0, 3, v)) {
            o.tracks = static_cast<std::uint32_t>(v);
        } else {
            return Usage();
        }
    }
    // The player refuses a sound record above its limit: at a low rate a
    // frame's sound outgrows it, and such a movie is not written.
    if (const std::size_t largest = LargestSoundRecord(o); largest > aCinMov::kMaxSoundRecord) {
        std::fprintf(stderr,
                     "kestrin-movie: at rate %u a sound record would hold %zu bytes, more than the player takes "
                     "(%u); give a higher rate, fewer frames or --tracks 0\n",
                     o.rate100, largest, aCinMov::kMaxSoundRecord);
        return Usage();
    }
    const std::vector<std::uint8_t> bytes = SampleMovieBytes(o);
    std::FILE* f = bytes.empty() ? nullptr : std::fopen(file.c_str(), "wb");
    const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) return 1;
    if (!ok) {
        std::fprintf(stderr, "kestrin-movie: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

int Play(const std::string& file, int argc, char** argv) {
    MoviePlayOptions o;
    o.file = file;
    for (int i = 3; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--fullscreen") {
            o.fullscreen = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        long v = 0;
        if (opt == "--channel" && ParseLong(value, 1, 3, v))
            o.channel = static_cast<std::int32_t>(v);
        else if (opt == "--bits" && ParseLong(value, 16, 32, v) && (v == 16 || v == 32))
            o.bits = static_cast<std::int32_t>(v);
        else if (opt == "--volume" && ParseLong(value, 0, 100, v))
            o.volume = static_cast<float>(v);
        else if (opt == "--screenshot" && !value.empty())
            o.screenshot = value;
        else
            return Usage();
    }
    return PlayMovie(o);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    if (command == "make") return Make(argv[2], argc, argv);
    if (command == "play") return Play(argv[2], argc, argv);
    return Usage();
}
