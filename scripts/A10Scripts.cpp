// The scene scripts of act 10. Not written yet: every handler does nothing.
#include "world/app/aApplication.h"

void aApplication::A10ObjClick(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A10MovLeaveArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A10TimerTick(std::int32_t) {}
void aApplication::A10MediaEnd(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::A10KeywordChosen(std::int32_t) {}
void aApplication::A10CounterSet(std::int32_t, std::int32_t) {}
