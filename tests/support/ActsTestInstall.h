// The game's application on the minimal install, with one short wave file
// for every sound that a set of world definition tables registers, each
// where its registration looks for it: under the root that the sound's
// load-from setting selects, in its space's SOUND folder, dialogue in the
// language's folder inside it. Then the definitions can run with nothing
// missing, so any line in the error log is a fault of the tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/aDefinitionRow.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/TestPlatform.h"
#include "world/app/aApplication.h"
#include "world/tools/aTrace.h"

struct ActsSpaceTable {
    std::int32_t space;
    aDefinitionTable rows;
};

// The wave file that each sound row of the tables looks for, as the
// application builds its paths from its settings, in row order. The
// application must have run Init.
std::vector<std::string> ActsSoundFiles(aApplication& app, std::span<const ActsSpaceTable> tables);

// The trace lines one act's definition wrote: those after `init` (its
// "ANNInitContent()" line), up to the next act's definition or the
// registration state the start-up sets after the last one.
std::vector<std::string> ActDefinitionCalls(const aTrace& trace, const std::string& init);

// Expects every node layer that a presentation row of `rows` places a
// picture or an animation on to lie below its node's level count (the node
// registered); returns how many rows it checked.
std::int32_t ExpectPresentationLevelsBelowNodes(aApplication& app, aDefinitionTable rows);

// What a click or a key reaches, by the input handling's rule: the first hot
// spot in the place's list (registration order) that is switched on and
// holds the point.
struct ActsHit {
    std::int32_t object = 0;  // 0: nothing
    std::int32_t area = -1;
    bool operator==(const ActsHit&) const = default;
};
ActsHit HitObject(aPuzzle& puzzle, std::int32_t x, std::int32_t y);
// A key acts as a click at the centre of the first switched-on hot spot that
// carries it.
ActsHit PressKey(aPuzzle& puzzle, std::int32_t key);

struct ActsExitHit {
    std::int32_t index = -1;  // -1: no exit
    std::uint32_t target = 0;
    bool operator==(const ActsExitHit&) const = default;
};
ActsExitHit HitExit(aRotation& node, std::int32_t x, std::int32_t y);

class ActsTestInstall : public ::testing::Test {
protected:
    // The mixer, opened on the headless sound device so that volumes are
    // kept, outlives an application; each test starts and ends with its
    // table empty and the device closed.
    ActsTestInstall();
    ~ActsTestInstall() override;

    // The minimal install (its fl.ini replaced by flIni unless that is
    // empty), Init, the spaces and cursors, then a wave file for every sound
    // row of the tables. The log is cleared afterwards, so that it holds only
    // what the definitions write.
    bool Prepare(std::span<const ActsSpaceTable> tables, std::string& error, const std::string& flIni = {});
    // Prepares for the one act's table with kSoundClassFlIni, then runs that
    // act's definition alone, as the start-up would; with `trace`, its calls
    // are traced there.
    void RunActAlone(std::int32_t act, aDefinitionTable table, aTrace* trace = nullptr);

    // fl.ini with a chunk of its own for every sound class, and the ambient
    // effects from the other root than music and dialogue, so that each
    // sound shows which settings it took. The disc is the working directory,
    // so both roots hold the same files.
    static const char* const kSoundClassFlIni;

    TestPlatform p;
    // Init loads the cursor and bag pictures through the engine's readers.
    RealImageReaders readers;
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
};
