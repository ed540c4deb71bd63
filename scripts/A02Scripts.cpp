// The scene scripts of act 2. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A02ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A02AniNewFrame(std::int32_t, const char*, std::int32_t, std::int32_t) {}
void aApplication::A02MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A02KeywordChosen(std::int32_t) {}
