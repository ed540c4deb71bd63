// The game jumps that GamJmp schedules and the next frame carries out (a new
// game, loading a saved one, the start points the travel items and the
// menus jump to), the start menu after the start timer, and the closing
// picture sequence.
#include <iterator>
#include <string>

#include "engine/core/aErrorLog.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kSystemSpace = 100;
constexpr std::int32_t kClosingMusic = 19000;
constexpr std::int32_t kStoppedByScript = 1024;

struct Slide {
    const char* from;
    const char* to;
    std::uint32_t hold;
};

// Credits, then three pages of acknowledgements, each from and back to
// black.
constexpr Slide kSlides[] = {
    {"black.bmp", "cr_000.bmp", 1500}, {"cr_000.bmp", "cr_001.bmp", 3000}, {"cr_001.bmp", "cr_002.bmp", 3000},
    {"cr_002.bmp", "cr_003.bmp", 3000}, {"cr_003.bmp", "cr_004.bmp", 3000}, {"cr_004.bmp", "cr_005.bmp", 3000},
    {"cr_005.bmp", "black.bmp", 0},     {"black.bmp", "at_000.bmp", 1500},  {"at_000.bmp", "at_001.bmp", 3000},
    {"at_001.bmp", "at_002.bmp", 3000}, {"at_002.bmp", "at_003.bmp", 3000}, {"at_003.bmp", "black.bmp", 0},
    {"black.bmp", "jp_000.bmp", 1500},  {"jp_000.bmp", "jp_001.bmp", 3000}, {"jp_001.bmp", "jp_002.bmp", 3000},
    {"jp_002.bmp", "jp_003.bmp", 3000}, {"jp_003.bmp", "jp_004.bmp", 3000}, {"jp_004.bmp", "black.bmp", 0},
    {"black.bmp", "rm_000.bmp", 1500},  {"rm_000.bmp", "rm_001.bmp", 3000}, {"rm_001.bmp", "black.bmp", 0},
};
static_assert(std::size(kSlides) == 21);

}  // namespace

void aApplication::ShowSlides() {
    SouStoAll(kStoppedByScript);
    SouPla(kClosingMusic, 2);
    SouSetVol(kClosingMusic, 90);
    SetSpaceSoft(kSystemSpace);
    const std::int32_t source = ART_SY ? 102 : 101;
    for (const Slide& slide : kSlides)
        if (DisFad(slide.from, slide.to, 5, slide.hold, 2, source) == 2) break;
    SouSto(kClosingMusic, kStoppedByScript);
}
