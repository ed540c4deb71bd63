// An install on which the start points of acts 1, 2, 5 and 9 run without a
// line in the log: the minimal install (which holds the main menu's
// pictures) with a wave file and, for a dialogue, a lyrics file for every
// sound of the system space, acts 1 to 5 and act 9, the art archives of
// acts 1, 2, 4, 5 and 9 on the disc path holding a small picture for every background,
// still image and animation frame they register, act 5's nodes, the
// cinemas their start points play, and the disc request's message and
// picture. Act 4's nodes are not there: its start points run clean on the
// placeholder tree only. The world is the game's, every definition, and the
// game's scripts are installed. Until the placeholder-data generator writes
// a whole tree, this is the tree the start-point tests run on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/ActsTestInstall.h"
#include "tools/lib/SampleOptions.h"
#include "world/tools/aTrace.h"

class StartPointInstall : public ActsTestInstall {
protected:
    // A 16-bit headless screen under the application, so that fades and
    // dissolves find a buffer to copy.
    StartPointInstall();
    ~StartPointInstall() override;

    // Writes the tree (fl.ini replaced by flIni unless that is empty),
    // starts the application, registers the world, installs the game's
    // scripts and clears the log.
    void Start(const std::string& flIni = {});
    // The same world on the placeholder tree of the sample-data generator,
    // without the disc check.
    void StartOnSampleTree();
    // The same on the tree written with these options (the disc check on,
    // another disc in data\cd.ini).
    void StartOnSampleTree(const SampleOptions& options);
    // The world reset and registered again, as a game jump does before
    // its start point, with the acts' media-end handlers muted meanwhile;
    // the log and the trace cleared.
    void Fresh();
    // The log since the last call, then forgets it.
    std::vector<std::string> Take();
    // The trace's lines since the last call, then forgets them.
    std::vector<std::string> Calls();

    // The cinemas the start points of acts 1, 2 and 4 play, by act.
    static const char* const kCinemas[][2];

    aTrace trace;

private:
    // Registers the game's world, installs its scripts and clears the log.
    void Register();
};
