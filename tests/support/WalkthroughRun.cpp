/*
 * Prepares an install folder, runs a built program on it headless, and gathers what the run left
 * behind. The replay goes in as a file, the child plays it and dumps its state, and the dump,
 * errlog.txt, exit status and standard error come back in one WalkthroughResult. The outputs have
 * fixed names, so old ones are removed before the start. CheckedInReplay is a separate step before
 * that: it supplies the replay text kept in the source tree.
 */
#include "tests/support/WalkthroughRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kReplayFile = "walkthrough.replay";
constexpr const char* kDumpFile = "walkthrough-state.json";

std::string SlurpWalkthroughFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

WalkthroughResult RunWalkthrough(const std::string& program, const fs::path& installDir, const std::string& replayText,
                                 std::uint32_t runMs) {
    WalkthroughResult result;
    std::error_code ec;
    fs::remove(installDir / "errlog.txt", ec);
    // A dump left by an earlier run would pass for this one's if the program died before writing
    // its own.
    fs::remove(installDir / kDumpFile, ec);
    {
        // The inner block closes the stream, which writes out its buffer, before the child opens
        // the file.
        std::ofstream replay(installDir / kReplayFile, std::ios::binary | std::ios::trunc);
        replay << replayText;
        if (!replay) {
            result.err = "cannot write the replay in " + installDir.string();
            return result;
        }
    }
    const fs::path config = installDir / ".walkthrough-config";
    fs::create_directories(config, ec);
    // The replay and the dump are passed as bare names because the child runs with installDir as
    // its working folder.
    const std::vector<std::string> argv{std::string(KESTRIN_APP_DIR) + "/" + program,
                                        "--headless",
                                        "--replay",
                                        kReplayFile,
                                        "--dump-state",
                                        kDumpFile,
                                        "--run-ms",
                                        std::to_string(runMs)};
    const ChildRun run = RunChild(argv, installDir.string(), {"XDG_CONFIG_HOME=" + config.string()});
    result.status = run.status;
    result.err = run.err;
    // With exceptions turned off, a missing or broken dump parses to a discarded value; that is no
    // object, so the next line makes it null.
    result.dump = nlohmann::json::parse(SlurpWalkthroughFile(installDir / kDumpFile), nullptr, false);
    if (!result.dump.is_object() || result.dump.value("application", false) != true) result.dump = nullptr;
    if (fs::exists(installDir / "errlog.txt", ec)) result.errlog = SlurpWalkthroughFile(installDir / "errlog.txt");
    return result;
}

std::string WalkthroughResult::Why() const {
    std::ostringstream s;
    s << "exit status " << status << (dump.is_object() ? "" : ", no game in the state dump") << "\nstandard error:\n"
      << err << "errlog.txt:\n"
      << errlog;
    return s.str();
}

std::vector<std::string> WalkthroughLogLines(const std::string& errlog) {
    std::vector<std::string> lines;
    std::istringstream in(errlog);
    for (std::string line; std::getline(in, line);) {
        // getline takes only the line feed. Blank lines stay in the list, so indexes match the
        // lines of the file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string ReadWholeFile(const fs::path& path) { return SlurpWalkthroughFile(path); }

fs::path ReplayFilePath(const std::string& name) {
    return fs::path(KESTRIN_TEST_DIR) / ".." / "scripts" / (name + ".replay");
}

std::string CheckedInReplay(const std::string& name, const std::string& built) {
    const fs::path path = ReplayFilePath(name).lexically_normal();
    // The temporary stream closes at the end of its statement, so the read below already sees the
    // new text.
    if (const char* write = std::getenv("KESTRIN_WRITE_REPLAYS"); write && std::string(write) == "1")
        std::ofstream(path, std::ios::binary) << built;
    const std::string file = SlurpWalkthroughFile(path);
    EXPECT_EQ(file, built) << path << " is not what the builder writes now; run this test with "
                                      "KESTRIN_WRITE_REPLAYS=1 to rewrite it, and review the difference";
    return file;
}
