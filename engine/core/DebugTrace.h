// The engine's trace hook: callers hand it progress lines; it writes nothing.
#pragma once

inline void DebugTrace(const wchar_t* /*line*/) {}
