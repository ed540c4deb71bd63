/*
 * Both readers count whole items as fread does, one looping over a platform file and the other
 * moving a cursor through an owned block that ends at its stated length.
 */
#include "engine/panorama/CLumorixFile.h"

#include <cstring>

#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"

CLumorixFile::CLumorixFile(const char* path) {
    if (path) file_ = plat::Files().Open(path, plat::OpenMode::Read);
}

CLumorixFile::~CLumorixFile() = default;

std::size_t CLumorixFile::fread(void* dest, std::size_t size, std::size_t count) {
    if (!file_ || !dest || size == 0 || count == 0) return 0;
    // Keeps size * count from wrapping round to a small number.
    if (count > SIZE_MAX / size) return 0;
    const std::size_t want = size * count;
    auto* out = static_cast<std::uint8_t*>(dest);
    std::size_t got = 0;
    // One Read may deliver less than asked, so it is repeated until one returns zero or less.
    while (got < want) {
        std::int64_t n = file_->Read(out + got, want - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got / size;
}

CLumorixFileMem::CLumorixFileMem(std::vector<std::uint8_t> block, std::size_t length)
    : block_(std::move(block)), length_(length < block_.size() ? length : block_.size()) {}

CLumorixFileMem::~CLumorixFileMem() = default;

std::size_t CLumorixFileMem::fread(void* dest, std::size_t size, std::size_t count) {
    if (block_.empty()) {
        ErrorLog.Error(0, "CLumorixFileMem::fread -> amCur == NULL ");
        return 0;
    }
    if (!dest) {
        ErrorLog.Error(0, "CLumorixFileMem::fread -> dest == NULL ");
        return 0;
    }
    if (size == 0 || count == 0) return 0;
    const std::size_t left = length_ - cur_;
    // Whole items only: with 10 bytes left, size 4 and count 5 give 2 items, and the cursor moves
    // on by 8.
    const std::size_t items = count <= left / size ? count : left / size;
    const std::size_t bytes = items * size;
    if (bytes) std::memcpy(dest, block_.data() + cur_, bytes);
    cur_ += bytes;
    return items;
}
