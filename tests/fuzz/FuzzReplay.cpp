// A fuzz target without libFuzzer: runs it over its seeds, then over every
// file of the folders (or the files) named on the command line, in name
// order; a folder that does not exist holds nothing. Each input is handed
// over in a buffer of exactly its size, so a read past it is caught by the
// sanitizers, which end the run.
//   fuzz_X_seeds [DIR|FILE ...]
//   fuzz_X_seeds --write-seeds DIR    writes the seeds as files into DIR
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "tests/fuzz/FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A target that keeps no seeds yet is still run, over the empty input and
// its saved inputs.
__attribute__((weak)) std::vector<FuzzSeed> FuzzSeeds() { return {}; }

namespace {

void RunOne(const std::vector<std::uint8_t>& bytes) {
    auto exact = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    LLVMFuzzerTestOneInput(exact.get(), bytes.size());
}

bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
        if (FuzzWriteSeeds(argv[2])) return 0;
        std::fprintf(stderr, "cannot write the seeds into %s\n", argv[2]);
        return 1;
    }
    std::vector<FuzzSeed> seeds = FuzzSeeds();
    if (seeds.empty()) {
        std::printf("no seeds: the empty input alone\n");
        seeds.push_back({"empty", {}});
    }
    for (const FuzzSeed& seed : seeds) {
        std::printf("seed %s (%zu bytes)\n", seed.name.c_str(), seed.bytes.size());
        std::fflush(stdout);
        RunOne(seed.bytes);
    }
    std::size_t saved = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& e : std::filesystem::directory_iterator(arg, ec))
                if (e.is_regular_file()) files.push_back(e.path());
            std::sort(files.begin(), files.end());
        } else if (std::filesystem::exists(arg, ec)) {
            files.push_back(arg);
        }
        for (const auto& f : files) {
            std::vector<std::uint8_t> bytes;
            if (!ReadFile(f, bytes)) {
                std::fprintf(stderr, "cannot read %s\n", f.c_str());
                return 1;
            }
            std::printf("input %s (%zu bytes)\n", f.c_str(), bytes.size());
            std::fflush(stdout);
            RunOne(bytes);
            ++saved;
        }
    }
    std::printf("%zu seeds and %zu saved inputs ran\n", seeds.size(), saved);
    return 0;
}
