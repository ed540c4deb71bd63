// Fixture files whose byte i is a function of all of i, so that a read from
// a wrong offset shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

inline std::uint8_t Pattern(std::uint32_t i) { return static_cast<std::uint8_t>((i * 2654435761u) >> 24); }

inline std::string PatternFile(std::uint32_t size) {
    std::string s(size, '\0');
    for (std::uint32_t i = 0; i < size; ++i) s[i] = static_cast<char>(Pattern(i));
    return s;
}

// Whether buf holds the pattern bytes of [offset, offset + n).
inline ::testing::AssertionResult HoldsPattern(const std::uint8_t* buf, std::uint32_t offset, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i)
        if (buf[i] != Pattern(offset + i))
            return ::testing::AssertionFailure() << "byte " << i << " is not file byte " << offset + i;
    return ::testing::AssertionSuccess();
}
