// The system space's handlers on a compact system space: the save name
// typed on the save screen, F4 per close-up, the disc request, the question
// box's world reset, the preferences screen, the keyword box's choice and
// the counter of the in-game menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "engine/video/aText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SystemTestDefinition.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aPreFer.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aList2.h"
#include "world/screens/aVisualObjectBox.h"
#include "world/screens/aVisualObjectList.h"
#include "world/script/aDragControl.h"

namespace {

using Lines = std::vector<std::string>;
using Access = aApplicationTestAccess;
namespace D = SystemTestDefinition;

// Calls the application directly instead of going through the window's queue. No frame runs by
// itself, so a test that depends on one does the frame's work by calling Draw or SysWorldReset.
class SysHandlers : public ::testing::Test {
protected:
    void SetUp() override {
        world.WriteGood();
        ASSERT_TRUE(app->Init(p.window));
        app->SetWorldDefinitions(D::Definitions());
        app->InitContent();
        // Makes the system space the current one, since the same events go to an act's handlers
        // when an act's space is current. The log is cleared after it, so the lines of the set-up
        // don't count in the tests.
        app->SetSpaceSoft(100);
        errors.Clear();
    }
    void TearDown() override {
        // The application goes before the sounds and the mixer. The display depth is global and
        // one test changes it, so it is put back to 0 for the tests that follow.
        app.reset();
        NoiceRemoveAll();
        NoiceShutdown();
        Shell.displayBits = 0;
    }

    bool AreaOn(std::int32_t object, std::int32_t index) {
        // Takes the index of the area within its object, not the number the area was registered
        // with. Object and index must exist, as nothing is checked on the way.
        return app->GetObj(object)->GetAccesibility(index)->GetHotSpot()->GetActive() != 0;
    }
    bool Shown(std::int32_t object, std::int32_t pre) { return app->GetObj(object)->GetPresentation(pre)->IsShown(); }
    // Reads the text that is drawn, which is held apart from the application's save name, so tests
    // compare both. This is text 0, the save screen's; the load screen uses text 1.
    std::string NameLine() { return app->GetObj(D::kSaveNameCursor)->GetPresentation(1)->GetText(0)->GetText(); }
    // The tag decides what a number means: 46 is a typed '.' as Char but Delete as Key, and 115 is
    // 's' or F4.
    void Key(std::int32_t key, aKeyTag tag = aKeyTag::Char) { app->KeyPressEvent(key, tag); }
    // Calls the handler without looking for a hot spot under the pointer, so it also reaches areas
    // that are off. The area is the number it was registered with, which may differ from the index
    // AreaOn takes.
    void Click(std::int32_t object, std::int32_t area) { app->SysObjClick(object, area, 0, 1, 0, 0); }

