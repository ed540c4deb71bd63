// The scene scripts of act 9. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A09ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A09BagUse(std::int32_t, std::int32_t) {}
void aApplication::A09MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A09MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A09TimerTick(std::int32_t) {}
void aApplication::A09AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A09MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A09KeywordChosen(std::int32_t) {}
