// The start menu: the automatic save and the screenshot, the menu episode,
// the in-game menu's elements hidden, the resume and save buttons and the
// keyboard navigation's index.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/image/aImage.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "tests/world/app/ScreenFixture.h"
#include "tests/world/save/SaveFixture.h"
#include "tests/world/save/SaveFailureLines.h"
#include "world/app/aPreFer.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aList.h"

namespace {

// Fixture for the StartMenu tests: InGame puts the world into a known playing state, and Shown and
// On read back what StartMenu changed. Neither reader checks the pointers it follows, so a test
// must pass ids, presentations and areas that exist in the fixture's world.
class StartMenu : public SaveWorld {
protected:
    bool Shown(std::int32_t id, std::int32_t pre) { return app->GetObj(id)->GetPresentation(pre)->IsShown(); }
    std::uint8_t On(std::int32_t id, std::int32_t area = 0) {
        return app->GetObj(id)->GetAccesibility(area)->GetHotSpot()->GetActive();
    }
    // In the game: episode 3, act 1, on the desk.
    void InGame() {
        // Episode 3 is the number the tests look for later: without the in-game menu flag,
        // StartMenu takes the current episode as its menu episode, so MenuEpizode turns from 0 to
        // 3.
        app->SetEpizode(3, 0);
        app->SetSpace(1);
        app->PuzSetAct(W::kDesk, 0, 1);
        // The lines given during this setup are taken and dropped here, so a test's next Take
        // shows what StartMenu itself reported.
        Take();
    }
};

}  // namespace

TEST_F(StartMenu, SavingWritesSaveGameAndKeepsTheLastFrame) {
    InGame();
    // Started only so that there is a running timer for StartMenu to stop; without it the TimIsOn
    // check below would prove nothing.
    app->TimSta(11, 1000);
    // StartMenu(1) copies the current frame from the video buffer and returns false when there is
    // none, so the screen has to be open before the call.
    OpenScreen(*app, p);
    ASSERT_TRUE(app->StartMenu(1));
    EXPECT_TRUE(std::filesystem::exists(p.HostPath("DATA/SAVE/SaveGame.ors")));
    ASSERT_NE(ASV_SaveImage, nullptr);
    EXPECT_EQ(ASV_SaveImage->Width(), 640);
    EXPECT_EQ(ASV_SaveImage->Height(), 480);
    EXPECT_EQ(Access::MenuEpizode(*app), 3);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), S::kMainMenu);
    EXPECT_FALSE(app->TimIsOn(11));
    EXPECT_EQ(On(S::kResume), 1);
    EXPECT_EQ(On(S::kSave), 1);
    EXPECT_EQ(app->GetCurObjIndex(), 0);

    // The menu is up: nothing more is written, the bag still closes.
    std::filesystem::remove(p.HostPath("DATA/SAVE/SaveGame.ors"));
    // The file was removed and the image's address is kept, so a second save would show as the
    // file coming back and a new screenshot as a changed pointer.
    aImage* kept = ASV_SaveImage;
    app->GetBagList()->Open();
    ASSERT_TRUE(app->GetBagList()->IsOpen());
    EXPECT_TRUE(app->StartMenu(1));
    EXPECT_FALSE(app->GetBagList()->IsOpen());
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/SaveGame.ors")));
    EXPECT_EQ(ASV_SaveImage, kept);
    CloseScreen(*app);
}

TEST_F(StartMenu, WithoutSavingTheResumeButtonFollowsTheAutomaticSave) {
    // The order matters: the pass without an automatic save must come first, because the save made
    // in the second pass stays on disk.
    for (bool saved : {false, true}) {
        // The pass before leaves 3 here; back to 0, both passes start as if the menu had not been
        // opened yet.
        Access::MenuEpizode(*app) = 0;
        if (saved) ASSERT_TRUE(app->LoadSave("SaveGame", 2));
        InGame();
        EXPECT_TRUE(app->StartMenu(0));
        EXPECT_EQ(On(S::kResume), saved ? 1 : 0) << saved;
        EXPECT_EQ(On(S::kSave), 0) << saved;
        // From -1 the menu's TAB step finds the resume button when it is on.
        EXPECT_EQ(app->GetCurObjIndex(), saved ? 0 : -1) << saved;
        EXPECT_EQ(ASV_SaveImage, nullptr) << saved;
    }
}

