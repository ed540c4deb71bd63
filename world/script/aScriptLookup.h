// What the script interface's rows share: the lookups that log the row's
// line when the id is missing, the ambient-music check of the two screens'
// rows, and the warnings after an add that stands.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/sound/Noice.h"

// The element found by id, or null after the line with the id (code 10000,
// or the code given).
template <class T>
T* FoundOrLog(T* found, const char* missingLine, std::int32_t id, std::int32_t code = 10000) {
    if (!found) ErrorLog.ErrorLong(code, missingLine, id);
    return found;
}

// The sound when it is registered as ambient music (kind 2); null after the
// row's line otherwise (the kind line with kindCode).
inline const CNoice* FindAmbientMusic(std::int32_t sound, const char* missingLine, const char* kindLine,
                                      std::int32_t kindCode) {
    const CNoice* s = FoundOrLog(NoiceIdFind(static_cast<std::uint32_t>(sound)), missingLine, sound);
    if (s && s->kind != 2) {
        ErrorLog.ErrorLong(kindCode, kindLine, static_cast<std::int32_t>(s->kind));
        return nullptr;
    }
    return s;
}

// A rectangle given right to left or bottom to top can never be hit; the
// add stands, with a warning for each side.
inline void WarnInverted(const char* operation, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (x2 < x1) ErrorLog.Error(10000, (std::string(operation) + " -> x2 is smaller than x1").c_str());
    if (y2 < y1) ErrorLog.Error(10000, (std::string(operation) + " -> y2 is smaller than y1").c_str());
}
