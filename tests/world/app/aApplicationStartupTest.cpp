// Start-up after Init, the bag Init makes, going to an episode with its disc
// check, the start points, the world reset and the game jump.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/aCursor.h"
#include "engine/animation/aCursorHandler.h"
#include "engine/core/aPtrArray.h"
#include "engine/image/aImage.h"
#include "engine/shell/Shell.h"
#include "tests/support/ListTestWorld.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/world/app/AppFixture.h"
#include "world/app/aLanguageHandler.h"
#include "world/app/aZoneHandler.h"
#include "world/model/aHotSpot.h"
#include "world/screens/aList.h"

namespace {

// The tests take an application through start-up and then check what it registered, or carry on to
// episode changes, start points and world resets. Start writes a good set of files, then runs
// Init, InitSpacesAndCursors and InitContent in that order. World definitions have to be set
// before Start, because InitContent is what calls them. Start handlers can be installed
// afterwards, as they run only when an episode or start point is asked for. Tests that need other
// files or a failing Init call the steps themselves.
class Startup : public AppFixture {
protected:
    // Init and the two start-up steps, as the shell's first timer runs them.
    bool Start() {
        world.WriteGood();
        // The later steps are not run on an application whose Init failed.
        if (!Init()) return false;
        app->InitSpacesAndCursors();
        app->InitContent();
        return true;
    }
};

}  // namespace

TEST_F(Startup, RegistersEpisodesSpacesAndTheTwelveCursorsWithoutALine) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(errors.Lines(), Lines{});
    aZoneHandler& zones = *app->GetZoneHandler();
    // Pairs of episode and disc number. Episodes 1 and 12 have 0, episode 2 is on disc 1 and
    // episodes 3 to 6 are on disc 2; the disc check test below relies on the same numbers.
    const std::vector<std::pair<int, int>> discs = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {12, 0}};
    for (auto [episode, disc] : discs) EXPECT_EQ(zones.GetEpizodeCD(episode), disc) << episode;
    // CHECKCD 0: every episode is on the disc in the drive.
    EXPECT_EQ(app->GameEpizodeOnCD(3), 1);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(app->SpaIsArt(n), 102) << n;
        EXPECT_EQ(zones.GetZoneLoadFrom(n), 1) << n;
    }
    EXPECT_EQ(app->GetSpaDirNam(7), "a07");
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetEpizode(), 1);
    for (int id = 1; id <= 7; ++id) EXPECT_NE(app->GetLanHan()->GetLanguageName(id), "") << id;
    // In their order, with their types and hot spots.
    struct Cur {
        int id, type, hotX, hotY;
    };
    // Get takes a position and not an id, so the order of these rows matters. The ids have gaps:
    // there is no 52 and no 58.
    const Cur cursors[] = {{54, 3, 0, 0},   {51, 3, 8, 8},   {50, 3, 24, 2},  {53, 4, 24, 2},
                           {55, 3, 24, 2},  {56, 3, 15, 2},  {57, 3, 15, 2},  {59, 4, 17, 14},
                           {60, 3, 24, 2},  {61, 3, 24, 2},  {62, 3, 24, 2},  {63, 3, 24, 2}};
    // Stops the test on a wrong count, before Get is called with a position that may not exist.
    ASSERT_EQ(app->GetCurHan()->Count(), 12);
    for (int i = 0; i < 12; ++i) {
        aCursor* c = app->GetCurHan()->Get(i);
        EXPECT_EQ(c->GetID(), cursors[i].id) << i;
        EXPECT_EQ(c->GetType(), cursors[i].type) << i;
        EXPECT_EQ(c->HotX(), cursors[i].hotX) << i;
        EXPECT_EQ(c->HotY(), cursors[i].hotY) << i;
    }
    EXPECT_EQ(app->GetMode(), 0);
}

