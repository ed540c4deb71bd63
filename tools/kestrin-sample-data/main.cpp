// kestrin-sample-data DIR [options]: writes a complete placeholder install
// tree from the world definitions, so that the game can be started and
// played without its original data.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/lib/SampleTree.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kestrin-sample-data DIR [--art-sy 0|1] [--check-cd 0|1] [--disc N] [--language LAN]\n"
                 "       kestrin-sample-data --version\n"
                 "  writes a placeholder install tree into DIR: labelled pictures and panoramas,\n"
                 "  tones, lyrics, cinemas and the configuration. Defaults: ART_SY 0, CHECKCD 1,\n"
                 "  disc 1, ENG. Start the game on it with Kestrin --dir DIR.\n");
    return 2;
}

bool Number(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    SampleOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int n = 0;
        if (a == "--help") return Usage();
        if (a == "--version") {
            std::printf("%d\n", kSampleTreeVersion);
            return 0;
        }
        if (a == "--art-sy" && value && Number(value, 0, 1, n)) {
            options.artSy = static_cast<std::uint8_t>(n), ++i;
        } else if (a == "--check-cd" && value && Number(value, 0, 1, n)) {
            options.checkCd = static_cast<std::uint8_t>(n), ++i;
        } else if (a == "--disc" && value && Number(value, 0, 255, n)) {
            options.disc = n, ++i;
        } else if (a == "--language" && value && std::string(value).size() == 3) {
            options.language = value, ++i;
        } else if (a.rfind("--", 0) != 0 && dir.empty() && !a.empty()) {
            dir = a;
        } else {
            return Usage();
        }
    }
    if (dir.empty()) return Usage();
    const auto start = std::chrono::steady_clock::now();
    SampleWriteStats stats;
    std::string error;
    if (!WriteSampleTree(dir, options, stats, error)) {
        std::fprintf(stderr, "kestrin-sample-data: %s\n", error.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("kestrin-sample-data: %zu files, %.1f MB (%zu written) in %.2f s\n", stats.files,
                static_cast<double>(stats.bytes) / 1e6, stats.written, seconds);
    return 0;
}
