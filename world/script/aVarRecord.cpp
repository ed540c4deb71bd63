#include "world/script/aVarRecord.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"

namespace {

constexpr std::int32_t kCode = 10000;

// The shared body of the fixed-size records: one read or one write of the
// whole record, with the class's own three lines.
template <class Record>
bool LoadSaveFixed(Record& record, aFileIo* fp, std::uint8_t mode, const char* name) {
    if (!fp) {
        ErrorLog.Error(kCode, (std::string(name) + "::LoadSave -> fp == NULL").c_str());
        return false;
    }
    std::array<std::uint8_t, Record::kSize> bytes{};
    if (mode == 1) {
        if (!fp->Read(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
            ErrorLog.Error(kCode, (std::string(name) + "::LoadSave -> Reading error").c_str());
            return false;
        }
        record = Record::Decode(bytes.data());
        return true;
    }
    record.Encode(bytes.data());
    if (!fp->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
        ErrorLog.Error(kCode, (std::string(name) + "::LoadSave -> Writing error").c_str());
        return false;
    }
    return true;
}

}  // namespace

void aByte::Encode(std::uint8_t* out) const {
    StoreLE32(out, id);
    out[4] = value;
}
aByte aByte::Decode(const std::uint8_t* in) { return aByte(LoadLE32(in), in[4]); }
bool aByte::LoadSave(aFileIo* fp, std::uint8_t mode) { return LoadSaveFixed(*this, fp, mode, "aByte"); }

void aWord::Encode(std::uint8_t* out) const {
    StoreLE32(out, id);
    StoreLE16(out + 4, static_cast<std::uint16_t>(value));
}
aWord aWord::Decode(const std::uint8_t* in) { return aWord(LoadLE32(in), static_cast<std::int16_t>(LoadLE16(in + 4))); }
bool aWord::LoadSave(aFileIo* fp, std::uint8_t mode) { return LoadSaveFixed(*this, fp, mode, "aWord"); }

void aDoubleWord::Encode(std::uint8_t* out) const {
    StoreLE32(out, id);
    StoreLE32(out + 4, static_cast<std::uint32_t>(value));
}
aDoubleWord aDoubleWord::Decode(const std::uint8_t* in) {
    return aDoubleWord(LoadLE32(in), static_cast<std::int32_t>(LoadLE32(in + 4)));
}
bool aDoubleWord::LoadSave(aFileIo* fp, std::uint8_t mode) { return LoadSaveFixed(*this, fp, mode, "aDoubleWord"); }

// Floats travel as their bit pattern, so -0.0 and NaN payloads survive.
void aFloat::Encode(std::uint8_t* out) const {
    StoreLE32(out, id);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    StoreLE32(out + 4, bits);
}
aFloat aFloat::Decode(const std::uint8_t* in) {
    std::uint32_t bits = LoadLE32(in + 4);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return aFloat(LoadLE32(in), value);
}
bool aFloat::LoadSave(aFileIo* fp, std::uint8_t mode) { return LoadSaveFixed(*this, fp, mode, "aFloat"); }

aVarStringRead ReadVarStringText(aFileIo* fp, std::uint32_t& length, std::unique_ptr<char[]>& text) {
    length = 0;
    // The length counts the terminating zero: 0 would leave the text
    // unterminated, and a damaged huge one would ask for gigabytes.
    if (!fp->ReadU32(length) || length == 0 || length > kVarStringMaxLength) return aVarStringRead::LengthFailed;
    // One spare zero, so the text ends even when the file's own zero is missing.
    text.reset(new (std::nothrow) char[static_cast<std::size_t>(length) + 1]());
    if (!text || !fp->Read(text.get(), static_cast<std::int32_t>(length))) return aVarStringRead::TextFailed;
    return aVarStringRead::Ok;
}

bool aVarString::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) {
        ErrorLog.Error(kCode, "aVarString::LoadSave -> fp == NULL");
        return false;
    }
    if (mode == 1) {
        std::uint32_t newId = 0;
        if (!fp->ReadU32(newId)) {
            ErrorLog.Error(kCode, "aVarString::LoadSave -> Reading error");
            return false;
        }
        std::uint32_t n = 0;
        std::unique_ptr<char[]> text;
        switch (ReadVarStringText(fp, n, text)) {
            case aVarStringRead::LengthFailed:
                ErrorLog.ErrorLong(kCode, "aVarString::LoadSave -> Reading error Length -> ", static_cast<std::int32_t>(n));
                return false;
            case aVarStringRead::TextFailed:
                ErrorLog.ErrorString(kCode, "aVarString::LoadSave -> Reading error String -> ", text ? text.get() : "");
                return false;
            case aVarStringRead::Ok:
                break;
        }
        id = newId;
        return value.SetString(text.get());
    }
    if (!fp->WriteU32(id)) {
        ErrorLog.Error(kCode, "aVarString::LoadSave -> Writing error");
        return false;
    }
    const std::uint32_t n = static_cast<std::uint32_t>(value.Length()) + 1;
    if (!fp->WriteU32(n)) {
        ErrorLog.Error(kCode, "aVarString::LoadSave -> Writing error Length");
        return false;
    }
    // An empty text may have no buffer: its record is the lone zero.
    static const char kZero = 0;
    if (!fp->Write(value.Text() ? value.Text() : &kZero, static_cast<std::int32_t>(n))) {
        ErrorLog.Error(kCode, "aVarString::LoadSave -> Writing error String");
        return false;
    }
    return true;
}