    // The order of the members matters: the world is built from the platform, so the platform has
    // to be declared first.
    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
};

TEST_F(SysHandlers, SaveNameTyping) {
    app->PuzSetAct(D::kSaveScreen, 1, 1);
    errors.Clear();  // the lists' pictures are not there
    struct Step {
        std::int32_t key;
        aKeyTag tag;
        std::string name;
        bool saveOn;
    };
    // The steps build on each other: each row gives the whole name after its key, starting from
    // what the row before left.
    const std::vector<Step> steps = {
        {8, aKeyTag::Char, "", false},         // Backspace on nothing
        {'a', aKeyTag::Char, "a", true},
        {'s', aKeyTag::Char, "as", true},      // a typed 's' is no quick save
        {'.', aKeyTag::Char, "as.", true},     // nor a typed '.' Delete
        {46, aKeyTag::Key, "as.", true},       // Delete types nothing
        {38, aKeyTag::Key, "as.", true},       // nor an arrow
        {33, aKeyTag::Key, "as.", true},       // nor a page key
        {115, aKeyTag::Key, "as.", true},      // F4 on a menu: nothing
        {13, aKeyTag::Char, "as.", true},      // Enter changes nothing
        {8, aKeyTag::Char, "as", true},
        {0xE9, aKeyTag::Char, "as\xE9", true},
        {27, aKeyTag::Char, "", false},        // Escape empties it
        {13, aKeyTag::Char, "", false},        // never on while empty
    };
    // Checks the stored name, the drawn line and the save button 99025 after every key, because a
    // key could change one and leave the others behind.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Key(steps[i].key, steps[i].tag);
        EXPECT_EQ(app->GetSaveName(), steps[i].name) << "step " << i;
        EXPECT_EQ(NameLine(), steps[i].name) << "step " << i;
        EXPECT_EQ(AreaOn(99025, 0), steps[i].saveOn) << "step " << i;
    }
    // Neither the typed 's' nor F4 on this screen may have written a quick save.
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/QuickSave.ors")));
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(SysHandlers, SaveNameStopsAtItsWidth) {
    for (std::int32_t bits : {16, 32}) {
        Shell.displayBits = bits;
        // The width allowed depends on the display depth: 145 at 32 bits and 220 at 16.
        const std::int32_t limit = bits == 32 ? 145 : 220;
        app->PuzSetAct(D::kSaveScreen, 1, 1);
        // Escape empties the name left by the pass before, so each depth starts from nothing.
        Key(27);
        for (int i = 0; i < 100; ++i) Key('W');
        const std::string name = app->GetSaveName();
        ASSERT_FALSE(name.empty());
        aText& line = *app->GetObj(D::kSaveNameCursor)->GetPresentation(1)->GetText(0);
        EXPECT_GE(line.Width(), limit) << bits;
        // Shortens the drawn line by one character to measure it as it was when the last one was
        // let in.
        line.SetText(name.substr(0, name.size() - 1).c_str());
        EXPECT_LT(line.Width(), limit) << "the last character was measured before it went on; " << bits;
        line.SetText(name.c_str());
    }
}

TEST_F(SysHandlers, QuickSaveOnlyOutsideTheMenus) {
    // Adds a close-up that is none of the menus, so the last row shows that saving is allowed
    // outside the listed screens.
    app->AddPuz(5000);
    struct Case {
        std::int32_t closeUp;
        bool allowed;
    };
    const std::vector<Case> cases = {{90000, false}, {90001, false}, {90002, false}, {90003, false},
                                     {90004, false}, {90006, false}, {90007, false}, {90008, false},
                                     {99912, true},  {97000, true},  {5000, true}};
    const std::string quick = p.HostPath("DATA/SAVE/QuickSave.ors");
    for (const Case& c : cases) {
        ASSERT_TRUE(app->PuzSetAct(c.closeUp, 1, 1));
        EXPECT_EQ(app->SysQuickSaveAllowed(), c.allowed) << c.closeUp;
        // Removes the file first, so that one found afterwards comes from this key press.
        std::filesystem::remove(quick);
        Key(115, aKeyTag::Key);
        EXPECT_EQ(std::filesystem::exists(quick), c.allowed) << c.closeUp;
        // Only where F4 does save does it mean anything that a typed 's' with the same number 115
        // does not.
        if (c.allowed) {
            std::filesystem::remove(quick);
            Key(115, aKeyTag::Char);
            EXPECT_FALSE(std::filesystem::exists(quick)) << "a typed 's' is no F4; " << c.closeUp;
        }
    }
    // The last case left close-up 5000 active, where saving was allowed, so the pending jump alone
    // forbids it here.
    app->GamJmp(50);
    EXPECT_FALSE(app->SysQuickSaveAllowed()) << "a jump is pending";
}

TEST_F(SysHandlers, ReturnFromAViewChangesNothing) {
    app->PuzSetAct(D::kMainMenu, 1, 1);
    const std::int32_t mode = app->GetMode();
    // No view was opened before this click, so the return button has nothing to go back to and
    // must leave close-up and mode as they are.
    Click(90911, 0);
    EXPECT_EQ(app->GetActPuzId(), D::kMainMenu);
    EXPECT_EQ(app->GetMode(), mode);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(SysHandlers, DiscRequestRetry) {
    std::vector<std::pair<std::int32_t, std::int32_t>> starts;
    // The start handlers are indexed from 0, so group 2 is entry 1.
    Access::Handlers(*app).start[1] = [&](aApplication&, std::int32_t g, std::int32_t i) { starts.push_back({g, i}); };
    // Switches the disc check on; the tests below then choose the disc by what they write to
    // cd.ini.
    Access::CheckCD(*app) = 1;
    app->AddEpizode(2, "Two", 1);
    // Episode 2 lies on disc 1; the disc is the working directory.
    ASSERT_EQ(app->SetEpizode(2, 7), 0);
    ASSERT_EQ(app->GetActPuzId(), D::kDiscRequest);
    // Shows both pictures by hand, so that it can be seen that a retry hides them even when it
    // finds no disc.
    app->ObjPreSho(D::kDiscBox, 1);
    app->ObjPreSho(D::kDiscBox, 2);

    std::filesystem::remove(p.HostPath("DATA/cd.ini"));
    Click(D::kDiscBox, 2);
    EXPECT_TRUE(starts.empty()) << "no disc";
    EXPECT_FALSE(Shown(D::kDiscBox, 1));
    EXPECT_FALSE(Shown(D::kDiscBox, 2));
    // A disc is there now but it is number 2, while the episode needs 1.
    p.WriteHostFile("DATA/cd.ini", "2\n");
    Click(D::kDiscBox, 2);
    EXPECT_TRUE(starts.empty()) << "the wrong disc";
    EXPECT_EQ(app->GetActPuzId(), D::kDiscRequest);
    p.WriteHostFile("DATA/cd.ini", "1\n");
    Click(D::kDiscBox, 2);
    // The handler gets the group and the index of the first attempt, so the retry goes on with
    // what was asked for and the click need not name it again.
    EXPECT_EQ(starts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 7}}));
    EXPECT_EQ(app->GetEpizode(), 2);
}

TEST_F(SysHandlers, QuestionBoxResetsTheWorldAtTheNextJump) {
    app->PuzSetAct(D::kMainMenu, 1, 1);
    app->QueBoxSho(2);
    ASSERT_TRUE(AreaOn(4, 2));
    // Kept only to compare addresses. It must not be used after the reset, which registers the
    // objects anew.
    aObject* before = app->GetObj(99001);
    Click(4, 2);
    EXPECT_EQ(app->GetMode(), 4) << "input stops";
    EXPECT_EQ(app->GetJumpCode(), aApplication::kJumpWorldReset);
    // The click must not rebuild the world itself, as its own handler is still running on the
    // objects of that world.
    EXPECT_EQ(app->GetObj(99001), before) << "the world is still the one the click came from";
    // Stands in for the frame that would carry out the pending reset.
    app->SysWorldReset();
    EXPECT_EQ(app->GetMode(), 2);
    // Pair 2 of the question box is its areas 2 and 3, and the reset has to switch both off.
    EXPECT_FALSE(AreaOn(4, 2));
    EXPECT_FALSE(AreaOn(4, 3));
    EXPECT_EQ(app->GetPuz(D::kOverlay)->GetMode(), aPuzzle::kFree);
    ASSERT_NE(app->GetObj(99001), nullptr) << "registered again";
}

