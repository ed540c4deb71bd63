// The scene scripts of act 5. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A05ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A05MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A05MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A05MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A05KeywordChosen(std::int32_t) {}
