// The scene scripts of act 7. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A07ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A07BagUse(std::int32_t, std::int32_t) {}
void aApplication::A07MovLeaveArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A07TimerTick(std::int32_t) {}
void aApplication::A07AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A07MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A07KeywordChosen(std::int32_t) {}