TEST_F(SysHandlers, PreferencesOpenWithTheStoredValues) {
    struct Case {
        const char* name;
        const char* preIni;  // null: no preferences object
        bool device;
        std::int32_t shown[4];
        bool on;
    };
    // A slider's picture is its value less 76, held between 0 and 24: 80 gives 4, 100 gives 24, 10
    // gives 0 and 200 gives 24. A toggle stored as -1 is shown as off. Without a sound device the
    // stored values are still shown, except that the last toggle shows on, and none of the four
    // controls can be used.
    const std::vector<Case> cases = {
        {"no preferences", nullptr, true, {24, 24, 0, 1}, true},
        {"stored", "80 100 1 0", true, {4, 24, 1, 0}, true},
        {"clamped", "10 200 -1 1", true, {0, 24, 0, 1}, true},
        {"no sound device", "80 100 1 0", false, {4, 24, 1, 1}, false},
    };
    for (const Case& c : cases) {
        // Closes the mixer for every case, so that whether there is a device depends on this case
        // and not on the one before.
        NoiceShutdown();
        if (c.device) NoiceInit(&p.window);
        if (c.preIni) {
            world.WritePreIni(c.preIni);
            // The first case removed the object, so it is made again here, but only when it is
            // missing.
            if (!app->GetPreFer()) Access::Preferences(*app) = std::make_unique<aPreFer>();
        } else {
            Access::Preferences(*app).reset();
        }
        Click(99005, 0);
        EXPECT_EQ(app->GetActPuzId(), D::kPreferences) << c.name;
        const std::int32_t ids[4] = {90103, 90104, 90105, 90106};
        for (int i = 0; i < 4; ++i) {
            // The first two controls are sliders, whose picture number is the expected value
            // itself; the other two are toggles with picture 1 for on and 0 for off.
            EXPECT_TRUE(Shown(ids[i], i < 2 ? c.shown[i] : c.shown[i] ? 1 : 0)) << c.name << " " << ids[i];
            EXPECT_EQ(AreaOn(ids[i], 0), c.on) << c.name << " " << ids[i];
        }
    }
}

TEST_F(SysHandlers, PreferencesCancelStoresTheOpeningValues) {
    NoiceInit(&p.window);
    world.WritePreIni("80 100 1 0");
    Click(99005, 0);
    Click(90105, 0);
    // The toggle turns 1 into -1, not 0, and writes the file at once. Cancel therefore can't just
    // leave the file alone: it has to write the opening values back.
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini").substr(0, 10), "80 100 -1 ") << "a toggle stores at once";
    Click(99101, 0);
    EXPECT_EQ(app->GetActPuzId(), D::kMainMenu);
    // Only the first three values are compared here, as only the third was changed.
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini").substr(0, 9), "80 100 1 ");
    Click(99005, 0);
    // Now the other toggle goes from 0 to 1 and the screen is left by 99102, which keeps the
    // change.
    Click(90106, 0);
    Click(99102, 0);
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini").substr(0, 10), "80 100 1 1");
    EXPECT_EQ(Access::SubtitlesWanted(*app), 1);
}

TEST_F(SysHandlers, KeywordChosenInTheSystemSpaceIsACommand) {
    p.WriteHostFile("keywords.ini", "X 1 0\n0 Title\n");
    app->PuzSetAct(D::kMainMenu, 1, 1);
    ASSERT_TRUE(app->BoxShow(6, D::kOverlay, 1, 0, 0));
    auto* box = dynamic_cast<aVisualObjectBox*>(app->GetPuz(D::kOverlay)->GetVisualObject(6));
    // at() throws if the box has no line, where an index operator would read past the end.
    const aHotSpot& line = *box->HotSpots().at(0);
    // One pixel inside the top left corner of the line is enough to hit it.
    EXPECT_EQ(box->MouseLeftDownEvent(line.GetLeft() + 1, line.GetTop() + 1), 1u);
    EXPECT_EQ(app->GetActPuzId(), 99912) << "command 0";

    // In an act the act's keyword handler takes it.
    std::vector<std::int32_t> chosen;
    // Entry 2 serves space 3, the acts being indexed from 0.
    Access::Handlers(*app).acts[2].keywordChosen = [&](aApplication&, std::int32_t v) { chosen.push_back(v); };
    app->AddSpace(3, "A03", "A03", 101, 1);
    app->SetSpaceSoft(3);
    // The same event that was a command in the system space now goes to the act with its value
    // 4711 unchanged.
    EXPECT_EQ(app->VisObjEvent(6, 6, 4711, 0), 0);
    EXPECT_EQ(chosen, std::vector<std::int32_t>{4711});

    // Any hover reset closes the box.
    app->BoxShow(6, D::kOverlay, 1, 0, 0);
    app->SysHoverReset();
    EXPECT_EQ(box->GetShown(), 0);
}

TEST_F(SysHandlers, CounterOfTheInGameMenu) {
    std::vector<std::pair<std::int32_t, std::int32_t>> counted;
    Access::Handlers(*app).acts[2].counterSet = [&](aApplication&, std::int32_t k, std::int32_t v) {
        counted.push_back({k, v});
    };
    app->AddSpace(3, "A03", "A03", 101, 1);
    app->AddSpace(5, "A05", "A05", 101, 1);
    // Space 3 has the handler set above and space 5 is the case where the counter is not
    // supported. Both must come back to the space they left, with the menu closed.
    for (std::int32_t space : {3, 5}) {
        app->SetSpaceSoft(space);
        // Command 1 opens the menu: it moves to space 100, sets the flag 98005 and shows the
        // picture. Command 2 undoes all three.
        app->SysCom(1);
        EXPECT_EQ(app->GetSpace(), 100);
        EXPECT_EQ(app->VarGetByte(98005), 1);
        EXPECT_TRUE(Shown(1, 63));
        // 1, 2, 3, 4 on the wheels: 36 - 4 x digit.
        for (std::int32_t w = 0; w < 4; ++w) app->VarSetByte(98000 + w, static_cast<std::uint8_t>(32 - 4 * w));
        // Byte 98006 names the counter, here 9, and word 98004 is its new value. The word is set
        // by hand because changing the wheel bytes directly does not run the drag handler that
        // works it out.
        app->VarSetByte(98006, 9);
        app->VarSetWord(98004, 1234);
        // Clears the lines of this pass so far, so the check after the loop sees what closing the
        // menu in space 5 logged.
        errors.Clear();
        app->SysCom(2);
        EXPECT_EQ(app->GetSpace(), space);
        EXPECT_EQ(app->VarGetByte(98005), 0);
        EXPECT_FALSE(Shown(1, 63));
    }
    // One call only, from space 3; space 5 gives the error line instead.
    EXPECT_EQ(counted, (std::vector<std::pair<std::int32_t, std::int32_t>>{{9, 1234}}));
    EXPECT_EQ(errors.Lines(), (Lines{"Error 5: Counter is not supported in this space!"}));
}

}  // namespace

