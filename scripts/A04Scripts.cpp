// The scene scripts of act 4. Not written yet: every handler does nothing
// but hand the coin game its board and its timers.
#include "scripts/A04CoinGame.h"
#include "world/app/aApplication.h"

namespace {
constexpr std::int32_t kCoinBoard = 41027;
}

void aApplication::A04ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    if (object == kCoinBoard) A04CoinClick(*this, area);
}
void aApplication::A04MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A04MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A04TimerTick(std::int32_t id) {
    if (id >= 2 && id <= 4) A04CoinTick(*this, id);
}
void aApplication::A04AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A04MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A04KeywordChosen(std::int32_t) {}
