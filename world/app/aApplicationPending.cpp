// Placeholders for the operations of areas not built yet: each does nothing
// and reports nothing. The area that builds an operation deletes its
// placeholder here and defines it in its own file.
#include "world/app/aApplication.h"

void aApplication::KeyEvent(std::int32_t) {}
void aApplication::CurToNexObj(std::int32_t) {}
void aApplication::CurToPreObj(std::int32_t) {}
void aApplication::MouseLeftDownEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::MouseLeftUpEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::MouseLeftUpCtrlEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::MouseTopBarEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::MouseRightEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::MouseDragEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::MouseMoveEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void aApplication::LoadGame(std::int32_t, std::int32_t) {}
std::int32_t aApplication::GetCursorType() { return 0; }
void aApplication::DrawCursor(std::int32_t, std::int32_t) {}