TEST_F(Startup, TheBagIsMadeClosedWithItsGeometryPicturesAndControls) {
    ASSERT_TRUE(Start());
    aList* bag = app->GetBagList();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(app->GetBag(), bag);
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_EQ(bag->GetScrollPeriod(), 500u);
    EXPECT_EQ(bag->GetHeld(), 0);
    EXPECT_EQ(bag->GetItemCount(), 0u);
    EXPECT_EQ(bag->GetActionCount(), 0u);
    for (std::size_t i = 0; i < aList::kImageCount; ++i) EXPECT_NE(bag->GetImage(i), nullptr) << i;
    EXPECT_EQ(Access::ReadSource(*app), 'e');

    // Five buttons, ten item slots, four action slots, four action items and
    // the extra one, in that order.
    const auto& c = bag->GetControls();
    // 5 + 10 + 4 + 4 + 1 controls. The item slots therefore take indexes 5 to 14, the action slots
    // 15 to 18, the action items 19 to 22, and the extra one is 23. The rows below check both ends
    // of the slot groups.
    ASSERT_EQ(c.size(), 24u);
    struct Row {
        std::size_t index;
        std::int32_t code, value;
        std::uint8_t on;
        std::int32_t x, y;  // a point inside
    };
    const Row rows[] = {
        {0, 1001, 1001, 0, 5, 100},  {1, 1002, 1002, 0, 615, 100}, {2, 1003, 1003, 1, 520, 20},
        {3, 1005, 1005, 1, 400, 20}, {4, 1006, 1006, 1, 110, 5},   {5, 1004, 0, 0, 22, 40},
        {14, 1004, 9, 0, 600, 75},   {15, 1007, 1, 1, 300, 20},    {18, 1007, 4, 1, 300, 50},
        {19, 1008, 0, 0, 22, 40},    {23, 1008, 3, 1, 530, 40},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const aHotSpot& h = *c[r.index];
        EXPECT_EQ(h.GetKind(), aList::kControlKind);
        // A control keeps its code in the hot spot's extra field and its value in the cursor id
        // field, so that id is not a cursor here.
        EXPECT_EQ(h.GetExtra(), r.code);
        EXPECT_EQ(h.GetCursorId(), r.value);
        EXPECT_EQ(h.GetActive(), r.on);
    }
    // Slot 9 spans x 561 to 619 (its borders excluded), y 35 to 76.
    aHotSpot slot9 = *c[14];
    // Slot 9 is off in the bag, as its row above says. Switching on a copy leaves the bag's own
    // control as it was.
    slot9.SwitchOn();
    EXPECT_TRUE(slot9.IsIn(561, 35));
    EXPECT_FALSE(slot9.IsIn(560, 35));
    EXPECT_FALSE(slot9.IsIn(619, 35));
    EXPECT_FALSE(slot9.IsIn(561, 76));
    // Closing a closed bar changes nothing.
    bag->Close();
    EXPECT_FALSE(bag->IsOpen());
}

TEST_F(Startup, EachMissingBagPictureStopsInitAtIt) {
    const char* const pictures[] = {"bagbgr.tga", "bag_h.tga",   "actbgr.tga",  "bag_h2.tga", "but_b2h.bmp",
                                    "but_sh1.tga", "but_sh2.tga", "but_sh3.tga", "but_sh4.tga"};
    for (const char* picture : pictures) {
        SCOPED_TRACE(picture);
        // Every round gets a fresh application, and WriteGood puts back the picture the round
        // before removed, so just one is missing at a time.
        app = std::make_unique<aApplication>();
        world.WriteGood();
        // Checks that the picture was there to remove; a misspelt name would otherwise leave the
        // files complete.
        ASSERT_EQ(std::remove(p.HostPath(std::string("LIST/") + picture).c_str()), 0);
        EXPECT_FALSE(Init());
        ASSERT_FALSE(errors.Lines().empty());
        // Only the last line is compared, so lines logged before it do not matter.
        EXPECT_EQ(errors.Lines().back(), "Error 10000: aApplication::Init -> Can not init Bag");
        // Nothing after the bag was made.
        EXPECT_EQ(Access::Timer(*app), nullptr);
        EXPECT_EQ(Access::Var(*app), nullptr);
        EXPECT_EQ(Access::ReadSource(*app), 'e');
        app.reset();
        EXPECT_EQ(GetApplication(), nullptr);
    }
}