namespace {

TEST_F(SysHandlers, HoverSoundsGoRoundSix) {
    NoiceInit(&p.window);
    const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, std::vector<std::uint8_t>(22050 * 4, 0));
    p.WriteHostFile("DATA/SY/SOUND/menu.wav", std::string(wav.begin(), wav.end()));
    // The six sounds share one file, so only the id tells which one was started.
    for (std::uint32_t id = 95601; id <= 95606; ++id) ASSERT_TRUE(app->SouAdd(id, 3, "menu.wav", 2, 1, 9));
    auto hover = [&](std::int32_t object) {
        // Stops what is still playing, so that the list below holds only the sound this hover
        // started.
        app->SouStoAll(0);
        app->SysObjOver(object, 0, D::kMainMenu, 1, 0, 0);
        std::vector<std::uint32_t> playing;
        for (std::uint32_t id = 95601; id <= 95606; ++id)
            if (CNoice* s = NoiceIdFind(id); s && s->IsPlaying()) playing.push_back(id);
        return playing;
    };
    using P = std::vector<std::uint32_t>;
    EXPECT_EQ(hover(99001), P{95601});
    EXPECT_TRUE(Shown(99001, 0));
    // Hovering on over the same button must neither start a sound nor use up a turn.
    EXPECT_EQ(hover(99001), P{}) << "the same button again";
    // The first hover took 95601, so the six objects take 95602 to 95606 and then 95601 again.
    std::uint32_t next = 95602;
    for (std::int32_t object : {99002, 99004, 99003, 99005, 90200, 90210}) {
        EXPECT_EQ(hover(object), P{next}) << object;
        next = next == 95606 ? 95601 : next + 1;
    }
    EXPECT_FALSE(Shown(99001, 0)) << "reset by the next hover";
    // Without this the next hover over 90210, the last button, would be taken as the same one and
    // stay silent. That it gets 95602 shows that 5000 used no turn.
    hover(5000);  // not a button: forgets the last one
    EXPECT_EQ(hover(90210), P{95602});
}

TEST_F(SysHandlers, WheelsSnapOnRelease) {
    struct Case {
        std::uint8_t value, snapped;
    };
    // The value goes to the nearest multiple of 4 and halves go up: 1 gives 0, 2 gives 4, 5 gives
    // 4 and 6 gives 8. There are ten positions from 0 to 36, so 38 and 39 round to 40, which wraps
    // to 0.
    for (const Case& c : {Case{38, 0}, Case{39, 0}, Case{1, 0}, Case{2, 4}, Case{5, 4}, Case{6, 8}, Case{0, 0}}) {
        // 36 is the digit 0, so the other three wheels add nothing to the number checked below.
        for (std::int32_t w = 0; w < 4; ++w) app->VarSetByte(98000 + w, 36);
        app->VarSetByte(98000, c.value);
        app->SysObjDrag(98000, 0, D::kOverlay, 1, app->GetDragControl(), 2);
        EXPECT_EQ(app->VarGetByte(98000), c.snapped) << int(c.value);
        EXPECT_TRUE(Shown(98000, c.snapped)) << int(c.value);
        // The first wheel holds the thousands and its digits run backwards: position 0 is 9,
        // giving 9000, and position 4 is 8, giving 8000.
        EXPECT_EQ(app->VarGetWord(98004), (36 - c.snapped) / 4 * 1000) << int(c.value);
    }
}

TEST_F(SysHandlers, SliderAppliesWithoutWriting) {
    NoiceInit(&p.window);
    world.WritePreIni("80 100 1 0");
    Click(99005, 0);
    // This is the application's own drag control, so setting curX moves the drag the handler sees.
    aDragControl& drag = *app->GetDragControl();
    // 215 falls on picture 12, which sets the preference to 76 + 12 = 88. The other two lie beyond
    // the ends of the slider and stop at 0 and 24.
    for (const auto& [x, shown] : {std::pair{215, 12}, std::pair{0, 0}, std::pair{600, 24}}) {
        drag.curX = x;
        app->SysObjDrag(90103, 0, D::kPreferences, 1, &drag, 3);
        EXPECT_TRUE(Shown(90103, shown)) << x;
        EXPECT_EQ(app->GetPreFer()->Get(0), 76 + shown) << x;
    }
    // After three drags the file still holds the opening values: a slider changes the preference
    // in memory only, unlike a toggle, which writes at once.
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini").substr(0, 10), "80 100 1 0");
    Click(99101, 0);
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini").substr(0, 10), "80 100 1 0");
}

}  // namespace

