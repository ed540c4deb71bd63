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
    nlohmann::json dump;  // parsed --dump-state (discarded json on failure)
    std::string errlog;   // errlog.txt of the run ("" when none)
    std::string err;      // the child's standard error
};

// Runs `program` ("Kestrin" or "Kestrin32", from the build's app folder)
// headless in `installDir` with `replayText` as its replay, --dump-state and
// --run-ms runMs. The registry stand-in lives in a configuration folder of
// the install's own, so runs side by side never share it; errlog.txt is
// removed before the run, so what it holds afterwards is this run's.
WalkthroughResult RunWalkthrough(const std::string& program, const std::filesystem::path& installDir,
                                 const std::string& replayText, std::uint32_t runMs);

// The error log's lines, without their line ends.
std::vector<std::string> WalkthroughLogLines(const std::string& errlog);
