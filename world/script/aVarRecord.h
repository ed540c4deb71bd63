// The records of the script variable store, one per variable type, each with
// its own save-file record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/aString.h"

class aFileIo;

// Each LoadSave reads the record when mode is 1 and writes it otherwise. The
// fixed-size records are kSize bytes, read and written at once; Encode and
// Decode give the store's section reader the same layout.
struct aByte {
    static constexpr std::size_t kSize = 5;
    aByte(std::uint32_t id, std::uint8_t value) : id(id), value(value) {}
    bool LoadSave(aFileIo* fp, std::uint8_t mode);
    void Encode(std::uint8_t* out) const;
    static aByte Decode(const std::uint8_t* in);

    std::uint32_t id;
    std::uint8_t value;
};

struct aWord {
    static constexpr std::size_t kSize = 6;
    aWord(std::uint32_t id, std::int16_t value) : id(id), value(value) {}
    bool LoadSave(aFileIo* fp, std::uint8_t mode);
    void Encode(std::uint8_t* out) const;
    static aWord Decode(const std::uint8_t* in);

    std::uint32_t id;
    std::int16_t value;
};

struct aDoubleWord {
    static constexpr std::size_t kSize = 8;
    aDoubleWord(std::uint32_t id, std::int32_t value) : id(id), value(value) {}
    bool LoadSave(aFileIo* fp, std::uint8_t mode);
    void Encode(std::uint8_t* out) const;
    static aDoubleWord Decode(const std::uint8_t* in);

    std::uint32_t id;
    std::int32_t value;
};

struct aFloat {
    static constexpr std::size_t kSize = 8;
    aFloat(std::uint32_t id, float value) : id(id), value(value) {}
    bool LoadSave(aFileIo* fp, std::uint8_t mode);
    void Encode(std::uint8_t* out) const;
    static aFloat Decode(const std::uint8_t* in);

    std::uint32_t id;
    float value;
};

struct aVarString {
    aVarString(std::uint32_t id, const char* text) : id(id), value(text) {}
    // A read record replaces the text.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);

    std::uint32_t id;
    aString value;
};

// The bounds a string record's stored length must keep: it counts the
// terminating zero, so 0 is never written, and sizes read from a file stay
// within the game's limit.
constexpr std::uint32_t kVarStringMaxLength = 10000000;

// Reads the length and the text of a string record (after its id). On a
// failure, which field failed: the length read (0 when it could not be
// read) or the text read so far; the caller writes its own line.
enum class aVarStringRead { Ok, LengthFailed, TextFailed };
aVarStringRead ReadVarStringText(aFileIo* fp, std::uint32_t& length, std::unique_ptr<char[]>& text);
