// A heap text with its length, and its save-file record.
#pragma once

#include <cstdint>

class aFileIo;

class aString {
public:
    aString() = default;
    explicit aString(const char* text);
    // An empty text of the given length, zero-filled.
    explicit aString(std::int32_t length);
    aString(const aString& other);
    aString& operator=(const aString& other);
    ~aString();

    bool Free();
    bool SetString(const char* text);
    // mode 1 reads the record, any other mode writes it.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);

    // The text, or null when empty.
    char* Text() const { return text_; }
    std::int32_t Length() const { return length_; }

private:
    bool Allocate(std::int64_t length);

    char* text_ = nullptr;
    std::int32_t length_ = 0;
};