namespace {

TEST_F(SysHandlers, ChosenSaveAndTheKeysThatKeepIt) {
    app->PuzSetAct(D::kSaveScreen, 1, 1);
    app->VisLisSetOn(D::kSaveList, D::kSaveScreen);
    // Uses the id that the listing gives to the first record, so the object passes for one listed
    // from user.aba.
    app->AddObj(2000000, "Old game", "1_OrSa1", 1);
    ASSERT_TRUE(app->VisLisAdd(D::kSaveList, D::kSaveScreen, 2000000));
    auto* list = dynamic_cast<aVisualObjectList*>(app->GetPuz(D::kSaveScreen)->GetVisualObject(D::kSaveList));
    list->Draw();  // a frame switches the slots of the items on
    // The first two hot spots of the list are not item slots; the items start at index 2.
    const aHotSpot& slot = *list->GetHotSpots().at(2);
    list->MouseLeftEvent((slot.GetLeft() + slot.GetRight()) / 2, (slot.GetTop() + slot.GetBottom()) / 2);
    EXPECT_EQ(app->GetSaveName(), "Old game");
    EXPECT_EQ(NameLine(), "Old game");
    EXPECT_TRUE(AreaOn(99025, 0));

    // Page up, page down, the up and down arrows and F4, all as Key. As characters some of them
    // would be typed into the name and drop the choice.
    for (std::int32_t key : {33, 34, 38, 40, 115}) {
        Key(key, aKeyTag::Key);
        EXPECT_EQ(app->VisLisGetObjCli(D::kSaveList, D::kSaveScreen), 2000000u) << key;
        EXPECT_EQ(app->GetSaveName(), "Old game") << key;
    }
    // None of the keys above may have opened the question of pair 4.
    EXPECT_FALSE(AreaOn(4, 4));
    errors.Clear();
    // The button only opens the pair, area 4 for yes and area 5 for no; the save is untouched
    // until one is clicked.
    Click(90314, 0);  // as Delete: asks first
    EXPECT_TRUE(AreaOn(4, 4));
    EXPECT_TRUE(AreaOn(4, 5));
    Click(4, 5);
    EXPECT_FALSE(AreaOn(4, 4));
    EXPECT_EQ(app->GetSaveName(), "Old game") << "kept when the question is answered no";

    // The character is added to the chosen save's name, so a player can start from an old name,
    // but the list no longer has a chosen item.
    Key('x');
    EXPECT_EQ(app->VisLisGetObjCli(D::kSaveList, D::kSaveScreen), 0u) << "a typed character forgets the choice";
    EXPECT_EQ(app->GetSaveName(), "Old gamex");
    Key(46, aKeyTag::Key);
    EXPECT_FALSE(AreaOn(4, 4)) << "nothing chosen: nothing to delete";
}

}  // namespace

namespace {

TEST_F(SysHandlers, TravelItemsStartTheirActs) {
    std::vector<std::pair<std::int32_t, std::int32_t>> starts;
    // The loop variable has to be a reference, or the recorders would go into copies and the
    // application would keep its own handlers.
    for (auto& s : Access::Handlers(*app).start)
        s = [&](aApplication&, std::int32_t g, std::int32_t i) { starts.push_back({g, i}); };
    struct Case {
        std::int32_t item, group, index, jump;
    };
    // A row expects a start when its group is not 0, a jump when its jump is not 0, and for 987003
    // neither.
    const std::vector<Case> cases = {{987001, 0, 0, 101}, {987002, 3, 1, 0},  {987006, 4, 2, 0},
                                     {987023, 4, 6, 0},   {987021, 5, 0, 0},  {987025, 6, 1, 0},
                                     {987027, 0, 0, 1001}, {987003, 0, 0, 0}};
    for (const Case& c : cases) {
        starts.clear();
        // Puts mode and jump code back by hand, since a jump left pending by the row before would
        // be taken for this one's.
        Access::Mode(*app) = 2;
        Access::JumpCode(*app) = 0;
        app->BagUseEvent(c.item, 0);
        if (c.group) {
            EXPECT_EQ(starts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{c.group, c.index}})) << c.item;
        } else {
            EXPECT_TRUE(starts.empty()) << c.item;
        }
        EXPECT_EQ(app->GetJumpCode(), c.jump) << c.item;
        // Mode 4 goes with a pending jump; a start handler that is called directly leaves the mode
        // at 2.
        EXPECT_EQ(app->GetMode(), c.jump ? 4 : 2) << c.item;
    }
}

}  // namespace

namespace {

// A save deleted on the save screen, the screen left, the load screen
// opened: it lists what user.aba holds, not the deleted save's name under
// the id the remaining one now takes.
TEST_F(SysHandlers, DeletedSaveLeavesNoStaleNameOnTheOtherScreen) {
    for (const char* name : {"Kept", "Gone"}) {
        // "Kept" gets 1_OrSa1 and "Gone" gets 1_OrSa2, so the record and the file of each can be
        // checked apart.
        const std::string base = std::string("1_OrSa") + (name[0] == 'K' ? "1" : "2");
        ASSERT_TRUE(app->FilLisAdd("\\user.aba", name, name, base.c_str()));
        p.WriteHostFile("DATA/SAVE/" + base + ".ors", "save");
    }
    auto listed = [&](std::int32_t visual, std::int32_t screen) {
        // Reads the names of the objects behind the items, so a stale object under a reused id
        // would show up here.
        auto* list = dynamic_cast<aVisualObjectList*>(app->GetPuz(screen)->GetVisualObject(visual));
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < list->GetItemCount(); ++i) names.push_back(list->GetItem(i)->GetName());
        return names;
    };
    using Names = std::vector<std::string>;

    Click(99003, 0);
    ASSERT_EQ(listed(D::kSaveList, D::kSaveScreen), (Names{"Gone", "Kept"}));  // newest first
    auto* list = dynamic_cast<aVisualObjectList*>(app->GetPuz(D::kSaveScreen)->GetVisualObject(D::kSaveList));
    // Needed before the click, because the slots of the items are only switched on by drawing.
    list->Draw();
    const aHotSpot& slot = *list->GetHotSpots().at(2);
    list->MouseLeftEvent((slot.GetLeft() + slot.GetRight()) / 2, (slot.GetTop() + slot.GetBottom()) / 2);
    // The newest save is listed first, so the first slot is "Gone"; this makes sure that the right
    // one is about to be deleted.
    ASSERT_EQ(app->GetSaveName(), "Gone");
    Key(46, aKeyTag::Key);
    ASSERT_TRUE(AreaOn(4, 4));
    errors.Clear();
    Click(4, 4);
    EXPECT_EQ(errors.Lines(), Lines{});
    // Deleting also has to clear the name, the drawn line and the save button, or the player could
    // save at once under the deleted name.
    EXPECT_EQ(app->GetSaveName(), "");
    EXPECT_EQ(NameLine(), "");
    EXPECT_FALSE(AreaOn(99025, 0));
    EXPECT_EQ(listed(D::kSaveList, D::kSaveScreen), Names{"Kept"});
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/1_OrSa2.ors")));

