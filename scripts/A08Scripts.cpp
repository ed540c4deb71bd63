// The scene scripts of act 8. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A08ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A08BagUse(std::int32_t, std::int32_t) {}
void aApplication::A08MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A08MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A08TimerTick(std::int32_t) {}
void aApplication::A08AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A08MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A08KeywordChosen(std::int32_t) {}