TEST_F(Startup, ContentRunsSystemFirstThenActsInOrderWithTheirRootsAndSources) {
    std::vector<std::string> order;
    aWorldDefinitions d;
    // Each entry joins the registration root and the read source in force during the call: "sy 2e"
    // is root 2 and source e, "1 1f" is act 1 with root 1 and source f.
    d.system = [&](aApplication& a) {
        order.push_back("sy " + std::to_string(a.GetRegistrationRoot()) + a.GetReadSource());
    };
    // Act 4 gets no function, which must be passed over without a log line and without stopping
    // the acts after it. n is captured by value because the functions run long after the loop has
    // ended.
    for (int n = 1; n <= 10; ++n)
        if (n != 4)
            d.acts[static_cast<std::size_t>(n - 1)] = [&, n](aApplication& a) {
                order.push_back(std::to_string(n) + " " + std::to_string(a.GetRegistrationRoot()) + a.GetReadSource());
            };
    app->SetWorldDefinitions(d);
    ASSERT_TRUE(Start());
    EXPECT_EQ(order, (std::vector<std::string>{"sy 2e", "1 1f", "2 1f", "3 1f", "5 1f", "6 1f", "7 1f", "8 1f",
                                               "9 1f", "10 1f"}));
    // The system content ran with root 2, so this shows that the root does not stay there.
    EXPECT_EQ(Access::RegistrationRoot(*app), 1);
    // The current space is the loose system space.
    EXPECT_EQ(Access::ReadSource(*app), 'e');
    EXPECT_EQ(Access::SubtitlesWanted(*app), 1);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Startup, StartPointsRunForTheirGroupsOnly) {
    ASSERT_TRUE(Start());
    std::vector<std::pair<int, int>> calls;
    // Every group gets a recording function, so a group missing from the calls was turned away by
    // LoadSave and not just left without a handler.
    for (int g = 1; g <= aHandlerTable::kGroups; ++g)
        Access::Handlers(*app).start[static_cast<std::size_t>(g - 1)] = [&](aApplication&, std::int32_t group,
                                                                             std::int32_t index) {
            calls.emplace_back(group, index);
        };
    for (int group : {1, 2, 6, 7, 11, 12, 13, 0, -1}) app->LoadSave(group, 5);
    // Group 2 is accepted with index 5 but not with 1000, so the index is checked as well as the
    // group.
    app->LoadSave(2, 1000);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{2, 5}, {6, 5}, {12, 5}}));
    // CHECKCD 0: episode 3 is on the disc in the drive; its start point runs.
    calls.clear();
    // The second argument becomes the index handed to the episode's start function.
    EXPECT_EQ(app->SetEpizode(3, 11), 1);
    EXPECT_EQ(app->GetEpizode(), 3);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{3, 11}}));
}

TEST_F(Startup, DiscCheckReadsCdIniForEveryEpisodeButTheSystemOne) {
    world.WriteGood();
    // Written after WriteGood so that the disc check is on. Start cannot be used here, as it would
    // write the good files again.
    world.WriteFlIni("3\nCDPATH: CDROM\nLANGUAGE: ENG\nCHECKCD: 1\n");
    ASSERT_TRUE(Init());
    app->InitSpacesAndCursors();
    app->InitContent();
    errors.Clear();
    std::vector<int> ran;
    for (int g : {2, 3})
        Access::Handlers(*app).start[static_cast<std::size_t>(g - 1)] = [&](aApplication&, std::int32_t group,
                                                                             std::int32_t) { ran.push_back(group); };
    struct Case {
        const char* cdIni;  // null: no file
        int episode;
        int result;
    };
    // Episode 2 needs disc 1 and episode 3 needs disc 2. 257 passes for disc 1 because its low
    // byte is 1 (256 + 1). Text that is no number and a missing file both count as the wrong disc.
    const Case cases[] = {
        {"1", 2, 1}, {"257", 2, 1}, {"2", 2, 0}, {"junk", 2, 0}, {nullptr, 2, 0}, {"2", 3, 1}, {"1", 3, 0},
    };
    std::filesystem::create_directories(p.HostPath("data"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cdIni ? c.cdIni : "missing") + " " + std::to_string(c.episode));
        // Takes away the file of the row before, so that the row without one really has none. The
        // result is ignored because there may be nothing to remove.
        std::remove(p.HostPath("data/cd.ini").c_str());
        if (c.cdIni) p.WriteHostFile("data/cd.ini", c.cdIni);
        ran.clear();
        EXPECT_EQ(app->SetEpizode(c.episode, 4), c.result);
        if (c.result == 1) {
            EXPECT_EQ(ran, std::vector<int>{c.episode});
            EXPECT_EQ(app->GetEpizode(), c.episode);
        } else {
            EXPECT_EQ(ran, std::vector<int>{});
            // The start index is kept although the start function did not run.
            EXPECT_EQ(app->GetPendingStart(), 4);
            // A refused change does not stay in the episode reached before: the second row leaves
            // episode 2 current, and the refusal in the third ends in episode 1 and the system
            // space.
            EXPECT_EQ(app->GetEpizode(), 1);
            EXPECT_EQ(app->GetSpace(), 100);
        }
        errors.Clear();
    }
    // The system episode never asks.
    std::remove(p.HostPath("data/cd.ini").c_str());
    EXPECT_EQ(app->SetEpizode(1, 0), 1);
}

