// Placeholders for the operations of areas not built yet: each does nothing
// and reports nothing. The area that builds an operation deletes its
// placeholder here and defines it in its own file.
#include "world/app/aApplication.h"
#include "world/screens/aList.h"

// Init's steps of other areas: nothing to build yet.
bool aApplication::InitBag() { return true; }
bool aApplication::InitTimers() { return true; }
bool aApplication::InitVariables() { return true; }

// The destructor's steps of other areas: their members stay null until the
// area creates them.
void aApplication::FreeBag() {}

void aApplication::InitSpacesAndCursors() {}
void aApplication::InitContent() {}
void aApplication::GoToStartMenu() {}
aShellBag* aApplication::GetBag() { return nullptr; }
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

// The bag's operations that the script interface forwards to; the bag
// builds them. No bag exists before then, so none of these runs.
bool aList::add(std::int32_t) { return false; }
bool aList::rem(std::int32_t) { return false; }
bool aList::remAll() { return false; }
bool aList::remAllII() { return false; }
bool aList::isIn(std::int32_t) { return false; }
