/*
 * Turns single script variables into save records and back. A fixed-size value goes through Encode
 * or Decode, which work on memory only, while LoadSave adds the file access and the log lines; the
 * store's own reader and writer can therefore share the layout without calling LoadSave. A string
 * record has a length between its id and its text, and ReadVarStringText reads both for its
 * callers, which pass their own name for the log.
 */
#include "world/script/aVarRecord.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "world/app/WorldErrorCode.h"

namespace {

// Declared without a general body: a value type needs its own specialisation here before LoadSave
// can name it in the log.
template <class Value>
const char* NameOf();
template <>
const char* NameOf<std::uint8_t>() { return "aByte"; }
template <>
const char* NameOf<std::int16_t>() { return "aWord"; }
template <>
const char* NameOf<std::int32_t>() { return "aDoubleWord"; }
template <>
const char* NameOf<float>() { return "aFloat"; }

void LogLine(const char* owner, const char* what) {
    ErrorLog.Error(kWorldErrorCode, (std::string(owner) + "::LoadSave -> " + what).c_str());
}

}  // namespace

// The value as an unsigned number of its width, so that it is stored
// little-endian whatever the host, and a float keeps its bit pattern
// (-0.0, NaN payloads).
template <class Value>
using RecordBitsOf = std::conditional_t<sizeof(Value) == 1, std::uint8_t,
                                        std::conditional_t<sizeof(Value) == 2, std::uint16_t, std::uint32_t>>;

// A word with id 7 and value -2 becomes 07 00 00 00 FE FF: its bits are 0xFFFE, stored lowest byte
// first. The buffer must have room for kSize bytes.
template <class Value>
void aFixedVar<Value>::Encode(std::uint8_t* out) const {
    StoreLE32(out, id);
    RecordBitsOf<Value> bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (std::size_t i = 0; i < sizeof bits; ++i) out[4 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <class Value>
aFixedVar<Value> aFixedVar<Value>::Decode(const std::uint8_t* in) {
    RecordBitsOf<Value> bits = 0;
    // Each byte is widened to 32 unsigned bits before its shift, so that the top byte of a
    // four-byte value does not run into an int's sign bit.
    for (std::size_t i = 0; i < sizeof bits; ++i)
        bits = static_cast<RecordBitsOf<Value>>(bits | (static_cast<std::uint32_t>(in[4 + i]) << (8 * i)));
    Value value{};
    std::memcpy(&value, &bits, sizeof value);
    return aFixedVar(LoadLE32(in), value);
}

template <class Value>
bool aFixedVar<Value>::LoadSave(aFileIo* fp, std::uint8_t mode) {
    const char* name = NameOf<Value>();
    if (!fp) {
        LogLine(name, "fp == NULL");
        return false;
    }
    std::array<std::uint8_t, kSize> bytes{};
    if (mode == 1) {
        // The record is read whole into the local buffer first, so a failed read leaves id and
        // value as they were.
        if (!fp->Read(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
            LogLine(name, "Reading error");
            return false;
        }
        *this = Decode(bytes.data());
        return true;
    }
    Encode(bytes.data());
    if (!fp->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
        LogLine(name, "Writing error");
        return false;
    }
    return true;
}

// The member bodies are in this file alone, so other files can link only against the types
// instantiated here. A further type needs a line here and a NameOf.
template struct aFixedVar<std::uint8_t>;
template struct aFixedVar<std::int16_t>;
template struct aFixedVar<std::int32_t>;
template struct aFixedVar<float>;

bool ReadVarStringText(aFileIo* fp, std::unique_ptr<char[]>& text, const char* owner) {
    std::uint32_t length = 0;
    // The length counts the terminating zero: 0 would leave the text
    // unterminated, and a damaged huge one would ask for gigabytes.
    if (!fp->ReadU32(length) || length == 0 || length > kVarStringMaxLength) {
        ErrorLog.ErrorLong(kWorldErrorCode, (std::string(owner) + "::LoadSave -> Reading error Length -> ").c_str(),
                           static_cast<std::int32_t>(length));
        return false;
    }
    // One spare zero, so the text ends even when the file's own zero is missing.
    text.reset(new (std::nothrow) char[static_cast<std::size_t>(length) + 1]());
    // For a stored length of 4 the buffer is 5 zeroed bytes. With nothrow a failed allocation
    // gives a null pointer, which this test catches before Read; the log then gets an empty
    // string.
    if (!text || !fp->Read(text.get(), static_cast<std::int32_t>(length))) {
        ErrorLog.ErrorString(kWorldErrorCode, (std::string(owner) + "::LoadSave -> Reading error String -> ").c_str(),
                             text ? text.get() : "");
        return false;
    }
    return true;
}

bool aVarString::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) {
        ErrorLog.Error(kWorldErrorCode, "aVarString::LoadSave -> fp == NULL");
        return false;
    }
    if (mode == 1) {
        std::uint32_t newId = 0;
        if (!fp->ReadU32(newId)) {
            ErrorLog.Error(kWorldErrorCode, "aVarString::LoadSave -> Reading error");
            return false;
        }
        std::unique_ptr<char[]> text;
        if (!ReadVarStringText(fp, text, "aVarString")) return false;
        // Assigned only now, so a failure while reading the length or the text leaves the old id
        // with the old text.
        id = newId;
        return value.SetString(text.get());
    }
    if (!fp->WriteU32(id)) {
        ErrorLog.Error(kWorldErrorCode, "aVarString::LoadSave -> Writing error");
        return false;
    }
    // For "abc" n is 4, and writing n bytes from Text() takes the terminating zero along.
    const std::uint32_t n = static_cast<std::uint32_t>(value.Length()) + 1;
    if (!fp->WriteU32(n)) {
        ErrorLog.Error(kWorldErrorCode, "aVarString::LoadSave -> Writing error Length");
        return false;
    }
    // An empty text may have no buffer: its record is the lone zero.
    static const char kZero = 0;
    if (!fp->Write(value.Text() ? value.Text() : &kZero, static_cast<std::int32_t>(n))) {
        ErrorLog.Error(kWorldErrorCode, "aVarString::LoadSave -> Writing error String");
        return false;
    }
    return true;
}
