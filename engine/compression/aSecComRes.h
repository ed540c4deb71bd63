// The decoded bytes of a compressed sound block that a request did not take:
// the next request is served from them first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class aSecComRes {
public:
    // Appends n bytes after those still left.
    void Add(const std::uint8_t* data, std::size_t n);
    // Copies up to n bytes from the read position into dst and moves on; the
    // count copied. Once nothing is left the allocation is freed.
    std::size_t Take(std::uint8_t* dst, std::size_t n);
    std::size_t Left() const { return val_.size() - pos_; }
    void Clear();

private:
    std::vector<std::uint8_t> val_;
    std::size_t pos_ = 0;
};
