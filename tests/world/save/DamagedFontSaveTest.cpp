// A slot save with one bit flipped in a text's font id (font 1 read as
// 1,048,577) loads, and its close-up is drawn every frame: the missing font
// is told once an activation, not once a frame.
#include <algorithm>
#include <string>

#include "engine/shell/Shell.h"
#include "tests/world/save/SaveFixture.h"
#include "world/model/aPuzzle.h"

namespace {

// The lines that speak of fonts.
Lines FontLines(const Lines& lines) {
    Lines out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out), [](const std::string& l) {
        return l.find("FONT") != std::string::npos || l.find("Font") != std::string::npos;
    });
    return out;
}

// The shell's screen, which texts are drawn on, for the test's length.
struct ScreenUp {
    ScreenUp() { EXPECT_TRUE(InitDirectDraw() && InitDisplayMode(640, 480, 16)); }
    ~ScreenUp() { ResetShell(); }
    ScreenUp(const ScreenUp&) = delete;
    ScreenUp& operator=(const ScreenUp&) = delete;
};

}  // namespace

TEST_F(SaveWorld, AnUnknownFontIdInASaveIsToldOnceAnActivation) {
    const ScreenUp screen;
    app->ObjPreSho(W::kLamp, 1);  // the lamp's text on the desk
    app->PuzSetAct(W::kDesk, 0, 1);
    ASSERT_TRUE(app->LoadSave("Slot", 2));
    std::string bytes = SaveBytes("Slot");
    // The text's record: its string (length with the zero, the bytes), then
    // the font id.
    const std::string record("\x05\0\0\0Lamp\0\x01\0\0\0", 13);
    const std::size_t at = bytes.find(record);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(record, at + 1), std::string::npos);
    bytes[at + 11] = static_cast<char>(bytes[at + 11] ^ 0x10);
    WriteSave("Slot", bytes);
    ASSERT_TRUE(Reload("Slot"));
    aPuzzle* desk = app->GetActPuz();
    ASSERT_NE(desk, nullptr);
    ASSERT_EQ(desk->Id(), W::kDesk);
    // The load's second stage already draws the close-up once.
    Lines first = FontLines(Take());

    // As the shell draws a close-up: allocated, then updated, every frame.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            desk->Alloc();
            desk->Update();
        }
        return FontLines(Take());
    };
    const Lines told{"Error 10000: aFontHandler::GetFontHandler -> ID does not exist ->  1048577",
                     "Error 0: Can not find FONT ->  1048577", "Error 0: Selecting Object Font failed:  1048577",
                     "Error 0: Selecting Object Font failed:  Lamp"};
    const Lines atFrames = frames(600);
    first.insert(first.end(), atFrames.begin(), atFrames.end());
    EXPECT_EQ(first, told);
    EXPECT_TRUE(frames(600).empty());

    // Activated again: told once more.
    app->PuzSetAct(W::kDesk, 0, 1);
    EXPECT_EQ(frames(600), told);
    EXPECT_TRUE(frames(600).empty());
}