TEST_F(Startup, GameJumpSetsModeFourAndTheCode) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(app->GamJmp(302));
    EXPECT_EQ(app->GetMode(), 4);
    EXPECT_EQ(app->GetJumpCode(), 302);
}

TEST_F(Startup, ResetAndContentTwentyTimesLeaveTheWorldAsAtStartUp) {
    aWorldDefinitions d;
    d.system = [](aApplication& a) {
        a.AddPuz(1);
        a.AddObj(2, "o", "o", 0);
    };
    d.acts[0] = [](aApplication& a) {
        a.AddPuz(101);
        a.AddRot(201, "hall", 0, 0);
        a.AddObj(301, "lamp", "lamp", 0);
        a.VarDefByte(5, 1);
        a.TimSta(7, 100);
    };
    app->SetWorldDefinitions(d);
    ASSERT_TRUE(Start());
    for (int cycle = 0; cycle < 20; ++cycle) {
        SCOPED_TRACE(cycle);
        // These three values are moved off their start-up state first; otherwise the checks after
        // ClearWorld would pass even if it left them alone.
        Access::MenuEpizode(*app) = 3;
        Access::InputFlags(*app)[0] = 0;
        app->GetBagList()->SetHeld(301);
        ASSERT_TRUE(app->ClearWorld());
        EXPECT_EQ(app->GetBagList()->GetHeld(), 0);
        EXPECT_EQ(app->GetObjList()->count, 0);
        EXPECT_EQ(app->GetPuzList()->count, 0);
        EXPECT_EQ(app->GetRotList()->count, 0);
        // Looking up by id is checked apart from the counts, so an entry still reachable after its
        // list was emptied would show.
        EXPECT_EQ(app->GetObj(301), nullptr);
        EXPECT_EQ(app->GetPuz(101), nullptr);
        EXPECT_EQ(app->GetRot(201), nullptr);
        EXPECT_FALSE(app->TimIsOn(7));
        EXPECT_EQ(Access::MenuEpizode(*app), 0);
        EXPECT_EQ(Access::InputFlags(*app)[0], 1);
        EXPECT_EQ(Access::FrozenRot(*app), nullptr);
        EXPECT_EQ(ASV_SaveImage, nullptr);
        app->InitContent();
        // Objects 2 and 301, close-ups 1 and 101, node 201. Content left over from a cycle would
        // make these counts grow with each round.
        EXPECT_EQ(app->GetObjList()->count, 2);
        EXPECT_EQ(app->GetPuzList()->count, 2);
        EXPECT_EQ(app->GetRotList()->count, 1);
        EXPECT_NE(app->GetObj(301), nullptr);
        EXPECT_EQ(app->GetBagList()->GetItemCount(), 0u);
        EXPECT_FALSE(app->GetBagList()->IsOpen());
    }
    // Covers all twenty rounds, so defining variable 5 and the same ids again after a reset must
    // not log anything.
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Startup, TheShellBuildsTheApplicationAndOpensTheMenuAfterIt) {
    // The shell makes an application of its own, and GetApplication gives a single one, so the
    // fixture's goes first.
    app.reset();
    ResetShell();
    world.WriteGood();
    int built = 0;
    ShellOptions o;
    o.runMs = 4500;
    o.makeApplication = [&] {
        ++built;
        // The start menu needs the system space's menu screen.
        // The menu's handlers are the system space's own; here they only
        // record, as the test world has few of their objects.
        static RecordingHandlerTable handlers;
        // static keeps the handlers alive after this function returns, while the application is
        // still in use. The application itself passes to the shell through the returned pointer.
        auto* a = new aApplication;
        a->SetWorldDefinitions(ListTestWorld::SystemOnly());
        handlers.Install(*a);
        return std::unique_ptr<aShellClient>(a);
    };
    // Filled in by the hook just before the shell destroys the application, since nothing can be
    // read from it once WinMain has returned. If the hook never runs or finds another kind of
    // client, these values stay and the checks below fail.
    std::int32_t mode = -1, cursors = 0, space = 0;
    o.beforeDestroy = [&] {
        auto* a = dynamic_cast<aApplication*>(Shell.application.get());
        if (!a) return;
        mode = a->GetMode();
        cursors = a->GetCurHan()->Count();
        space = a->GetSpace();
    };
    errors.Clear();
    EXPECT_EQ(WinMain(o), 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(mode, 2);  // the main menu's close-up
    EXPECT_EQ(cursors, 12);
    EXPECT_EQ(space, 100);
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(GetApplication(), nullptr);
    // Leaves no shell state behind for the tests that follow.
    ResetShell();
}
