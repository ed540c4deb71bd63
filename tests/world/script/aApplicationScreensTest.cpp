// Close-up, node and exit rows: refusals with their lines and codes (the
// current space, 1, where a row says so), the view angle, the close-up mode
// and ambient music.
#include "tests/world/script/ScriptWorldFixture.h"

#include <functional>
#include <string>

#include "engine/animation/aImageHandle.h"
#include "engine/sound/aSoundItem.h"
#include "world/model/aMovability.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

namespace {
// Checks the script calls for close-ups, nodes and exits in two ways. Refusals are kept in tables
// that a shared runner works through, comparing the result and the exact lines, after which the
// test confirms that lists and values are unchanged. The other tests make accepted calls and read
// the model back, covering exit switching, the view angle, the close-up mode, ambient music and
// the source of backgrounds. Several of them set application state directly through Access before
// the call that depends on it.
struct ScreenRow {
    const char* what;
    // Calls whose own result is not looked at, such as AddPuz and AddRot, are wrapped to return
    // true, so their rows test only the lines.
    std::function<bool(aApplication&)> call;
    bool result;
    Lines lines;
};

// Being a free function, it cannot reach the fixture's Take, so the test passes it in. The
// callable must return the lines since its last use and start afresh, or rows would see each
// other's lines.
void RunRows(const std::vector<ScreenRow>& rows, aApplication& app, const std::function<Lines()>& take) {
    for (const ScreenRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.call(app), row.result);
        // The take comes after the call and once per row, even for a row that expects several
        // lines, because the whole list is compared in order.
        EXPECT_EQ(take(), row.lines);
    }
}
}  // namespace

