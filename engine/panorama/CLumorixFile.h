// The two read streams a panorama image is loaded from: a loose file, or a
// block that the container decoder wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/aRoot.h"

namespace plat {
class File;
}

class CLumorixFileBase : public aFileRoot {
public:
    ~CLumorixFileBase() override = default;
    // Reads up to size x count bytes; returns the number of whole items
    // read, as the C library's fread does. A short read returns fewer.
    virtual std::size_t fread(void* dest, std::size_t size, std::size_t count) = 0;
    virtual bool IsOpen() const { return true; }
};

class CLumorixFile : public CLumorixFileBase {
public:
    explicit CLumorixFile(const char* path);
    ~CLumorixFile() override;
    std::size_t fread(void* dest, std::size_t size, std::size_t count) override;
    bool IsOpen() const override { return file_ != nullptr; }

private:
    std::unique_ptr<plat::File> file_;
};

// Owns its block. The block has a length of its own: a read past it is a
// short read, whatever the headers inside the block claim.
class CLumorixFileMem : public CLumorixFileBase {
public:
    // length: the bytes of the block that hold data (at most its size).
    CLumorixFileMem(std::vector<std::uint8_t> block, std::size_t length);
    ~CLumorixFileMem() override;
    std::size_t fread(void* dest, std::size_t size, std::size_t count) override;
    // The block, for its memory to be used again; nothing more can be read.
    std::vector<std::uint8_t> Release() {
        length_ = cur_ = 0;
        return std::move(block_);
    }

private:
    std::vector<std::uint8_t> block_;
    std::size_t length_ = 0;
    std::size_t cur_ = 0;
};
