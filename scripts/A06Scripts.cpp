// The scene scripts of act 6. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A06ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A06BagUse(std::int32_t, std::int32_t) {}
void aApplication::A06MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A06MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A06TimerTick(std::int32_t) {}
void aApplication::A06AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A06MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A06KeywordChosen(std::int32_t) {}
