// The script test world grown for save games, reused by the tests that build
// on them: besides ScriptTestWorld's close-ups, nodes and objects, a close-up
// with a visual object that has a record, a node with three levels, objects
// with animations and a bag animation, three small sounds, variables of every
// type, and in the system space the main menu with its resume and save
// buttons, the overlay's object 1, the in-game menu's counters and the byte
// variables the start menu reads. The
// install gets a stand-in "Kestrin.exe" and a DATA\SAVE folder.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/TestPlatform.h"
#include "world/model/aVisualObject.h"
#include "world/script/aWorldDefinitions.h"

class aApplication;

namespace SaveTestWorld {

// System space.
constexpr std::int32_t kMainMenu = 90000;
constexpr std::int32_t kOverlayObject = 1;  // 64 presentations on the overlay close-up 1
constexpr std::int32_t kResume = 99002;
constexpr std::int32_t kSave = 99003;
constexpr std::int32_t kCounterFirst = 98000;  // 98000 to 98003, each with 40 presentations
constexpr std::int32_t kCounterArrows = 98004;
// Act 1, beside ScriptTestWorld's.
constexpr std::int32_t kShelf = 103;   // close-up with the visual object
constexpr std::uint32_t kVisual = 7;   // its visual object
constexpr std::int32_t kTower = 203;   // node with three levels
constexpr std::int32_t kClock = 303;   // animations on the desk and in the tower, a bag animation
constexpr std::int32_t kCoin = 304;    // a bag item with hand cursors
constexpr std::int32_t kBell = 402;    // an effect loaded whole
constexpr std::int32_t kChime = 403;   // an effect loaded whole, to preload
constexpr std::uint32_t kVarByte = 1101, kVarWord = 1102, kVarDwrd = 1103, kVarFloa = 1104, kVarStrg = 1105;

// A visual object whose record is one 32-bit value.
class Visual final : public aVisualObject {
public:
    void Draw() override {}
    std::uint32_t MouseLeftEvent(std::int32_t, std::int32_t) override { return 0; }
    std::uint32_t MouseMoveEvent(std::int32_t, std::int32_t) override { return 0; }
    std::uint32_t MouseLeftDownEvent(std::int32_t, std::int32_t) override { return 0; }
    std::uint32_t KeyEvent(std::int32_t) override { return 0; }
    bool Alloc() override { return true; }
    bool DeAlloc() override { return true; }
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough) override;

    std::int32_t value = 0;
};

// ScriptTestWorld's data, the sounds above and "Kestrin.exe" of the given
// size in the install folder.
void WriteData(const TestPlatform& platform, std::size_t programSize = 1000);

// The definitions: the system space, then act 1.
aWorldDefinitions Definitions();

// The visual object of the shelf, or null.
Visual* GetVisual(aApplication& app);

}  // namespace SaveTestWorld
