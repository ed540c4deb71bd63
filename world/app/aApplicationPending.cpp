// Placeholders for the operations of areas not built yet: each does nothing
// and reports nothing. The area that builds an operation deletes its
// placeholder here and defines it in its own file.
#include "world/app/aApplication.h"

std::int32_t aApplication::GetCursorType() { return 0; }
void aApplication::DrawCursor(std::int32_t, std::int32_t) {}