    Click(99024, 0);
    EXPECT_EQ(app->GetActPuzId(), D::kMainMenu);
    // Leaving the screen empties its list. The other screen numbers its items from the same
    // 2000000, so items left here would clash with them.
    EXPECT_EQ(listed(D::kSaveList, D::kSaveScreen), Names{});
    Click(99004, 0);
    EXPECT_EQ(listed(D::kLoadList, D::kLoadScreen), Names{"Kept"});
    EXPECT_EQ(app->FilLisGetCom("\\user.aba", "Gone"), "");
    EXPECT_EQ(app->FilLisGetCom("\\user.aba", "Kept"), "1_OrSa1");

    // And back: the load screen's list goes with its cancel too.
    Click(99022, 0);
    Click(99003, 0);
    EXPECT_EQ(listed(D::kSaveList, D::kSaveScreen), Names{"Kept"});
}

}  // namespace

namespace {

// A saved game of episode 2 read while the drive holds another disc: the
// first stage waits behind the disc request (object 21's areas as the game
// registers them) with the save file open.
class SysDiscRequest : public SysHandlers {
protected:
    void SetUp() override {
        // The base set-up has to run first, as it creates the world whose handlers are changed
        // next.
        SysHandlers::SetUp();
        Access::Handlers(*app).start[1] = [this](aApplication&, std::int32_t g, std::int32_t i) {
            // Packs group and index into one number: group 2 with index 7 is 207.
            starts.push_back(g * 100 + i);
        };
        Access::CheckCD(*app) = 1;
        app->AddEpizode(2, "Two", 1);
        p.WriteHostFile("DATA/cd.ini", "1\n");
        // With the right disc in the drive the episode starts and 1 comes back, so the save
        // written next belongs to episode 2.
        ASSERT_EQ(app->SetEpizode(2, 7), 1);
        // The second argument picks the direction: 2 writes the save and 1 reads it.
        ASSERT_TRUE(app->LoadSave("Pend", 2));
        // The disc is changed between writing and reading, which is what makes the load stop and
        // wait.
        p.WriteHostFile("DATA/cd.ini", "2\n");
        // Forgets the start made while preparing, so the tests see only what the pending load
        // brings.
        starts.clear();
        app->LoadSave("Pend", 1);
        ASSERT_TRUE(app->IsLoadPending());
        ASSERT_EQ(app->GetActPuzId(), D::kDiscRequest);
        errors.Clear();
    }
    std::vector<std::int32_t> starts;
};

TEST_F(SysDiscRequest, CancelAndRetryAreOnAndTheWrongDiscChangesNothing) {
    // AreaOn counts by index here: index 0 is area 1, index 1 is area 99 and index 2 is area 2.
    EXPECT_TRUE(AreaOn(D::kDiscBox, 0)) << "cancel, area 1";
    EXPECT_FALSE(AreaOn(D::kDiscBox, 1)) << "area 99";
    EXPECT_TRUE(AreaOn(D::kDiscBox, 2)) << "retry, area 2 for episode 2";
    for (std::int32_t i = 3; i < 7; ++i) EXPECT_FALSE(AreaOn(D::kDiscBox, i)) << i;

    // F4 while the load waits saves nothing, whatever close-up is up.
    for (std::int32_t closeUp : {D::kDiscRequest, D::kTitle}) {
        app->PuzSetAct(closeUp, 1, 1);
        EXPECT_FALSE(app->SysQuickSaveAllowed()) << closeUp;
    }
    // The loop left another close-up active, so the request is brought back before the retry is
    // clicked.
    app->PuzSetAct(D::kDiscRequest, 1, 1);

    // The drive still holds disc 2 from the set-up while the episode needs disc 1.
    Click(D::kDiscBox, 2);
    EXPECT_TRUE(app->IsLoadPending()) << "the wrong disc: the file stays open";
    EXPECT_EQ(app->GetActPuzId(), D::kDiscRequest);
    EXPECT_TRUE(AreaOn(D::kDiscBox, 0));
    EXPECT_TRUE(AreaOn(D::kDiscBox, 2));
    p.WriteHostFile("DATA/cd.ini", "1\n");
    Click(D::kDiscBox, 2);
    EXPECT_FALSE(app->IsLoadPending()) << "the right disc: the second stage has run";
    EXPECT_EQ(app->GetEpizode(), 2);
}

TEST_F(SysDiscRequest, CancelClosesTheFileAndShowsTheMainMenu) {
    // Area 1 is the cancel button, which AreaOn knows as index 0; Click takes the registered
    // number.
    Click(D::kDiscBox, 1);
    EXPECT_FALSE(app->IsLoadPending());
    EXPECT_EQ(app->GetActPuzId(), D::kMainMenu);
    // The file is closed: it can be written over at once.
    EXPECT_TRUE(app->LoadSave("Pend", 2));
    // The right disc is in now, so if cancel had left a start waiting, the retry would run it.
    p.WriteHostFile("DATA/cd.ini", "1\n");
    Click(D::kDiscBox, 2);
    EXPECT_TRUE(starts.empty()) << "nothing was left waiting";
}

}  // namespace

