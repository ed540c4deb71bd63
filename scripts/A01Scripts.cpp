// The scene scripts of act 1. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A01ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A01BagUse(std::int32_t, std::int32_t) {}
void aApplication::A01MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A01MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A01TimerTick(std::int32_t) {}
void aApplication::A01AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A01BagOver(std::int32_t, std::int32_t) {}
void aApplication::A01MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A01KeywordChosen(std::int32_t) {}
