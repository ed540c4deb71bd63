// Save records of the world model as bytes: what an element writes, and an
// element read back from given bytes, through the file layer of a test
// platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/file/aFileIo.h"
#include "tests/support/TestPlatform.h"

using Bytes = std::vector<std::uint8_t>;

// The bytes that save(fp) writes.
template <class Save>
Bytes Written(TestPlatform& p, Save save) {
    {
        aFileIo f;
        EXPECT_TRUE(f.Open("rec.bin", GENERIC_WRITE));
        EXPECT_TRUE(save(&f));
    }
    const std::string s = p.ReadHostFile("rec.bin");
    return {s.begin(), s.end()};
}

// What load(fp) returns on a file holding the bytes.
template <class Load>
bool ReadBack(TestPlatform& p, const Bytes& bytes, Load load) {
    p.WriteHostFile("rec.bin", std::string(bytes.begin(), bytes.end()));
    aFileIo f;
    EXPECT_TRUE(f.Open("rec.bin", GENERIC_READ));
    return load(&f);
}

inline Bytes Cut(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

inline void F32(ByteWriter& w, float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    w.U32(u);
}
