// Every file the engine reads or writes goes through aFileIo.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/aRoot.h"
#include "engine/aString.h"

namespace plat {
class File;
}

// Access values of Open.
constexpr std::uint32_t GENERIC_READ = 0x80000000u;
constexpr std::uint32_t GENERIC_WRITE = 0x40000000u;

class aFileIo : public aFileRoot {
public:
    aFileIo();
    ~aFileIo() override;

    bool Open(const char* name, std::uint32_t access);
    bool Close();
    bool Read(void* dst, std::int32_t n);
    bool Write(const void* src, std::int32_t n);
    std::int32_t Seek(std::int32_t offset, std::int32_t method);
    std::int32_t Tell() const { return position_; }
    bool IsOpen() const { return file_ != nullptr; }
    // The name given to Open, or null.
    const char* Name() const { return name_ ? name_->Text() : nullptr; }

    // Little-endian fields, as every record is written.
    bool ReadU32(std::uint32_t& v);
    bool WriteU32(std::uint32_t v);

private:
    std::unique_ptr<plat::File> file_;
    std::unique_ptr<aString> name_;
    std::int32_t position_ = 0;
};