TEST_F(ScriptWorld, CloseUpAndNodeRowsRefuseWithTheirOneLine) {
    // The view angle row expects the space number 1 in its text, so the test stops here if the
    // world starts in another space.
    ASSERT_EQ(Space(), 1);
    // Registers sound 402 with kind 5, so the rows that use it get past the test for an unknown
    // sound and reach the test of the kind. Sound 499 stays unregistered for the other case.
    NoiceAdd(402, 5, "talk", 1, 0, true, 9);
    // The ambient rows go one check deeper each time: the screen's id, the sound's id, the sound's
    // kind, then the item itself. Each passes valid values for the checks before its own. The fade
    // needs more than one frame, so 1 and 0 are refused, and that failure is reported by the item,
    // the screen and the script call in turn.
    const std::vector<ScreenRow> rows = {
        {"AddPuz twice", [](aApplication& a) { a.AddPuz(W::kDesk); return true; }, true,
         {"Error 10000: aApplication::AddPuz -> ID already exists -> 101"}},
        {"AddRot twice", [](aApplication& a) { a.AddRot(W::kHall, "x", 0, 3); return true; }, true,
         {"Error 10000: aApplication::AddRot -> ID already exists-> 201"}},
        {"BgrImg missing", [](aApplication& a) { return a.PuzAddBgrImg(77, "b.tga", 0, 16, 1); }, false,
         {"Error 10000: aApplication::PuzAddBgrImg -> Wrong Puzzle ID -> 77"}},
        {"SetMod missing", [](aApplication& a) { return a.PuzSetMod(77, 2, 1); }, false,
         {"Error 10000: PuzSetMod -> Wrong ID for Puzzle; pp == NULL -> 77"}},
        {"AmbSou close-up", [](aApplication& a) { return a.PuzAddAmbSou(77, W::kAmbient, 80, 0, 1, 1, 10); }, false,
         {"Error 10000: PuzAddAmbSou -> Wrong ID for Puzzle; pp == NULL -> 77"}},
        {"AmbSou sound", [](aApplication& a) { return a.PuzAddAmbSou(W::kDesk, 499, 80, 0, 1, 1, 10); }, false,
         {"Error 10000: aApplication::PuzAddAmbSou -> Sound ID does not exist ->  499"}},
        {"AmbSou kind 5", [](aApplication& a) { return a.PuzAddAmbSou(W::kDesk, 402, 80, 0, 1, 1, 10); }, false,
         {"Error 10000: aApplication::PuzAddAmbSou -> Only ASOUNDTYPE_AMBIENTMUSIC is legal ->  5"}},
        // The item's line, the close-up's, then the row's own; the item is
        // not kept.
        {"AmbSou one frame", [](aApplication& a) { return a.PuzAddAmbSou(W::kDesk, W::kAmbient, 80, 0, 1, 1, 1); },
         false,
         {"Error 10000: aSoundItem::Init -> Fade number of frames have to be greater than 1 ->  1",
          "Error 10000: aPuzzle::AddAmbientSound -> Init failed ->  401",
          "Error 10000: PuzAddAmbSou -> Can not Add Ambient Sound  ->  401"}},
        {"ComBufLen missing", [](aApplication& a) { return a.SetComBufLen(77, 5); }, false,
         {"Error 10000: aApplication::SetComBufLen -> Wrong Rotation ID -> 77"}},
        {"RotSetAlp missing", [](aApplication& a) { return a.RotSetAlp(77, 5.0f); }, false,
         {"Error 10000: RotSetAlp -> Wrong Rotation ID -> Zone, ID:  1, 77"}},
        {"FreOn missing", [](aApplication& a) { return a.RotSetFreOn(77); }, false,
         {"Error 10000: aApplication::RotSetFreOn -> Wrong Rotation ID -> 77"}},
        {"RotAmb node", [](aApplication& a) { return a.RotAddAmbSou(77, W::kAmbient, 80, 0, 1, 1, 10); }, false,
         {"Error 10000: aApplication::RotAddAmbSou -> Wrong Rotation ID -> 77"}},
        {"RotAmb sound", [](aApplication& a) { return a.RotAddAmbSou(W::kHall, 499, 80, 0, 1, 1, 10); }, false,
         {"Error 10000: aApplication::RotAddAmbSou -> Sound ID does not exist ->  499"}},
        {"RotAmb kind 5", [](aApplication& a) { return a.RotAddAmbSou(W::kHall, 402, 80, 0, 1, 1, 10); }, false,
         {"Error 201: aApplication::RotAddAmbSou -> Only ASOUNDTYPE_AMBIENTMUSIC is legal ->  5"}},
        {"RotAmb one frame", [](aApplication& a) { return a.RotAddAmbSou(W::kHall, W::kAmbient, 80, 0, 1, 1, 0); },
         false,
         {"Error 10000: aSoundItem::Init -> Fade number of frames have to be greater than 1 ->  0",
          "Error 10000: aRotation::AddAmbientSound -> Init failed ->  401",
          "Error 10000: RotAddAmbSou -> Can not Add Ambient Sound  ->  401"}},
    };
    RunRows(rows, *app, [this] { return Take(); });
    // Adding the desk and the hall a second time must not append a duplicate, so the lists keep
    // their three close-ups and two nodes.
    EXPECT_EQ(app->GetPuzList()->count, 3);
    EXPECT_EQ(app->GetRotList()->count, 2);
    // The desk had one ambient sound before the rows ran. The item that failed on its single fade
    // frame must not remain in the list as a second entry.
    EXPECT_EQ(app->GetPuz(W::kDesk)->GetAmbientSounds()->count, 1);
    EXPECT_EQ(app->GetRot(W::kHall)->GetAmbientSounds()->count, 1);
    // The repeated AddRot passed 3 as its last argument. Two levels here show that the existing
    // node was not set up anew with the values of the refused call.
    EXPECT_EQ(app->GetRot(W::kHall)->GetLevelCount(), 2);
}

