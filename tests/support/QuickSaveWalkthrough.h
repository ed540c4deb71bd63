// A walkthrough through the built program that starts inside the story: the
// builder's game, set where the act before hands over, takes a quick save
// and loads it as the load screen's OK does; the program, on a fresh copy of
// the placeholder tree holding that save, loads it from the main menu's
// load screen and plays the way from there. Walkthrough tests of the later
// acts derive from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/Scenario.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"
#include "tools/lib/SampleOptions.h"

// The replay's lines that load the first save listed through the main
// menu's load screen (its entry, the save, OK), and the time they take.
const char* LoadScreenLines();
constexpr std::uint32_t kLoadScreenMs = 4200 + 1000 + 300 + 1500;

class QuickSaveWalkthrough : public StartPointInstall {
protected:
    // `builderFile`: the test file that builds the replays, named in their
    // second comment line; `handOver`: where the save is taken, as that
    // line says it ("A quick save taken where act 3 hands over").
    QuickSaveWalkthrough(std::string builderFile, std::string handOver);

    // Skipped where the program walkthroughs are; the game on the
    // placeholder tree without the disc check.
    void SetUp() override;

    // A fresh copy of the tree in runDir(), `program` run on it.
    WalkthroughResult Run(const std::string& replay, std::uint32_t runMs, const char* program = "Kestrin");
    // The builder's game, set up by the caller, takes a quick save and
    // loads it in-process as the program's load screen will; the log the
    // save wrote is dropped. The caller checks the screen it lands on.
    void SaveHereAndLoad();
    // The quick save loaded in-process again (for the next way from the
    // same save); the caller checks the screen it lands on.
    void LoadTheSave();
    // A fresh copy of the tree in runDir(), with the saves the builder's
    // game wrote.
    void CopyTreeWithTheSave();
    // The replay `name` (load screen, then the steps of `s`) run by
    // `program` on a fresh tree holding the quick save.
    WalkthroughResult RunFromTheSave(const char* name, const std::string& title, const Scenario& s,
                                     const char* program = "Kestrin");
    // The checked-in replay `name` run by Kestrin again on a fresh tree
    // holding the quick save, to `ms` of the way after the load screen.
    WalkthroughResult RunFromTheSaveTo(const char* name, std::uint64_t ms);

    std::filesystem::path runDir() const;

    SampleOptions options;

private:
    std::string builderFile_;
    std::string handOver_;
};
