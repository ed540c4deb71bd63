/*
 * Prepares a fresh copy of the sample tree for each run, adds the saves the in-process game has
 * written where they are needed, and lets the program play a replay on it. The replay is either
 * passed in, built from a scenario behind the load screen's steps, or read back from its file. The
 * save must have been taken before a run that starts from it.
 */
#include "tests/support/QuickSaveWalkthrough.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/support/SampleTreeCache.h"

namespace fs = std::filesystem;

// The four waits add up to 7000 ms, the value of kLoadScreenMs; change both together, or the run
// times computed from it no longer fit.
const char* LoadScreenLines() {
    return "wait 4200\n"
           "click 350 118\n"  // the main menu's load entry
           "wait 1000\n"
           "click 460 100\n"  // the first save listed
           "wait 300\n"
           "click 205 400\n"  // OK
           "wait 1500\n";
}

QuickSaveWalkthrough::QuickSaveWalkthrough(std::string builderFile, std::string handOver)
    : builderFile_(std::move(builderFile)), handOver_(std::move(handOver)) {}

void QuickSaveWalkthrough::SetUp() {
    if (kProgramWalkthroughsSkipped) GTEST_SKIP() << kProgramWalkthroughsSkippedWhy;
    // Must be set before the start below, which receives these options; the later tree copies use
    // the same ones.
    options.checkCd = 0;
    ASSERT_NO_FATAL_FAILURE(StartOnSampleTree(options));
}

fs::path QuickSaveWalkthrough::runDir() const { return fs::path(p.Dir()) / "run"; }

WalkthroughResult QuickSaveWalkthrough::Run(const std::string& replay, std::uint32_t runMs, const char* program) {
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(CopySampleTree(runDir(), options, error)) << error;
    WalkthroughResult r = RunWalkthrough(program, runDir(), replay, runMs);
    EXPECT_TRUE(r.Usable()) << r.Why();
    return r;
}

void QuickSaveWalkthrough::SaveHereAndLoad() {
    ASSERT_TRUE(app->SavGamQuick());
    Take();
    LoadTheSave();
}

void QuickSaveWalkthrough::LoadTheSave() {
    app->SetSaveName("(QuickSave)");
    // A failed jump returns here, before LoadGame takes the space and jump code from the
    // application.
    ASSERT_TRUE(app->GamJmp(51));
    app->LoadGame(app->GetSpace(), app->GetJumpCode());
}

void QuickSaveWalkthrough::CopyTreeWithTheSave() {
    std::string error;
    EXPECT_TRUE(CopySampleTree(runDir(), options, error)) << error;
    fs::create_directories(runDir() / "DATA" / "SAVE");
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(p.Dir()) / "DATA" / "SAVE"))
        fs::copy_file(e.path(), runDir() / "DATA" / "SAVE" / e.path().filename(),
                      fs::copy_options::overwrite_existing);
}

WalkthroughResult QuickSaveWalkthrough::RunFromTheSave(const char* name, const std::string& title, const Scenario& s,
                                                       const char* program) {
    CopyTreeWithTheSave();
    const std::string loading = "# " + title + "\n# " + handOver_ +
                                ", loaded through the load screen; written by the walkthrough builder (" +
                                builderFile_ + ").\n" + LoadScreenLines();
    // The run covers the load screen, the scenario and 2000 ms more: a scenario of 10000 ms gives
    // 7000 + 10000 + 2000 = 19000.
    WalkthroughResult r = RunWalkthrough(program, runDir(), CheckedInReplay(name, loading + s.Text()),
                                         kLoadScreenMs + static_cast<std::uint32_t>(s.Duration()) + 2000);
    EXPECT_TRUE(r.Usable()) << r.Why();
    return r;
}

WalkthroughResult QuickSaveWalkthrough::RunFromTheSaveTo(const char* name, std::uint64_t ms) {
    CopyTreeWithTheSave();
    // No extra time is added here, so 5000 stops the run at 12000 ms, possibly midway through the
    // replay.
    WalkthroughResult r = RunWalkthrough("Kestrin", runDir(), ReadWholeFile(ReplayFilePath(name)),
                                         kLoadScreenMs + static_cast<std::uint32_t>(ms));
    EXPECT_TRUE(r.Usable()) << r.Why();
    return r;
}
