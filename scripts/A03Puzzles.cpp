// Act 3's puzzles and the handlers around them: the combination lock and the
// slider (drags), the calendar counter, the stepping puzzle, moves, timers,
// idle pauses and hover. Not written yet: every handler does nothing.
#include "scripts/A03Stepping.h"
#include "world/app/aApplication.h"

void A03SteppingClick(aApplication&, std::int32_t) {}
void A03SteppingOpen(aApplication&) {}
void A03SteppingOpenAtNine(aApplication&) {}

void aApplication::A03ObjDrag(std::int32_t, std::int32_t, std::int32_t, std::int32_t, aDragControl*, std::int32_t) {}
void aApplication::A03MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A03MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A03TimerTick(std::int32_t) {}
void aApplication::A03AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A03ObjOver(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A03BagOver(std::int32_t, std::int32_t) {}
void aApplication::A03CounterSet(std::int32_t, std::int32_t) {}
