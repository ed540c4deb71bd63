// The script interface's lookups: the element found by id, or null after
// the operation's line with the id (code 10000, or the code given).
#pragma once

#include <cstdint>

#include "engine/core/aErrorLog.h"

template <class T>
T* FoundOrLog(T* found, const char* missingLine, std::int32_t id, std::int32_t code = 10000) {
    if (!found) ErrorLog.ErrorLong(code, missingLine, id);
    return found;
}