// The number after "Error" differs between these calls: some give the current space, 1, and others
// the fixed 10000. Rows for close-ups and nodes that look alike can therefore not share an
// expected line.
TEST_F(ScriptWorld, ExitRowsRefuseWithTheirLinesAndCodes) {
    // The hall's exit 0 leads to a node and exit 1 to a close-up, so each setter is refused on the
    // other's index. With two exits, 2 is the first index out of range. In the range rows the text
    // ends with the node, the on or off flag, the start and the end: switching off 1 to 0 gives
    // 201, 0, 1, 0.
    const std::vector<ScreenRow> rows = {
        {"RotToRot to", [](aApplication& a) { return a.RotAddMovToRot(W::kHall, 77, "", 0, 0, 1, 1, 1, 0, 0); }, false,
         {"Error 1: RotAddMovToRot -> Wrong TO Rotation ID -> 77"}},
        {"RotToRot from", [](aApplication& a) { return a.RotAddMovToRot(77, W::kHall, "", 0, 0, 1, 1, 1, 0, 0); },
         false, {"Error 10000: RotAddMovToRot -> Wrong FROM Rotation ID -> 77"}},
        {"RotToPuz to", [](aApplication& a) { return a.RotAddMovToPuz(W::kHall, 77, "", 0, 0, 1, 1, 1, 0, 0); }, false,
         {"Error 1: RotAddMovToPuz -> Wrong TO Puzzle ID -> 77"}},
        {"RotToPuz from", [](aApplication& a) { return a.RotAddMovToPuz(77, W::kDesk, "", 0, 0, 1, 1, 1, 0, 0); },
         false, {"Error 10000: RotAddMovToPuz -> Wrong FROM Rotation ID -> 77"}},
        {"PuzToRot to", [](aApplication& a) { return a.PuzAddMovToRot(W::kDesk, 77, "", 0, 0, 1, 1, 1, 0, 0); }, false,
         {"Error 10000: PuzAddMovToRot -> Wrong TO Rotation ID -> 77"}},
        {"PuzToRot from", [](aApplication& a) { return a.PuzAddMovToRot(77, W::kHall, "", 0, 0, 1, 1, 1, 0, 0); },
         false, {"Error 10000: PuzAddMovToRot -> Wrong FROM Rotation ID -> 77"}},
        {"PuzToPuz to", [](aApplication& a) { return a.PuzAddMovToPuz(W::kDesk, 77, "", 0, 0, 1, 1, 1, 0, 0); }, false,
         {"Error 10000: PuzAddMovToPuz -> Wrong TO Puzzle ID -> 77"}},
        {"PuzToPuz from", [](aApplication& a) { return a.PuzAddMovToPuz(77, W::kDesk, "", 0, 0, 1, 1, 1, 0, 0); },
         false, {"Error 10000: PuzAddMovToPuz -> Wrong FROM Puzzle ID -> 77"}},
        {"SetToRot node", [](aApplication& a) { return a.RotSetMovToRot(77, 0, 1, 2, 3, 0, 1, 4, 5, 6); }, false,
         {"Error 1: RotSetMovToRot -> Wrong Rotation ID; pr == NULL -> 77"}},
        {"SetToRot at count", [](aApplication& a) { return a.RotSetMovToRot(W::kHall, 2, 1, 2, 3, 0, 1, 4, 5, 6); },
         false, {"Error 1: RotSetMovToRot -> Wrong ID for Movability -> 201, 2"}},
        {"SetToRot -1", [](aApplication& a) { return a.RotSetMovToRot(W::kHall, -1, 1, 2, 3, 0, 1, 4, 5, 6); }, false,
         {"Error 1: RotSetMovToRot -> Wrong ID for Movability -> 201, -1"}},
        {"SetToRot kind", [](aApplication& a) { return a.RotSetMovToRot(W::kHall, 1, 1, 2, 3, 0, 1, 4, 5, 6); }, false,
         {"Error 1: RotSetMovToRot -> Wrong Type for Movability -> 201, 1"}},
        {"SetToPuz kind", [](aApplication& a) { return a.RotSetMovToPuz(W::kHall, 0, 1, 2, 3, 0, 1); }, false,
         {"Error 1: RotSetMovToPuz -> Wrong type for Movability -> 201, 0"}},
        {"SetToPuz node", [](aApplication& a) { return a.RotSetMovToPuz(77, 0, 1, 2, 3, 0, 1); }, false,
         {"Error 1: RotSetMovToPuz -> Wrong Rotation ID; pr == NULL -> 77"}},
        {"PuzSetToRot kind", [](aApplication& a) { return a.PuzSetMovToRot(W::kDesk, 1, 1, 2, 3); }, false,
         {"Error 10000: PuzSetMovToRot -> Wrong Type for Movability -> 101, 3"}},
        {"PuzSetToRot at count", [](aApplication& a) { return a.PuzSetMovToRot(W::kDesk, 2, 1, 2, 3); }, false,
         {"Error 10000: PuzSetMovToRot -> Wrong ID for Movability -> 101, 2"}},
        {"PuzSetToRot close-up", [](aApplication& a) { return a.PuzSetMovToRot(77, 0, 1, 2, 3); }, false,
         {"Error 10000: PuzSetMovToRot -> Wrong Puzzle ID; pp == NULL -> 77"}},
        {"PuzOnOff", [](aApplication& a) { return a.PuzSetMovOn(77); }, false,
         {"Error 1: PuzSetMovOnOrOff -> Wrong Puzzle ID; pr == NULL -> 77"}},
        {"RotOnOff", [](aApplication& a) { return a.RotSetMovOnOrOff(77, 1); }, false,
         {"Error 1: RotSetMovOnOrOff -> Wrong Rotation ID; pr == NULL ->  77, 1"}},
        {"range node", [](aApplication& a) { return a.RotSetMovRanOn(77, 0, 0); }, false,
         {"Error 1: RotSetMovOnOrOff(INT CHAR INT INT ) -> Wrong Rotation ID; pr == NULL -> 77, 1, 0, 0"}},
        {"range reversed", [](aApplication& a) { return a.RotSetMovRanOff(W::kHall, 1, 0); }, false,
         {"Error 1: RotSetMovOnOrOff(INT CHAR INT INT ) -> FromMov is greater than toMove ->  201, 0, 1, 0"}},
        {"range from -1", [](aApplication& a) { return a.RotSetMovOnOrOff(W::kHall, 1, -1, 1); }, false,
         {"Error 1: RotSetMovOnOrOff(INT CHAR INT INT ) -> FromMov is not in range ->  201, 1, -1, 1"}},
        {"range to count", [](aApplication& a) { return a.RotSetMovOnOrOff(W::kHall, 1, 0, 2); }, false,
         {"Error 1: RotSetMovOnOrOff(INT CHAR INT INT ) -> ToMov is not in range ->  201, 1, 0, 2"}},
    };
    RunRows(rows, *app, [this] { return Take(); });
    // Rows with a valid start and an unknown target must not leave a half-made exit on the hall,
    // and the same holds for the desk below.
    EXPECT_EQ(app->GetRot(W::kHall)->GetMovability()->count, 2);
    EXPECT_EQ(app->GetPuz(W::kDesk)->GetMovability()->count, 2);
    const aMovability* first = app->GetRot(W::kHall)->GetMovability()->Get<aMovability>(0);
    // The row that treats exit 0 as an exit to a close-up passes 1, 2 and 3 as new values, so a
    // setter that wrote before testing the kind would have replaced the 83.
    EXPECT_FLOAT_EQ(first->GetLeaveAlpha(), 83.0f);  // untouched by the refused sets
    // The reversed range 1 to 0 is the row that asks to switch the hall's exits off. Exit 0 still
    // being on shows that it did not touch either end.
    EXPECT_EQ(first->GetHotSpot()->GetActive(), 1);
}