TEST_F(StartMenu, TheInGameMenusElementsAreHiddenAndItsSpaceBecomesTheMenuEpisode) {
    InGame();
    app->VarSetByte(98005, 1);
    app->VarSetByte(98007, 6);
    app->VarSetByte(99804, 1);
    app->VarSetByte(99805, static_cast<std::uint8_t>(-1));  // a signed byte: presentation 1
    app->VarSetByte(99806, 1);
    // The variable with the object's own number holds the presentation to hide: 98002 is set to
    // 17, so presentation 17 of object 98002 must go.
    app->VarSetByte(98002, 17);
    for (std::int32_t pre : {1, 62, 63}) app->ObjPreSho(S::kOverlayObject, pre);
    app->ObjPreSho(98002, 17);
    app->ObjSetAccOn(98002);
    app->ObjSetAccOn(S::kCounterArrows);
    ASSERT_TRUE(app->StartMenu(0));
    // The 6 comes from variable 98007, which counts while flag 98005 is set; the current episode,
    // 3 from InGame, would show that the flag was ignored.
    EXPECT_EQ(Access::MenuEpizode(*app), 6);
    for (std::int32_t pre : {1, 62, 63}) EXPECT_FALSE(Shown(S::kOverlayObject, pre)) << pre;
    EXPECT_FALSE(Shown(98002, 17));
    EXPECT_EQ(On(98002), 0);
    EXPECT_EQ(On(S::kCounterArrows), 0);
}

TEST_F(StartMenu, FailuresGiveTheirLines) {
    InGame();
    // The automatic save cannot be written.
    p.files->Add(plat::FileFault{.pathContains = "SaveGame", .denyWrite = true});
    EXPECT_FALSE(app->StartMenu(1));
    // The message box's own lines follow (this world has no message file).
    Lines lines = Take();
    // Looks for a whole line at any position, since the message box adds lines of its own after
    // the error.
    auto has = [](const Lines& all, const std::string& line) {
        return std::find(all.begin(), all.end(), line) != all.end();
    };
    EXPECT_TRUE(has(lines, "Error 10000: aApplication::StartMenu -> Can not Save in  SaveGame.ors"));
    EXPECT_EQ(Access::MenuEpizode(*app), 0);
    p.files->Clear();

    // No video buffer to copy the frame from: no screenshot.
    Access::vbf(*app).reset();
    // The write fault is cleared by now, so this failure comes from the missing frame alone.
    EXPECT_FALSE(app->StartMenu(1));
    EXPECT_EQ(ASV_SaveImage, nullptr);
    EXPECT_TRUE(has(Take(), "Error 10000: aApplication::StartMenu -> Can not Copy from Video Buffer"));

    // The preferences cannot be read: the menu still opens.
    std::filesystem::remove(p.HostPath("DATA/SAVE/aPre.ini"));
    // Works although the video buffer is still gone: with 0 no frame is copied.
    EXPECT_TRUE(app->StartMenu(0));
    EXPECT_EQ(Take().back(), "Error 10000: SY -> AGV_preferences->Load failed");
}

