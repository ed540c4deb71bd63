// A world for tests of the input handling, built like ScriptTestWorld: the
// system space with the overlay close-up 1 (a button, a modal box answering
// Escape) and the main menu's close-up 90000 (five buttons, one for Enter),
// and act 1 with two close-ups and two nodes, objects of every flag, the four
// kinds of exit, an ambient sound and a dialogue. WriteData writes the
// pictures, panoramas, sounds, dialogue timing and cursor pictures they use,
// so nothing is missing while the tests run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestPlatform.h"
#include "world/model/aVisualObject.h"
#include "world/script/aWorldDefinitions.h"

class aApplication;

namespace InputTestWorld {

// System space.
constexpr std::int32_t kOverlay = 1;
constexpr std::int32_t kOverlayButton = 2;  // click; (0, 0, 40, 16), cursor 51
constexpr std::int32_t kModal = 5;          // click; (101, 201, 150, 250) key 27, off at start, cursor 55
constexpr std::int32_t kMenu = 90000;
constexpr std::int32_t kMenuButtons = 90100;  // click; five areas (MenuButton), area 3 answers Enter
// Act 1.
constexpr std::int32_t kDesk = 101;    // close-up: four objects, exits to the hall (0) and the drawer (1)
constexpr std::int32_t kDrawer = 102;  // close-up: an exit back to the desk
constexpr std::int32_t kHall = 201;    // node: exits to the room (0) and the desk (1, off), one object (off)
constexpr std::int32_t kRoom = 202;    // node: an exit back to the hall
constexpr std::int32_t kClicker = 310;      // click; desk (10, 20, 110, 120), cursor 60
constexpr std::int32_t kTaker = 311;        // take; desk (120, 20, 220, 120), cursor 61
constexpr std::int32_t kClickTaker = 312;   // click and take; desk (230, 20, 330, 120), cursor 62
constexpr std::int32_t kDragger = 313;      // press and drag; desk (10, 200, 210, 300), cursor 63
constexpr std::int32_t kKeyed = 314;        // click; desk (400, 201, 451, 250) key 'k', cursor 60
constexpr std::int32_t kNodeThing = 320;    // click, drag and take; the whole hall, off at start
constexpr std::int32_t kAmbient = 401;      // ambient music of the desk and the hall
constexpr std::int32_t kTalk = 501;         // a dialogue of act 1
// The desk's exits, the hall's exits.
constexpr std::int32_t kDeskToHall = 0, kDeskToDrawer = 1;
constexpr std::int32_t kHallToRoom = 0, kHallToDesk = 1;

// The rectangle of menu area i: (100, 100 + 50 i, 200, 130 + 50 i). Areas 0
// to 3 are on, 4 is off; the extra values are 0, 1, 0, 0, 0.
struct Rect {
    std::int32_t left, top, right, bottom;
};
Rect MenuButton(std::int32_t index);

// Every file the world reads, under the platform's folder.
void WriteData(const TestPlatform& platform);

// The definitions: the system space, then act 1.
aWorldDefinitions Definitions();

// The cursors the input chooses (50 to 63), as still pictures.
void AddCursors(aApplication& app);

}  // namespace InputTestWorld

// A visual object that writes each input it is given to a log ("move 3 4",
// "press 3 4", "release 3 4", "key 13", prefixed by its name) and answers
// with the value set for that slot; `onInput` runs before it answers, to
// change the world there.
class RecordingVisualObject final : public aVisualObject {
public:
    RecordingVisualObject(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

    void Draw() override {}
    std::uint32_t MouseLeftEvent(std::int32_t x, std::int32_t y) override { return Answer("release", x, y, release); }
    std::uint32_t MouseMoveEvent(std::int32_t x, std::int32_t y) override { return Answer("move", x, y, move); }
    std::uint32_t MouseLeftDownEvent(std::int32_t x, std::int32_t y) override { return Answer("press", x, y, press); }
    std::uint32_t KeyEvent(std::int32_t k) override;
    bool Alloc() override { return true; }
    bool DeAlloc() override { return true; }
    bool LoadSave(aFileIo*, std::uint8_t, std::int32_t) override { return true; }

    std::uint32_t release = 0, move = 0, press = 0, key = 0;
    std::function<void(const std::string& slot)> onInput;

private:
    std::uint32_t Answer(const char* slot, std::int32_t x, std::int32_t y, std::uint32_t result);

    std::vector<std::string>& log_;
    std::string name_;
};