// An inverted rectangle is a warning here and not a refusal: the call returns true and the exit is
// added.
TEST_F(ScriptWorld, InvertedCloseUpExitsStayWithTwoWarningsNodeExitsWithNone) {
    EXPECT_TRUE(app->PuzAddMovToPuz(W::kDrawer, W::kDesk, "", 50, 60, 10, 20, 1, 0, 0));
    // The corners are 50, 60 and 10, 20, so both axes are inverted, and x is reported before y.
    EXPECT_EQ(Take(), (Lines{"Error 10000: aApplication::PuzAddMovToPuz -> x2 is smaller than x1",
                             "Error 10000: aApplication::PuzAddMovToPuz -> y2 is smaller than y1"}));
    // Only y is inverted this time: 0 to 10 is in order and 60 to 20 is not, which shows that the
    // axes are tested separately.
    EXPECT_TRUE(app->PuzAddMovToRot(W::kDrawer, W::kHall, "", 0, 60, 10, 20, 1, 0, 0));
    EXPECT_EQ(Take(), Lines{"Error 10000: aApplication::PuzAddMovToRot -> y2 is smaller than y1"});
    EXPECT_TRUE(app->ObjAddPuzAcc(W::kKey, W::kDrawer, 9, 9, 1, 1, 1, 0, 0));
    EXPECT_EQ(Take(), (Lines{"Error 10000: aApplication::ObjAddPuzAcc -> x2 is smaller than x1",
                             "Error 10000: aApplication::ObjAddPuzAcc -> y2 is smaller than y1"}));
    EXPECT_TRUE(app->RotAddMovToRot(W::kRoom, W::kHall, "", 50, 60, 10, 20, 1, 0, 0));
    // The same corners that gave two warnings on a close-up pass without a line on a node.
    EXPECT_EQ(Take(), Lines{});
    // Both exits added to the drawer above are counted, including their inverted rectangles.
    EXPECT_EQ(app->GetPuz(W::kDrawer)->GetMovability()->count, 2);

    // Switching keeps the order; a whole range.
    EXPECT_TRUE(app->RotSetMovRanOff(W::kHall, 0, 1));
    // A range whose start equals its end is valid and switches one exit. Both were switched off
    // just before, so only exit 1 may come back on.
    EXPECT_TRUE(app->RotSetMovOnOrOff(W::kHall, 1, 1, 1));
    auto active = [&](int i) {
        return app->GetRot(W::kHall)->GetMovability()->Get<aMovability>(i)->GetHotSpot()->GetActive();
    };
    EXPECT_EQ(active(0), 0);
    EXPECT_EQ(active(1), 1);
    EXPECT_TRUE(app->RotSetMovOn(W::kHall));
    // Exit 0 was still off after the single range, so it is the one that shows the call without a
    // range reaching every exit.
    EXPECT_EQ(active(0), 1);
    EXPECT_TRUE(app->PuzSetMovOff(W::kDesk));
    // Looks at the desk's last exit, index 1, so a switch that stopped after the first would be
    // noticed.
    EXPECT_EQ(app->GetPuz(W::kDesk)->GetMovability()->Get<aMovability>(1)->GetHotSpot()->GetActive(), 0);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(ScriptWorld, RotSetAlpStoresTheScriptAngleLessA135AndKeepsPitchAndFov) {
    aRotation* hall = app->GetRot(W::kHall);
    // Pitch and field of view get values of their own first, so a call that reset the whole camera
    // would be caught in the loop.
    hall->Camera().pitch = 7.0f;
    hall->Camera().fov = 60.0f;
    // The call subtracts 135 and adds 360 once if the result is negative: 100 gives -35 and is
    // stored as 325, but -300 gives -435 and is stored as -75. Nothing is taken off at the upper
    // end, so 600 is stored as 465. The frame then brings the stored angle into one turn, making
    // -75 into 285 and 465 into 105.
    const struct {
        float alpha, stored, afterFrame;
    } table[] = {{100.0f, 325.0f, 325.0f}, {135.0f, 0.0f, 0.0f},    {174.0f, 39.0f, 39.0f},
                 {0.0f, 225.0f, 225.0f},   {-300.0f, -75.0f, 285.0f}, {600.0f, 465.0f, 105.0f}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.alpha);
        EXPECT_TRUE(app->RotSetAlp(W::kHall, row.alpha));
        EXPECT_FLOAT_EQ(hall->Camera().yaw, row.stored);
        EXPECT_FLOAT_EQ(hall->Camera().pitch, 7.0f);
        EXPECT_FLOAT_EQ(hall->Camera().fov, 60.0f);
        // The stored angle is checked before these two calls and the final one after them, because
        // they bring it into range. Running them earlier would hide the difference between the two
        // columns.
        hall->FrameStep();
        hall->SetUpCamera();
        EXPECT_FLOAT_EQ(hall->Camera().yaw, row.afterFrame);
    }
    EXPECT_TRUE(app->RotSetFreOn(W::kHall));
    EXPECT_EQ(hall->Camera().freeze, 1);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(ScriptWorld, PuzSetModFreezesTheActiveNodeOnceAndFreesItAgain) {
    aRotation* hall = app->GetRot(W::kHall);
    aPuzzle* overlay = app->GetPuz(W::kOverlay);
    // Sets the active node directly, without a scene change, so the mode change has a camera to
    // freeze.
    Access::ActRot(*app) = hall;
    EXPECT_TRUE(app->PuzSetMod(W::kOverlay, 2, W::kOverlayButton));
    EXPECT_EQ(hall->Camera().freeze, 1);
    // The cast matches the unsigned type of the stored object id and avoids a comparison of mixed
    // signs.
    EXPECT_EQ(overlay->GetModeObject(), static_cast<std::uint32_t>(W::kOverlayButton));
    Take();  // emptying the hand selects the default cursor, which this world may lack
    // A second restriction: silent, refused, the first mode object kept.
    EXPECT_FALSE(app->PuzSetMod(W::kOverlay, 2, 55));
    // The refused call carried 55 as its object, so the old id here shows that the refusal comes
    // before anything is stored.
    EXPECT_EQ(overlay->GetModeObject(), static_cast<std::uint32_t>(W::kOverlayButton));
    EXPECT_EQ(Take(), Lines{});
    EXPECT_TRUE(app->PuzSetMod(W::kOverlay, 1, 0));
    EXPECT_EQ(overlay->GetMode(), 1u);
    // Going back to mode 1 must release the camera that mode 2 froze, or the node under the
    // close-up could no longer be turned.
    EXPECT_EQ(hall->Camera().freeze, 0);
    EXPECT_TRUE(app->PuzSetMod(W::kOverlay, 1, 0));  // free again is a change
    // Undoes the direct assignment above, so the application is left without an active node when
    // the test ends.
    Access::ActRot(*app) = nullptr;
}

TEST_F(ScriptWorld, AmbientMusicIsAcceptedOnlyOfKindTwo) {
    // The second argument is the kind. With 2 the sound passes the test that refuses kind 5 in the
    // table of close-up and node rows.
    NoiceAdd(403, 2, "wind", 1, 0, true, 9);
    EXPECT_TRUE(app->PuzAddAmbSou(W::kDrawer, 403, 70, -20, 1, 2, 10));
    // Stops the test if nothing was added, because the next line reads entry 0 of the list.
    ASSERT_EQ(app->GetPuz(W::kDrawer)->GetAmbientSounds()->count, 1);
    const aSoundItem* item = app->GetPuz(W::kDrawer)->GetAmbientSounds()->Get<aSoundItem>(0);
    EXPECT_EQ(item->enabled, 1);
    EXPECT_EQ(item->leaveMode, 2u);
    // The owner is the close-up that received the item, not the sound's id 403.
    EXPECT_EQ(item->ownerId, static_cast<std::uint32_t>(W::kDrawer));
    EXPECT_EQ(Take(), Lines{});
}

// A background reads from the art archive only when both the application's
// read source and its space's are the archive; else it is the loose file
// under the root of its registration (the disc for 1, the install for 2).
TEST_F(ScriptWorld, BackgroundsReadFromTheArchiveOnlyInAnArtSpaceWithTheArchiveSet) {
    // Adds a second space with its own folder, A09, so the cases can compare it with space 1,
    // whose folder is A01. The test cannot go on without it.
    ASSERT_TRUE(app->AddSpace(9, "Art", "A09", 102, 1));
    // One combination of read source, space and root, with the source and path expected of the
    // background. In both source fields 'f' is the archive and 'e' the loose file.
    struct Case {
        char appSource;
        std::int32_t space;
        std::uint8_t root;
        char handleSource;
        std::string path;
    };
    const std::string disc = app->GetCDPath(), install = app->GetInstallPath();
    // With 'f' and space 1 the background still falls back to 'e', and with 'e' space 9 does so
    // too; only 'f' with space 9 stays 'f'. The archive path then has neither a root nor the
    // space's folder, so it is the same for roots 1 and 2.
    const Case cases[] = {
        {'e', 1, 1, 'e', disc + "DATA\\A01\\IMAGE\\b.tga"},
        {'f', 1, 1, 'e', disc + "DATA\\A01\\IMAGE\\b.tga"},
        {'e', 1, 2, 'e', install + "DATA\\A01\\IMAGE\\b.tga"},
        {'e', 9, 1, 'e', disc + "DATA\\A09\\IMAGE\\b.tga"},
        {'e', 9, 2, 'e', install + "DATA\\A09\\IMAGE\\b.tga"},
        {'f', 9, 1, 'f', "\\IMAGE\\b.tga"},
        {'f', 9, 2, 'f', "\\IMAGE\\b.tga"},
    };
    // Raised before each use, so the cases get the ids 601 to 607. Each needs a fresh close-up,
    // since AddPuz refuses an id that exists.
    std::int32_t id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("read source ") + c.appSource + ", space " + std::to_string(c.space) + ", root " +
                     std::to_string(c.root));
        // The space, the read source and the root must all be set before the background is added,
        // because the handle is expected to reflect the state at that moment.
        ASSERT_TRUE(app->SetSpaceSoft(c.space));
        Access::ReadSource(*app) = c.appSource;
        Access::RegistrationRoot(*app) = c.root;
        app->AddPuz(++id);
        ASSERT_TRUE(app->PuzAddBgrImg(id, "b.tga", 0, 16, 1));
        const aImageHandle* background = app->GetPuz(id)->GetBackground();
        // Guards the reads below, which go through this pointer.
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetReadFrom(), static_cast<std::uint8_t>(c.handleSource));
        EXPECT_EQ(background->GetSpaceId(), c.space);
        std::uint8_t loadFrom = 0;
        // The path is put together on request from the handle's source, root and space. The first
        // argument is an output that the call needs, and its value is not checked here.
        EXPECT_EQ(background->ComposePath(loadFrom), c.path);
    }
    EXPECT_EQ(Take(), Lines{});
}
