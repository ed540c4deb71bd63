// The script test world's system space with what the list views, the
// saved-game lists and the game jumps touch: the main menu 90000 with its
// resume and save buttons, the keyword box 6, the save screen 90002 with
// list 1 and the load screen 90001 with list 4 set up as the system space's
// definition sets them up, the save-name object 99601, the load and save
// buttons 99023 and 99025, object 1's 64 presentations on the overlay, the
// in-game menu's objects 98000 to 98004 and the byte variables the jumps
// read, and the two lines of the message box (object 3). A fixture starts an application on it with every handler recording.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "world/script/aWorldDefinitions.h"

class aApplication;
class aVisualObjectList;

namespace ListTestWorld {

constexpr std::int32_t kMainMenu = 90000;
constexpr std::int32_t kResumeButton = 99002;      // on the main menu
constexpr std::int32_t kSaveScreenButton = 99003;  // on the main menu
constexpr std::int32_t kKeywordBox = 6;            // on the overlay
constexpr std::int32_t kSaveScreen = 90002;
constexpr std::int32_t kLoadScreen = 90001;
constexpr std::int32_t kSaveList = 1;
constexpr std::int32_t kLoadList = 4;
constexpr std::int32_t kNameCursor = 99601;  // presentation 1: the name's two text lines
constexpr std::int32_t kLoadButton = 99023;
constexpr std::int32_t kSaveButton = 99025;
constexpr std::int32_t kOverlayObject = 1;   // presentations 0 to 63
constexpr std::int32_t kMenuFirst = 98000;   // 98000 to 98004, one area each
// Two listed objects of act 1's id block for the list view's own tests.
constexpr std::int32_t kBook = 501;          // "Old#Book", icon "book"
constexpr std::int32_t kCandle = 502;        // "Candle", icon "candle"

// The system space of the extended script test world with the elements
// above, then act 1 with the two objects.
aWorldDefinitions Definitions();

// The system space above alone, without the keyword box (whose pictures a
// program run would read): what the start menu touches, for a program run
// without acts.
aWorldDefinitions SystemOnly();

// The save list's arguments as the system space's definition passes them
// (read source 'e').
bool AddSaveList(aApplication& app, std::int32_t visual, std::int32_t puzzle);

}  // namespace ListTestWorld

// An application started on the generated install tree (ames.ini with the
// two messages "CanNotSaveGame" and "CanNotLoadGame", "Can not save" or
// "Can not load" over the name), its spaces and
// cursors registered, the list test world's content run, every handler
// recording and the log cleared.
class ListWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The lines since the last call, then forgets them.
    std::vector<std::string> Take();
    // The list view (visual, puzzle) or null.
    aVisualObjectList* List(std::int32_t visual = ListTestWorld::kSaveList,
                            std::int32_t puzzle = ListTestWorld::kSaveScreen);
    // data\Save with user.aba holding the given bytes.
    void WriteUserAba(const std::string& bytes);
    // The files a save writes before it is named in the list: the game
    // (SaveGame.ors, "game 1") and its picture (osc.bmp, "shot 1").
    void WriteAGameToSave();
    std::string ReadSaveFile(const std::string& name) const;

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    RecordingHandlerTable handlers;
    std::unique_ptr<aApplication> app;
};