namespace {

// The load screen: a chosen save shows its name and switches OK on; the
// delete button asks with pair 8; yes deletes it, or logs the load screen's
// line when the save cannot go.
TEST_F(SysHandlers, DeleteOnTheLoadScreen) {
    for (const char* name : {"Kept", "Gone", "Stuck"}) {
        ASSERT_TRUE(app->FilLisAdd("\\user.aba", name, name, name));
        p.WriteHostFile(std::string("DATA/SAVE/") + name + ".ors", "save");
    }
    Click(99004, 0);
    auto* list = dynamic_cast<aVisualObjectList*>(app->GetPuz(D::kLoadScreen)->GetVisualObject(D::kLoadList));
    // Clicks slot after slot until the save name matches, so the test doesn't depend on the order
    // of the list. A FAIL in here ends only the lambda; the test itself goes on.
    auto choose = [&](const char* name) {
        list->Draw();
        for (std::size_t i = 2; i < list->GetHotSpots().size(); ++i) {
            const aHotSpot& slot = *list->GetHotSpots()[i];
            list->MouseLeftEvent((slot.GetLeft() + slot.GetRight()) / 2, (slot.GetTop() + slot.GetBottom()) / 2);
            if (app->GetSaveName() == name) return;
        }
        FAIL() << name << " not listed";
    };
    // Clicks delete before any save is chosen, when it must not open the question.
    Click(90209, 0);
    EXPECT_FALSE(AreaOn(4, 8)) << "nothing chosen: nothing to delete";
    choose("Gone");
    EXPECT_TRUE(AreaOn(99023, 0));
    EXPECT_TRUE(Shown(D::kSaveNameCursor, 1));
    // The load screen shows the chosen name in text 1 of the same presentation whose text 0 is the
    // save screen's line.
    EXPECT_EQ(app->GetObj(D::kSaveNameCursor)->GetPresentation(1)->GetText(1)->GetText(), std::string("Gone"));
    Click(90209, 0);
    EXPECT_TRUE(AreaOn(4, 8));
    EXPECT_TRUE(AreaOn(4, 9));
    Click(4, 9);
    EXPECT_FALSE(AreaOn(4, 8));
    EXPECT_TRUE(std::filesystem::exists(p.HostPath("DATA/SAVE/Gone.ors"))) << "no";
    // After the answer no the save is still chosen, so the key can ask again without a new click
    // on the list.
    Key(46, aKeyTag::Key);  // the Delete key asks the same
    errors.Clear();
    Click(4, 8);
    EXPECT_FALSE(AreaOn(4, 8));
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/Gone.ors")));
    // Yes has to remove the record as well as the file, or the list would offer a save that no
    // longer exists.
    EXPECT_EQ(app->FilLisGetCom("\\user.aba", "Gone"), "");
    EXPECT_FALSE(AreaOn(99023, 0));
    EXPECT_EQ(app->GetSaveName(), "");
    EXPECT_EQ(errors.Lines(), Lines{});

    // A record gone from user.aba behind the list's back: the save stays
    // listed and the failure is logged.
    choose("Stuck");
    // Takes the record away directly, so the list on the screen still shows a save that user.aba
    // does not know.
    ASSERT_TRUE(app->FilLisRem("\\user.aba", "Stuck"));
    Click(90209, 0);
    errors.Clear();
    Click(4, 8);
    // This has to stop the test, since taking the last line of an empty list is undefined. Only
    // the last line is compared because other lines may come before it.
    ASSERT_FALSE(errors.Lines().empty());
    EXPECT_EQ(errors.Lines().back(), "Error 0: Can not remove saved game on Load ->  Stuck");
    EXPECT_TRUE(app->VisLisIsIn(D::kLoadList, D::kLoadScreen, "Stuck"));
    EXPECT_FALSE(AreaOn(4, 8));
}

}  // namespace

