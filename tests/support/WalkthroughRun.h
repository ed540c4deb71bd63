// A walkthrough run from outside: one of the built programs started headless
// on an install with a replay, its state dump and error log read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct WalkthroughResult {
    int status = -1;
    // The parsed --dump-state; null when the program wrote none or dumped no
    // application, so that a test reading a member fails on an exception
    // instead of aborting on a member the dump lacks.
    nlohmann::json dump;
    std::string errlog;   // errlog.txt of the run ("" when none)
    std::string err;      // the child's standard error

    // Whether the program ended well and dumped a running game.
    bool Usable() const { return status == 0 && dump.is_object(); }
    // What a failed run left to tell why: its status, standard error and log.
    std::string Why() const;
};

// Whether the walkthroughs through the built programs are left out of this
// build's tests: under ThreadSanitizer each run is many times slower, and
// what the walks check is the game's behaviour, which the other builds
// cover, while the threads they use have tests of their own.
constexpr bool kProgramWalkthroughsSkipped =
#if defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif
constexpr const char* kProgramWalkthroughsSkippedWhy =
    "walkthroughs through the programs run in the AddressSanitizer build only";

// Runs `program` ("Kestrin" or "Kestrin32", from the build's app folder)
// headless in `installDir` with `replayText` as its replay, --dump-state and
// --run-ms runMs. The registry stand-in lives in a configuration folder of
// the install's own, so runs side by side never share it; errlog.txt is
// removed before the run, so what it holds afterwards is this run's.
WalkthroughResult RunWalkthrough(const std::string& program, const std::filesystem::path& installDir,
                                 const std::string& replayText, std::uint32_t runMs);

// The error log's lines, without their line ends.
std::vector<std::string> WalkthroughLogLines(const std::string& errlog);

// A whole file's bytes ("" when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& path);
// Where the checked-in replay NAME lies: scripts/NAME.replay, beside the
// act scripts it walks through.
std::filesystem::path ReplayFilePath(const std::string& name);
// The checked-in replay NAME, compared with `built` (what the builder writes
// now; a test failure that says how to rewrite the file when they differ).
// With KESTRIN_WRITE_REPLAYS=1 in the environment, `built` is written in its
// place first. Returns the file's text: what the program is to run.
std::string CheckedInReplay(const std::string& name, const std::string& built);