TEST_F(StartMenu, EachStepOfTheAutomaticSaveFailingKeepsThePreviousOneAndTellsThePlayer) {
    // Each row breaks one step of the automatic save. An empty reason also selects the setup: that
    // row's fault matches no file, and the video buffer is dropped instead.
    const struct {
        const char* what;
        plat::FileFault fault;  // none: no frame to copy
        const char* reason;     // the reason line's end; empty: no file failed
    } cases[] = {
        {"the game", {.pathContains = "SaveGame.tmp.ors", .denyWrite = true}, "Permission denied"},
        {"the game, disc full", {.pathContains = "SaveGame.tmp.ors", .shortWriteAt = 40}, "No space left on device"},
        {"the game's close", {.pathContains = "SaveGame.tmp.ors", .closeError = true}, "Input/output error"},
        {"the screenshot", {.pathContains = "no such file"}, ""},
        {"putting the previous game aside", {.pathContains = "SaveGame.old.ors", .denyWrite = true},
         "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InGame();
        Access::MenuEpizode(*app) = 0;
        // Plain marker bytes rather than a real game, written anew in each pass, so any
        // overwriting or loss of the previous save shows in the comparison below.
        WriteSave("SaveGame", "game 1");
        const bool screen = c.reason[0] != 0;
        if (screen)
            OpenScreen(*app, p);
        else
            Access::vbf(*app).reset();
        // The fault is active only around StartMenu, so neither the setup nor the reading back of
        // the save can run into it.
        p.files->Add(c.fault);
        EXPECT_FALSE(app->StartMenu(1));
        p.files->Clear();
        if (screen) CloseScreen(*app);
        // Still in the game, the message shown, the previous save whole.
        EXPECT_EQ(Access::MenuEpizode(*app), 0);
        EXPECT_EQ(app->GetActPuzId(), W::kDesk);
        EXPECT_TRUE(Shown(3, 0));
        EXPECT_EQ(SaveBytes("SaveGame"), "game 1");
        // A failed save must not leave its half-written temporary file in the save folder.
        for (const auto& e : std::filesystem::directory_iterator(p.HostPath("DATA/SAVE")))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        const Lines lines = Take();
        if (c.reason[0]) {
            // Exactly one line may carry the reason; the screenshot row is skipped because no file
            // operation failed there.
            EXPECT_EQ(WriteFailureLines(lines, c.reason), 1)
                << ::testing::PrintToString(lines);
        }
        // Hides the box again, so that Shown(3, 0) in the next pass proves a new message and not
        // this one.
        app->MesBoxHid(0);
    }
}

TEST_F(StartMenu, EachInGameMenuFlagHidesOnlyItsOwnElements) {
    const struct {
        const char* what;
        std::uint32_t flag;
        bool chapter, visit, menu;  // overlay presentations 5, 62 and 63 with the counters
    } cases[] = {
        {"none", 0, false, false, false},
        {"chapter shown", 99804, true, false, false},
        {"visiting", 99806, false, true, false},
        {"in-game menu", 98005, false, false, true},
    };
    for (const auto& c : cases) {
        Access::MenuEpizode(*app) = 0;
        InGame();
        // Sets the row's flag and clears the other two, which also undoes the pass before; for
        // "none" the flag 0 matches no id, so all three are cleared.
        for (std::uint32_t id : {99804u, 99806u, 98005u}) app->VarSetByte(id, id == c.flag ? 1 : 0);
        // The presentation is the variable's value plus 2: 3 gives 5 here, as -1 gives 1 in the
        // test above.
        app->VarSetByte(99805, 3);  // the chapter: presentation 5
        app->VarSetByte(98001, 9);
        // Everything is shown and switched on in each pass, so whatever is hidden afterwards was
        // hidden by this row's flag.
        for (std::int32_t pre : {5, 62, 63}) app->ObjPreSho(S::kOverlayObject, pre);
        app->ObjPreSho(98001, 9);
        app->ObjSetAccOn(98001);
        app->ObjSetAccOn(S::kCounterArrows);
        ASSERT_TRUE(app->StartMenu(0)) << c.what;
        EXPECT_EQ(Shown(S::kOverlayObject, 5), !c.chapter) << c.what;
        EXPECT_EQ(Shown(S::kOverlayObject, 62), !c.visit) << c.what;
        EXPECT_EQ(Shown(S::kOverlayObject, 63), !c.menu) << c.what;
        EXPECT_EQ(Shown(98001, 9), !c.menu) << c.what;
        EXPECT_EQ(On(98001), c.menu ? 0 : 1) << c.what;
        EXPECT_EQ(On(S::kCounterArrows), c.menu ? 0 : 1) << c.what;
        // With the in-game menu flag the episode is read from 98007, hence 0; the other rows take
        // episode 3 from InGame.
        EXPECT_EQ(Access::MenuEpizode(*app), c.menu ? 0 : 3) << c.what;  // 98007 is 0
    }
}

// Leaving the game for the main menu frees the overlay from any box that
// held it and empties the hand; the item stays in the bag.
TEST_F(StartMenu, FreesTheOverlayAndEmptiesTheHand) {
    // Both ways into the menu are run, since the hand and the overlay must be cleared whether or
    // not a save is written.
    for (const std::int32_t save : {0, 1}) {
        SCOPED_TRACE(save);
        Access::MenuEpizode(*app) = 0;
        InGame();
        ASSERT_TRUE(app->BagAdd(W::kKey));
        app->GetBagList()->SetHeld(W::kKey);
        // Checked before the call, so that the empty hand afterwards is known to be StartMenu's
        // doing.
        ASSERT_TRUE(app->BagIsHel());
        // Ties the overlay to a box's object; afterwards both the mode and the object must be
        // reset, as a free overlay has object 0.
        ASSERT_TRUE(app->PuzSetMod(W::kOverlay, 2, W::kOverlayYes));
        OpenScreen(*app, p);
        ASSERT_TRUE(app->StartMenu(save));
        CloseScreen(*app);
        EXPECT_FALSE(app->BagIsHel());
        EXPECT_EQ(app->BagGetHel(), 0);
        EXPECT_TRUE(app->BagIsIn(W::kKey));
        const aPuzzle* overlay = app->GetPuz(W::kOverlay);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->GetMode(), aPuzzle::kFree);
        EXPECT_EQ(overlay->GetModeObject(), 0u);
    }
}
