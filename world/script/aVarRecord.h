// The records of the script variable store, one per variable type, each with
// its own save-file record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/aString.h"

class aFileIo;

// A variable of a fixed-size type. Its save record is the u32 id and the
// value's bytes, little-endian (a float as its bit pattern), kSize bytes
// read and written at once; Encode and Decode give the store's section
// reader the same layout. LoadSave reads the record when mode is 1 and
// writes it otherwise.
template <class Value>
struct aFixedVar {
    static constexpr std::size_t kSize = 4 + sizeof(Value);

    aFixedVar(std::uint32_t id, Value value) : id(id), value(value) {}
    bool LoadSave(aFileIo* fp, std::uint8_t mode);
    void Encode(std::uint8_t* out) const;
    static aFixedVar Decode(const std::uint8_t* in);

    std::uint32_t id;
    Value value;
};

using aByte = aFixedVar<std::uint8_t>;
using aWord = aFixedVar<std::int16_t>;
using aDoubleWord = aFixedVar<std::int32_t>;
using aFloat = aFixedVar<float>;

struct aVarString {
    aVarString(std::uint32_t id, const char* text) : id(id), value(text) {}
    // A read record replaces the id and the text.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);

    std::uint32_t id;
    aString value;
};

// The bounds a string record's stored length must keep: it counts the
// terminating zero, so 0 is never written, and sizes read from a file stay
// within the game's limit.
constexpr std::uint32_t kVarStringMaxLength = 10000000;

// Reads the length and the text of a string record (after its id) into a
// buffer that always ends in a zero. A failure is logged as
// "<owner>::LoadSave -> Reading error Length -> " with the length, or
// "... Reading error String -> " with the text read so far.
bool ReadVarStringText(aFileIo* fp, std::unique_ptr<char[]>& text, const char* owner);
