// The scene scripts of act 3. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A03ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A03ObjDrag(std::int32_t, std::int32_t, std::int32_t, std::int32_t, aDragControl*, std::int32_t) {}
void aApplication::A03BagUse(std::int32_t, std::int32_t) {}
void aApplication::A03MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A03MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A03TimerTick(std::int32_t) {}
void aApplication::A03AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A03ObjOver(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A03BagOver(std::int32_t, std::int32_t) {}
void aApplication::A03MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A03KeywordChosen(std::int32_t) {}
void aApplication::A03CounterSet(std::int32_t, std::int32_t) {}
