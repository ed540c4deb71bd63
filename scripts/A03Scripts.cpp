// The scene scripts of act 3: clicks, items, dialogue chains and keywords.
// Not written yet: every handler does nothing but hand the stepping
// puzzle's board to the puzzle.
#include "scripts/A03Stepping.h"
#include "world/app/aApplication.h"

namespace {
constexpr std::int32_t kSteppingBoard = 36003;
}

void aApplication::A03ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    if (object == kSteppingBoard) A03SteppingClick(*this, area);
}
void aApplication::A03BagUse(std::int32_t, std::int32_t) {}
void aApplication::A03MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A03KeywordChosen(std::int32_t) {}
