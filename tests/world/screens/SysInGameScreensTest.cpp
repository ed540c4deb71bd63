// The bag's items in the system space over a running act: the travel items
// and the calendar, alphabet and diary screens, opened from a node or a
// close-up and left back to it, with and without the in-game menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/world/screens/SysInGameFixture.h"
#include "world/screens/aList.h"

namespace {

using Lines = std::vector<std::string>;
using Access = aApplicationTestAccess;
using Ids = std::vector<std::int32_t>;

// Adds to the shared act fixture the two things these tests repeat: using an item from the hand,
// and asking where the player stands whether that is a node or a close-up.
class SysItems : public SysInGame {
protected:
    // The item held, then used as the bag's click uses it.
    void Use(std::int32_t item) {
        app->GetBagList()->SetHeld(item);
        app->BagUseEvent(item, 0);
    }
    std::int32_t Place() { return app->IsRotAct() ? app->GetActRotId() : app->GetActPuzId(); }
};

TEST_F(SysItems, TravelItemsReachTheirStartsWithoutTheDisc) {
    // The flag is set so that an item which still asked for the disc would show up as a changed
    // close-up in the last check of the loop.
    Access::CheckCD(*app) = 1;
    struct Case {
        std::int32_t item, group, index, jump;
    };
    // A row with a group expects the start handler with that group and index, a row with a jump
    // expects the jump code instead, and a row with neither expects no travel. So 987002 starts
    // group 3 at index 1, 987001 jumps to 101, and 987003 stays in the hand.
    const std::vector<Case> cases = {
        {987001, 0, 0, 101},  {987002, 3, 1, 0}, {987004, 0, 0, 302}, {987005, 4, 1, 0},  {987006, 4, 2, 0},
        {987009, 0, 0, 307},  {987010, 4, 3, 0}, {987011, 4, 0, 0},   {987012, 4, 4, 0},  {987018, 4, 5, 0},
        {987023, 4, 6, 0},    {987021, 5, 0, 0}, {987025, 6, 1, 0},   {987027, 0, 0, 1001},
        {987003, 0, 0, 0},    {-1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EnterAct(3, false);
        // A jump leaves the mode at 4 and its code set, so both are put back before the next item.
        // Otherwise a row without a jump would read the previous row's result.
        Access::Mode(*app) = 2;
        Access::JumpCode(*app) = 0;
        recorder.calls.clear();
        Use(c.item);
        // The act in space 3 hears of the item first, even for items that do not travel. The start
        // in space 0 may follow only after it, and the comparison checks that order too.
        const std::vector<HandlerCall> act = {{3, "bagUse", {c.item, 0}}};
        std::vector<HandlerCall> expected = act;
        if (c.group) expected.push_back({0, "start", {c.group, c.index}});
        EXPECT_EQ(recorder.calls, expected) << c.item;
        EXPECT_EQ(app->GetJumpCode(), c.jump) << c.item;
        EXPECT_EQ(app->GetMode(), c.jump ? 4 : 2) << c.item;
        const bool travels = c.group || c.jump;
        EXPECT_EQ(app->BagGetHel(), travels ? 0 : c.item) << "a travel item is let go; " << c.item;
        EXPECT_EQ(app->GetActPuzId(), kActCloseUp) << "no disc request; " << c.item;
    }
    EXPECT_EQ(Logged(), Lines{});
}

// One screen family opened by its item: its first screen, open flag, the
// space and place it keeps, its button back and where it leads.
struct Family {
    const char* name;
    std::int32_t item, object, first;
    std::uint32_t openFlag, space, wasNode, id;
    std::int32_t backArea;
};
// The same number can stand for different things here: 32000 is the alphabet's first screen, the
// byte that tells a node from a close-up, and the double word that keeps the place. Byte and
// double word variables are separate, so the two values do not overwrite each other.
const Family kFamilies[] = {
    {"calendars", 38000, 38003, 38001, 98008, 98010, 38004, 38000, 20},
    {"alphabet", 32003, 32003, 32000, 98009, 98011, 32000, 32000, 0},
};

// Runs eight combinations: two families, from a close-up or a node, with the in-game menu closed
// or open. What is stored on opening is checked first, then that the button back restores the same
// state from it.
TEST_F(SysItems, CalendarAndAlphabetOpenAndReturnFromANodeAndACloseUp) {
    for (const Family& f : kFamilies)
        for (bool node : {false, true})
            for (bool menu : {false, true}) {
                const std::string what = std::string(f.name) + (node ? " node" : " close-up") + (menu ? " menu" : "");
                EnterAct(3, node);
                // Command 4 hides the menu but leaves its open flag alone, so the flag is cleared
                // separately. Without this a round with the menu would leak into the next one.
                app->SysCom(4);
                app->VarSetByte(98005, 0);
                if (menu) app->SysCom(1);
                // Read after the menu may have opened, because the menu itself moves the player to
                // space 100. The screen has to return to that space and not to the act's 3.
                const std::int32_t space = app->GetSpace();
                Use(f.item);
                EXPECT_EQ(app->BagGetHel(), 0) << what;
                EXPECT_EQ(app->GetActPuzId(), f.first) << what;
                EXPECT_EQ(app->GetSpace(), 100) << what;
                EXPECT_EQ(app->VarGetByte(f.openFlag), 1) << what;
                EXPECT_EQ(app->VarGetByte(f.space), space) << what;
                EXPECT_EQ(app->VarGetByte(f.wasNode), node ? 1 : 0) << what;
                EXPECT_EQ(app->VarGetDwrd(f.id), node ? kActNode : kActCloseUp) << what;
                EXPECT_FALSE(Shown(1, 63)) << "the in-game menu hides; " << what;
                // The flag stays set while the menu is hidden, which is how the way back can tell
                // that it has to be shown again.
                EXPECT_EQ(app->VarGetByte(98005), menu ? 1 : 0) << what;

                Click(f.object, f.backArea);
                EXPECT_EQ(app->GetSpace(), space) << what;
                EXPECT_EQ(app->VarGetByte(f.openFlag), 0) << what;
                EXPECT_EQ(app->IsRotAct(), node) << what;
                EXPECT_EQ(Place(), node ? kActNode : kActCloseUp) << what;
                EXPECT_EQ(Shown(1, 63), menu) << "shown again on both paths; " << what;
                EXPECT_EQ(AreaOn(98004, 0), menu) << what;
            }
    EXPECT_EQ(Logged(), Lines{});
}

TEST_F(SysItems, CalendarAndAlphabetRows) {
    struct Row {
        std::int32_t object, area, closeUp;  // 0: back to the act
    };
    // Areas that lead to no page, such as 10, 40 and -1 on the calendar, expect 38005, the page
    // set just before the click. Areas 20 and 39 of the calendar and 0 and 1 of the alphabet leave
    // the screen.
    const std::vector<Row> rows = {
        {38003, 0, 38002},  {38003, 8, 38010},  {38003, 9, 38001},  {38003, 11, 38001}, {38003, 12, 38002},
        {38003, 19, 38009}, {38003, 10, 38005}, {38003, 40, 38005}, {38003, -1, 38005}, {38003, 20, 0},
        {38003, 39, 0},     {32003, 2, 32001},  {32003, 3, 32000},  {32003, 4, 32000},  {32003, 0, 0},
        {32003, 1, 0},
    };
    for (const Row& r : rows) {
        EnterAct(3, false);
        Use(r.object == 38003 ? 38000 : 32003);
        // A page other than the first, so a row without effect shows.
        app->PuzSetAct(r.object == 38003 ? 38005 : 32000, 1, 1);
        Click(r.object, r.area);
        EXPECT_EQ(app->GetActPuzId(), r.closeUp ? r.closeUp : kActCloseUp) << r.object << " " << r.area;
        EXPECT_EQ(app->GetSpace(), r.closeUp ? 100 : 3) << r.object << " " << r.area;
        // A row that ends on a page is left through the back area, so that the open flag is down
        // again. An item used while its flag is set is refused, and the next row would then test
        // nothing.
        if (r.closeUp) Click(r.object, r.object == 38003 ? 20 : 0);
    }
    EXPECT_EQ(Logged(), Lines{});
}

// Two separate grounds for refusal are tried per family: a dialogue sound that is playing, and an
// open flag that is already set. In both cases the close-up and the space must stay as they were.
TEST_F(SysItems, ScreensAreRefusedDuringDialogueOrWhileOpen) {
    for (const Family& f : kFamilies) {
        EnterAct(3, false);
        app->SouPla(99001, 1);  // a dialogue sound
        Use(f.item);
        EXPECT_EQ(app->GetActPuzId(), kActCloseUp) << f.name;
        EXPECT_EQ(app->GetSpace(), 3) << f.name;
        EXPECT_EQ(app->VarGetByte(f.openFlag), 0) << f.name;
        app->SouStoAll(0);

        // The flag is raised by hand while the act's close-up is still showing, so the refusal
        // must come from the flag and not from the screen the player is on.
        app->VarSetByte(f.openFlag, 1);
        Use(f.item);
        EXPECT_EQ(app->GetActPuzId(), kActCloseUp) << f.name;
        EXPECT_EQ(app->GetSpace(), 3) << f.name;
        app->VarSetByte(f.openFlag, 0);
        app->BagRelHel();
    }
    // Already on one of the family's screens: it stays, and is where the
    // way back leads.
    app->PuzSetAct(38004, 1, 1);
    Use(38000);
    EXPECT_EQ(app->GetActPuzId(), 38004);
    // The place kept is the calendar page itself, so opening replaced neither the page by 38001
    // nor the stored id by that of the act's close-up.
    EXPECT_EQ(app->VarGetDwrd(38000), 38004);
    EXPECT_EQ(app->VarGetByte(98008), 1);
    EXPECT_EQ(Logged(), Lines{});
}

// Starts every diary test from the same world: pages handed out, the overlay's clock visible, and
// a way to compare the diary's areas as one vector.
class SysDiary : public SysItems {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the variables and presentations below belong to
        // the application it creates.
        SysItems::SetUp();
        // Three pages given so far: 5, 7 and 9; the sand clock's frame 3
        // (presentation 5 of object 1) on the overlay.
        for (std::uint8_t i = 0; i < 3; ++i) app->VarSetByte(95000u + i, static_cast<std::uint8_t>(5 + 2 * i));
        // This is the highest page index and not the number of pages: with three pages the indices
        // run from 0 to 2. The paging test sees the same 2 in the log as the maximum.
        app->VarSetByte(98017, 2);
        app->VarSetByte(99804, 1);
        app->VarSetByte(99805, 3);
        app->ObjPreHid(1);
        app->ObjPreSho(1, 5);
    }
    // The diary's areas 0, 1, 2 and 99 on or off.
    std::vector<bool> Areas() { return {AreaOn(97001, 0), AreaOn(97001, 1), AreaOn(97001, 2), AreaOn(97001, 3)}; }
};

// Follows one round trip with the menu open. Opening stores the space, the kind of place and its
// id, and hides the overlay; the back button has to undo this and bring back both the clock and
// the menu.
TEST_F(SysDiary, OpensOverTheActAndGoesBackToTheCloseUpWithTheMenu) {
    app->SysCom(1);  // the in-game menu open over the close-up
    app->GetBagList()->Open();
    Use(97001);
    EXPECT_EQ(app->BagGetHel(), 0);
    EXPECT_EQ(Access::MenuEpizode(*app), 1);
    EXPECT_EQ(app->VarGetByte(98015), 1);
    // The menu was opened first, so the space at the moment of opening was already 100. The same
    // value is why the space is still 100 after the click back.
    EXPECT_EQ(app->VarGetByte(98018), 100) << "the menu's space";
    EXPECT_EQ(app->VarGetByte(98013), 0);
    EXPECT_EQ(app->VarGetDwrd(98014), kActCloseUp);
    EXPECT_EQ(app->GetActPuzId(), sysids::kDiary);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(ShownOf(97001), Ids{5});
    EXPECT_EQ(ShownOf(1), Ids{}) << "the menu and the sand clock hidden";
    EXPECT_EQ(app->VarGetByte(98005), 1);
    // On the first page there is nothing before it, so area 1 is off while area 2 leads on to the
    // next page.
    EXPECT_EQ(Areas(), (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(app->GetBagList()->IsOpen()) << "the bar opened again";

    Click(97001, 0);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(Access::MenuEpizode(*app), 0);
    EXPECT_EQ(app->VarGetByte(98015), 0);
    EXPECT_EQ(app->GetActPuzId(), kActCloseUp);
    EXPECT_TRUE(Shown(1, 5)) << "the sand clock back";
    EXPECT_TRUE(Shown(1, 63)) << "the in-game menu shown again after the close-up";
    EXPECT_EQ(Logged(), Lines{});
}

// The way back to a node differs from the way back to a close-up: the node is activated and the
// space restored, but the menu's presentation is not shown again.
TEST_F(SysDiary, BackToANodeOnlyActivatesIt) {
    for (bool menu : {false, true}) {
        EnterAct(3, true);
        app->SysCom(4);
        app->VarSetByte(98005, 0);
        if (menu) app->SysCom(1);
        Use(97001);
        EXPECT_EQ(app->VarGetByte(98013), 1) << menu;
        EXPECT_EQ(app->VarGetDwrd(98014), kActNode) << menu;
        Click(97001, 0);
        EXPECT_EQ(app->GetActRotId(), kActNode) << menu;
        // Kept as the game has it: the menu stays hidden though still open.
        EXPECT_FALSE(Shown(1, 63)) << menu;
        EXPECT_EQ(app->VarGetByte(98005), menu ? 1 : 0) << menu;
        // The stored space is restored even though the menu stays hidden, so with the menu open
        // the player is in space 100 and otherwise in the act's 3.
        EXPECT_EQ(app->GetSpace(), menu ? 100 : 3) << menu;
    }
    EXPECT_EQ(Logged(), Lines{});
}

TEST_F(SysDiary, ArrowsWalkThePagesBetweenBothEnds) {
    Use(97001);
    errors.Clear();
    struct Step {
        std::int32_t area;
        std::uint8_t shown;
        Ids page;
        std::vector<bool> areas;
    };
    // The index moves between 0 and 2 and does not wrap. Area 1 is off at index 0 and area 2 is
    // off at index 2, and clicking the one that is off leaves the page, the index and the areas
    // unchanged.
    const std::vector<Step> steps = {
        {2, 1, {7}, {true, true, true, false}},
        {2, 2, {9}, {true, true, false, false}},
        {2, 2, {9}, {true, true, false, false}},  // at the end: nothing
        {1, 1, {7}, {true, true, true, false}},
        {1, 0, {5}, {true, false, true, false}},
        {1, 0, {5}, {true, false, true, false}},  // at the start: nothing
        {3, 0, {5}, {true, false, true, false}},  // no such area
    };
    std::uint8_t shown = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        errors.Clear();
        Click(97001, s.area);
        EXPECT_EQ(app->VarGetByte(98016), s.shown) << i;
        EXPECT_EQ(ShownOf(97001), s.page) << i;
        EXPECT_EQ(Areas(), s.areas) << i;
        // The log carries the index from before the click, not the one it leads to. The first step
        // therefore expects 2 as the maximum and 0 as the current index, although 98016 reads 1
        // afterwards.
        const Lines log = {"Error 2: inproc max", "Error " + std::to_string(shown) + ": inproc current"};
        // The arrows log even when they are at an end and nothing moves, whereas area 3 must log
        // nothing.
        EXPECT_EQ(Logged(), s.area == 1 || s.area == 2 ? log : Lines{}) << i;
        shown = s.shown;
    }
}

// A refused diary leaves the place, the flag and the episode value alone but still lets go of the
// item, so an empty hand is no proof that the screen opened.
TEST_F(SysDiary, RefusedDuringDialogueOrWhileOpenButTheHandIsEmptied) {
    app->SouPla(99001, 1);
    Use(97001);
    EXPECT_EQ(app->BagGetHel(), 0);
    EXPECT_EQ(app->GetActPuzId(), kActCloseUp);
    EXPECT_EQ(app->VarGetByte(98015), 0);
    EXPECT_EQ(Access::MenuEpizode(*app), 0);
    app->SouStoAll(0);

    // Here the flag is set without a diary on screen, which makes the flag the one possible ground
    // for refusal once the dialogue sound has been stopped.
    app->VarSetByte(98015, 1);
    Use(97001);
    EXPECT_EQ(app->BagGetHel(), 0);
    EXPECT_EQ(app->GetActPuzId(), kActCloseUp);
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_EQ(Logged(), Lines{});
}

TEST_F(SysDiary, TheBagsItemScreenButtonOpensItFromTheBar) {
    // Three items are put in the bag and none in the hand, so the diary has to be opened by the
    // bar's own button and not by a held item.
    for (std::int32_t id : {97001, 38000, 32003}) app->BagAdd(id);
    aList& bag = *app->GetBagList();
    bag.Open();
    // The bar is updated before it is clicked. The update is also what logs the missing icons, so
    // the log is cleared after it and not before.
    bag.Update();
    errors.Clear();  // the items have no icons here
    EXPECT_EQ(bag.Click(393, 10), aList::kClickItemScreen);
    EXPECT_EQ(app->GetActPuzId(), sysids::kDiary);
    EXPECT_EQ(ShownOf(97001), Ids{5});
    EXPECT_TRUE(bag.IsOpen());
    bag.Update();
    errors.Clear();
    EXPECT_EQ(bag.Click(393, 10), aList::kClickItemScreen);
    // If the second click stored the place again, it would keep the diary itself and the button
    // back would lead nowhere. The act's close-up must still be there.
    EXPECT_EQ(app->VarGetDwrd(98014), kActCloseUp) << "open already: the place is kept";
    Click(97001, 0);
    EXPECT_EQ(app->GetActPuzId(), kActCloseUp);
    EXPECT_EQ(Logged(), Lines{});
}

// The item screens are no menus: F4 saves there, a typed 's' does not.
TEST_F(SysItems, QuickSaveOnTheItemScreens) {
    const std::string quick = p.HostPath("DATA/SAVE/QuickSave.ors");
    for (std::int32_t item : {38000, 32003, 97001}) {
        EnterAct(3, false);
        Use(item);
        ASSERT_EQ(app->GetSpace(), 100) << item;
        // The file left by the previous item is removed, so its presence later proves that this
        // very key press saved.
        std::filesystem::remove(quick);
        // The number 115 is both the character 's' and the key code of F4. The tag alone tells
        // them apart, so the same number is sent twice with different results expected.
        app->KeyPressEvent(115, aKeyTag::Char);
        EXPECT_FALSE(std::filesystem::exists(quick)) << item;
        app->KeyPressEvent(115, aKeyTag::Key);
        EXPECT_TRUE(std::filesystem::exists(quick)) << item;
        // The three screens go back through different objects and areas: 97001 and 32003 through
        // area 0, the calendar's 38003 through area 20.
        Click(item == 97001 ? 97001 : item == 38000 ? 38003 : 32003, item == 38000 ? 20 : 0);
        EXPECT_EQ(app->GetActPuzId(), kActCloseUp) << item;
    }
}

// The act's own bag-use handler runs first and may take the item away,
// change the screen or empty the bag; the system space's then runs on the
// world as it finds it.
TEST_F(SysItems, ActHandlerChangingTheWorldFirst) {
    struct Case {
        std::int32_t item;
        std::function<void(aApplication&)> act;
    };
    // The handlers remove the item being used, empty the bag, close the bar, switch to a node or
    // to one of the family's own screens, or start a jump. They run in the middle of the item's
    // use, so the code after them must not rely on what it read before.
    const std::vector<Case> cases = {
        {97001, [](aApplication& a) { a.BagRem(97001); }},
        {97001, [](aApplication& a) { a.BagRemAll(); a.PuzSetAct(38001, 1, 1); }},
        {97001, [](aApplication& a) { a.GetBagList()->Close(); a.RotSetAct(kActNode, 1, 1); }},
        {38000, [](aApplication& a) { a.BagRem(38000); a.RotSetAct(kActNode, 1, 1); }},
        {32003, [](aApplication& a) { a.BagRemAll(); a.PuzSetAct(32001, 1, 1); }},
        {987002, [](aApplication& a) { a.BagRemAll(); }},
        {987001, [](aApplication& a) { a.GamJmp(50); }},
        {97001, [](aApplication& a) { a.GamJmp(50); }},
    };
    for (const Case& c : cases) {
        EnterAct(3, false);
        // The flags are lowered along with refilling the bag, because a screen opened in the
        // previous round was never left through its button and would refuse to open again.
        for (std::int32_t id : {97001, 38000, 32003}) {
            app->BagAdd(id);
            app->VarSetByte(id == 97001 ? 98015 : id == 38000 ? 98008 : 98009, 0);
        }
        app->GetBagList()->Open();
        // The change is made inside the recorded bag-use call, which places it after the act has
        // been told and before the system space acts on the item.
        recorder.onCall = [&](aApplication& a, const HandlerCall& call) {
            if (call.kind == "bagUse") c.act(a);
        };
        Use(c.item);
        // The callback refers to this round's case, so it is taken off before later calls could
        // reach it.
        recorder.onCall = nullptr;
        // Only the rows that call GamJmp end in mode 4. Item 987001 would by itself jump to 101,
        // so a code of 50 shows that it did not override the act's jump.
        if (app->GetMode() == 4) {
            // The act's jump stands: the item neither opens nor travels.
            EXPECT_EQ(app->GetJumpCode(), 50) << c.item;
            EXPECT_EQ(app->GetSpace(), 3) << c.item;
            EXPECT_EQ(app->VarGetByte(98015), 0) << c.item;
        } else {
            EXPECT_EQ(app->BagGetHel(), 0) << c.item;
            if (c.item == 97001 || c.item == 38000 || c.item == 32003) EXPECT_EQ(app->GetSpace(), 100) << c.item;
        }
        // The screen is not closed by its button here. Space, mode and jump code are set back
        // directly, so that the next round starts in the act whatever this one did.
        app->SetSpaceSoft(3);
        Access::Mode(*app) = 2;
        Access::JumpCode(*app) = 0;
    }
    EXPECT_EQ(Logged(), Lines{});
}

// A world whose system space has the variables but none of the screens:
// the items change nothing but the hand, and say why.
TEST(SysItemsWithoutScreens, ChangeNothingAndLog) {
    TestPlatform p;
    TestWorld world{p};
    world.WriteGood();
    LogCapture errors;
    auto app = std::make_unique<aApplication>();
    ASSERT_TRUE(app->Init(p.window));
    aWorldDefinitions d;
    // The system space gets screen 1 and the test's own screen 3001, plus the variables the items
    // read and write. The item screens are left out on purpose, so the existence check is what
    // stops the items and not a missing variable.
    d.system = [](aApplication& a) {
        a.SetSpaceSoft(100);
        a.AddPuz(1);
        a.AddPuz(3001);
        for (std::uint32_t id : {98005u, 98008u, 98009u, 98010u, 98011u, 98013u, 98015u, 98016u, 98017u, 98018u,
                                 38004u, 32000u, 99804u, 99805u})
            a.VarDefByte(id, 0);
        for (std::uint32_t id : {98014u, 38000u, 32000u}) a.VarDefDwrd(id, 0);
    };
    app->SetWorldDefinitions(d);
    app->InitContent();
    app->AddSpace(3, "A03", "A03", 101, 1);
    app->SetSpaceSoft(3);
    ASSERT_TRUE(app->PuzSetAct(3001, 1, 1));
    errors.Clear();
    // Without the hand's cursors in this world.
    auto logged = [&] {
        Lines kept;
        for (const std::string& line : errors.Lines())
            if (line.find("aCursorHandler::Set") == std::string::npos) kept.push_back(line);
        return kept;
    };
    // The last item, 12345, belongs to no screen. It must leave the world alone without a message,
    // which is why four items give three lines.
    for (std::int32_t item : {38000, 32003, 97001, 12345}) {
        app->GetBagList()->SetHeld(item);
        app->BagUseEvent(item, 0);
        EXPECT_EQ(app->GetSpace(), 3) << item;
        EXPECT_EQ(app->GetActPuzId(), 3001) << item;
        // The three open flags are added up, so a single one that was raised before the screen was
        // looked for would make the sum differ from 0.
        EXPECT_EQ(app->VarGetByte(98008) + app->VarGetByte(98009) + app->VarGetByte(98015), 0) << item;
        EXPECT_EQ(Access::MenuEpizode(*app), 0) << item;
        app->BagRelHel();
    }
    EXPECT_EQ(logged(), (Lines{"Error 0: aApplication::SysBagUse -> Screen does not exist ->  38001",
                                     "Error 0: aApplication::SysBagUse -> Screen does not exist ->  32000",
                                     "Error 0: aApplication::SysBagUse -> Screen does not exist ->  97000"}));

    // The way back to a place that is gone logs and stays.
    app->VarSetByte(98018, 3);
    // No place has the id 4711. It is tried first as a close-up and then, with 98013 at 1, as a
    // node; each attempt adds one line to the three from the items, which makes five.
    app->VarSetDwrd(98014, 4711);
    app->SysObjClick(97001, 0, 0, 1, 0, 0);
    app->VarSetByte(98013, 1);
    app->SysObjClick(97001, 0, 0, 1, 0, 0);
    EXPECT_EQ(app->GetActPuzId(), 3001);
    EXPECT_EQ(logged().size(), 5u);
    EXPECT_EQ(logged().back(), "Error 0: aApplication::SysObjClick -> Can not return to node ->  4711");
    app.reset();
}

}  // namespace
