// kestrin-sample-data DIR [options]: writes a complete placeholder install
// tree from the world definitions, so that the game can be started and
// played without its original data.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/lib/ProgressLine.h"
#include "tools/lib/SampleTree.h"

namespace {

// Returns 2 for main to pass on, so a usage exit differs from the 1 of a failed run. --help takes
// this path too.
int Usage() {
    std::fprintf(stderr,
                 "usage: kestrin-sample-data DIR [--art-sy 0|1] [--check-cd 0|1] [--disc N] [--language LAN]\n"
                 "       kestrin-sample-data --version\n"
                 "  writes a placeholder install tree into DIR: labelled pictures and panoramas,\n"
                 "  tones, lyrics, cinemas and the configuration. Defaults: ART_SY 0, CHECKCD 1,\n"
                 "  disc 1, ENG. Start the game on it with Kestrin --dir DIR.\n");
    return 2;
}

// Decimal megabytes: 2500000 bytes show as 2.5.
double Megabytes(std::uint64_t bytes) { return static_cast<double>(bytes) / 1e6; }

// The whole text must be used up and lie within low to high, both included: for 0 to 255, "255"
// passes while "256" and "12x" fail. The output is written only on success, so a refused value
// leaves it alone.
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
        // Only a look ahead: the value is consumed by the ++i in the branch that accepts it. It is
        // null for the last argument, which each option tests before using it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int n = 0;
        if (a == "--help") return Usage();
        if (a == "--version") {
            std::printf("%d\n", kSampleTreeVersion);
            return 0;
        }
        // A missing or refused value makes the whole condition false. The argument then falls
        // through to the usage text, because the directory branch takes nothing that starts with
        // "--".
        if (a == "--art-sy" && value && Number(value, 0, 1, n)) {
            options.artSy = static_cast<std::uint8_t>(n), ++i;
        } else if (a == "--check-cd" && value && Number(value, 0, 1, n)) {
            options.checkCd = static_cast<std::uint8_t>(n), ++i;
        } else if (a == "--disc" && value && Number(value, 0, 255, n)) {
            options.disc = n, ++i;
        } else if (a == "--language" && value && std::string(value).size() == 3) {
            // Only the length is checked, so any three characters are accepted.
            options.language = value, ++i;
        } else if (a.rfind("--", 0) != 0 && dir.empty() && !a.empty()) {
            // One directory is allowed; a second plain argument finds dir filled and ends in the
            // usage text.
            dir = a;
        } else {
            return Usage();
        }
    }
    if (dir.empty()) return Usage();
    // A steady clock keeps the reported time right when the system clock is changed during the
    // run. The span covers both making and writing the files.
    const auto start = std::chrono::steady_clock::now();
    // Said first, and counted up on a terminal: the tree takes seconds to
    // make and write, and a first start of the game shows nothing else
    // meanwhile.
    std::fprintf(stderr, "kestrin-sample-data: making the placeholder game for %s\n", dir.c_str());
    ProgressLine line(stderr, isatty(STDERR_FILENO) == 1);
    // Shared by both progress callbacks, which run in separate stages; snprintf cuts a longer
    // message to fit.
    char text[128];
    std::vector<SampleFile> files;
    SampleRecord record;
    std::string error;
    // All files are built in memory before the first is written, so a failure here leaves through
    // the return below with nothing written by WriteSampleFiles.
    const bool made = SampleTreeFiles(options, files, record, error, [&](std::size_t done, std::size_t total) {
        std::snprintf(text, sizeof text, "kestrin-sample-data: made %zu of %zu pictures, panoramas, sounds and cinemas",
                      done, total);
        line.Show(text);
    });
    // Cleared before the result is looked at, so an error message does not land on the progress
    // line.
    line.Clear();
    if (!made) {
        std::fprintf(stderr, "kestrin-sample-data: %s\n", error.c_str());
        return 1;
    }
    // Summed before writing starts, because the write progress shows it as the goal. 64 bits keep
    // the sum from wrapping at 4 GB.
    std::uint64_t total = 0;
    for (const SampleFile& f : files) total += f.bytes.size();
    std::fprintf(stderr, "kestrin-sample-data: writing %zu files, %.1f MB, into %s\n", files.size(),
                 Megabytes(total), dir.c_str());
    SampleWriteStats stats;
    const bool written = WriteSampleFiles(dir, files, stats, error, [&](std::size_t done, std::uint64_t bytes) {
        std::snprintf(text, sizeof text, "kestrin-sample-data: wrote %zu of %zu files, %.0f of %.0f MB", done,
                      files.size(), Megabytes(bytes), Megabytes(total));
        line.Show(text);
    });
    line.Clear();
    if (!written) {
        std::fprintf(stderr, "kestrin-sample-data: %s\n", error.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The summary alone goes to standard output, while progress and errors go to standard error,
    // so a script can capture it by itself.
    std::printf("kestrin-sample-data: %zu files, %.1f MB (%zu written) in %.2f s\n", stats.files,
                Megabytes(stats.bytes), stats.written, seconds);
    return 0;
}
