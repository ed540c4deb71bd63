// The seeds of a fuzz target: a few whole, valid inputs made by the encoders
// and framed as the target reads them (its selector bytes included). Every
// target defines FuzzSeeds(); the seed runner plays them under the test
// build's sanitizers, and ./fuzz starts its corpus from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

struct FuzzSeed {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<FuzzSeed> FuzzSeeds();

// A seed of selector bytes followed by a file's bytes.
inline std::vector<std::uint8_t> FuzzFramed(std::vector<std::uint8_t> head, const std::vector<std::uint8_t>& file) {
    head.insert(head.end(), file.begin(), file.end());
    return head;
}

// Writes the seeds into dir as "seed-<name>" files; false when one cannot be
// written.
inline bool FuzzWriteSeeds(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const FuzzSeed& seed : FuzzSeeds()) {
        std::ofstream out(dir / ("seed-" + seed.name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
        if (!out) return false;
    }
    return true;
}
