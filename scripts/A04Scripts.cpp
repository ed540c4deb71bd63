// The scene scripts of act 4. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A04ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A04MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A04MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A04TimerTick(std::int32_t) {}
void aApplication::A04AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A04MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A04KeywordChosen(std::int32_t) {}