namespace {

// The buttons that leave the menus: each click's game jump or start point,
// and the visit mode's progress bits.
TEST_F(SysHandlers, MenuButtonsJumpOrStart) {
    std::vector<std::int32_t> starts;
    for (auto& s : Access::Handlers(*app).start)
        s = [&](aApplication&, std::int32_t g, std::int32_t i) { starts.push_back(g * 100 + i); };
    // The start is packed as group times 100 plus index, so 317 is group 3 with index 17. A 0 in
    // jump or start means that none is expected.
    struct Case {
        std::int32_t object;
        std::uint8_t visitFlag, progress;
        std::int32_t jump, start;
        std::uint8_t progressAfter;
    };
    // Each visit has its own bit in 99800: 90214 has 1, 90216 has 2 and 90215 has 4. So 90215 with
    // progress 3 is still a first visit, starts 405 and leaves 3 + 4 = 7, while with progress 4 it
    // starts 412. When 99802 is set the progress is neither asked nor changed.
    const std::vector<Case> cases = {
        {99001, 0, 0, 50, 0, 0},    {99002, 0, 0, 52, 0, 0},    {90201, 0, 0, 499, 0, 0},
        {90202, 0, 0, 699, 0, 0},   {90203, 0, 0, 599, 0, 0},   {90204, 0, 0, 899, 0, 0},
        {99009, 0, 0, 0, 299, 0},   {90217, 0, 0, 0, 501, 0},   {90218, 0, 0, 0, 504, 0},
        {90219, 0, 0, 0, 317, 0},
        // The visit mode: first visits set their bit, later ones start the
        // second part; with 99802 the fifth episode's starts.
        {90214, 0, 0, 0, 400, 1},   {90215, 0, 0, 0, 405, 4},   {90216, 0, 0, 0, 406, 2},
        {90214, 0, 1, 0, 410, 1},   {90215, 0, 4, 0, 412, 4},   {90216, 0, 2, 0, 411, 2},
        {90215, 0, 3, 0, 405, 7},   {90214, 1, 0, 0, 503, 0},   {90215, 1, 0, 0, 508, 0},
        {90216, 1, 7, 0, 509, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // A jump pending from the row before is cleared, so that jump and mode tell about this
        // click alone.
        Access::Mode(*app) = 2;
        Access::JumpCode(*app) = 0;
        app->VarSetByte(99802, c.visitFlag);
        app->VarSetByte(99800, c.progress);
        starts.clear();
        app->PuzSetAct(D::kMainMenu, 1, 1);
        Click(c.object, 0);
        EXPECT_EQ(app->GetJumpCode(), c.jump);
        if (c.jump) EXPECT_EQ(app->GetMode(), 4);
        EXPECT_EQ(starts, c.start ? std::vector<std::int32_t>{c.start} : std::vector<std::int32_t>{});
        EXPECT_EQ(app->VarGetByte(99800), c.progressAfter);
    }
}

}  // namespace

namespace {

TEST_F(SysHandlers, ScreenButtonsAndTheQuitQuestion) {
    struct Case {
        std::int32_t from, object, to;
    };
    for (const Case& c : {Case{D::kMainMenu, 90200, D::kVisit}, Case{D::kVisit, 90205, D::kMainMenu},
                          Case{D::kMainMenu, 90210, D::kEncyclopedia}, Case{D::kEncyclopedia, 90211, D::kMainMenu},
                          Case{D::kStatus, 90401, D::kMainMenu}}) {
        app->PuzSetAct(c.from, 1, 1);
        // Shows the button's picture as a hover would, so that it can be seen that the way back to
        // the main menu hides it.
        app->ObjPreSho(c.object, 0);
        Click(c.object, 0);
        EXPECT_EQ(app->GetActPuzId(), c.to) << c.object;
        if (c.to == D::kMainMenu) EXPECT_FALSE(Shown(c.object, 0)) << c.object;
    }

    // Quit asks through the window's close message; no answers no.
    auto posted = [&] {
        // Empties the queue while reading it, so each call gives only the events since the last
        // one.
        std::vector<plat::EventKind> kinds;
        plat::WindowEvent e;
        while (p.window.PeekEvent(e)) kinds.push_back(e.kind);
        return kinds;
    };
    // Throws away what earlier steps left in the queue, so the close message is the only event
    // found after the click.
    posted();
    Click(99007, 0);
    EXPECT_EQ(posted(), std::vector<plat::EventKind>{plat::EventKind::Close});
    // The close message was taken from the queue and never handled, so the box it would open is
    // set up by hand.
    ASSERT_TRUE(app->PuzSetMod(D::kOverlay, 2, D::kQuitBox));
    app->ObjSetAccOn(D::kQuitBox);
    app->ObjPreSho(D::kQuitBox);
    app->ObjPreSho(99007);
    // Area 0 is no: the box and the quit button's picture must go, the overlay must be free again
    // and no further close message may be posted.
    Click(D::kQuitBox, 0);
    EXPECT_FALSE(Shown(D::kQuitBox, 0));
    EXPECT_FALSE(AreaOn(D::kQuitBox, 0));
    EXPECT_FALSE(AreaOn(D::kQuitBox, 1));
    EXPECT_FALSE(Shown(99007, 0));
    EXPECT_EQ(app->GetPuz(D::kOverlay)->GetMode(), aPuzzle::kFree);
    EXPECT_EQ(posted(), std::vector<plat::EventKind>{});
}

}  // namespace

namespace {

// A user.aba record without a name, chosen on the save screen: nothing to
// save under, so the save button stays off.
TEST_F(SysHandlers, ChosenSaveWithoutANameKeepsSaveOff) {
    app->PuzSetAct(D::kSaveScreen, 1, 1);
    app->VisLisSetOn(D::kSaveList, D::kSaveScreen);
    // The object has a file name but an empty shown name, as a record with an empty text would
    // give.
    app->AddObj(2000000, "", "1_OrSa1", 1);
    ASSERT_TRUE(app->VisLisAdd(D::kSaveList, D::kSaveScreen, 2000000));
    auto* list = dynamic_cast<aVisualObjectList*>(app->GetPuz(D::kSaveScreen)->GetVisualObject(D::kSaveList));
    list->Draw();
    const aHotSpot& slot = *list->GetHotSpots().at(2);
    list->MouseLeftEvent((slot.GetLeft() + slot.GetRight()) / 2, (slot.GetTop() + slot.GetBottom()) / 2);
    // Makes sure that the click did choose the item; otherwise the button could be off just
    // because the slot was missed.
    ASSERT_EQ(app->VisLisGetObjCli(D::kSaveList, D::kSaveScreen), 2000000u);
    EXPECT_EQ(app->GetSaveName(), "");
    EXPECT_FALSE(AreaOn(99025, 0));
}

}  // namespace

namespace {

// Object 1 on the overlay: a click drops the held item, or else hides and
// shows the overlay's pictures by turns, hiding first.
TEST_F(SysHandlers, OverlayObjectDropsTheHeldItemOrTogglesItsPictures) {
    // Shows two of the overlay's pictures, so the first click finds something to hide.
    app->ObjPreSho(1, 0);
    app->ObjPreSho(1, 1);
    Click(1, 0);
    EXPECT_FALSE(Shown(1, 0));
    EXPECT_FALSE(Shown(1, 1));
    // Showing brings back all the pictures and not just the two that were hidden: 63 was not shown
    // before.
    Click(1, 0);
    EXPECT_TRUE(Shown(1, 0));
    EXPECT_TRUE(Shown(1, 63)) << "all of them";

    app->AddObj(5001, "Coin", "coin", 1);
    // The held item is set by a static call and not on the application object; the next click is
    // what lets it go.
    aList2::SetObjectClicked(5001);
    ASSERT_TRUE(app->BagIsHel());
    Click(1, 0);
    EXPECT_FALSE(app->BagIsHel());
    EXPECT_TRUE(Shown(1, 0)) << "the pictures stay";
    // With nothing held any more the click is back to toggling, and since the pictures are shown
    // it hides them.
    Click(1, 0);
    EXPECT_FALSE(Shown(1, 0));
}

}  // namespace
