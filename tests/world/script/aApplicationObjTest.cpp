// The object and presentation rows: each refusal writes exactly its one
// line and changes nothing; the rows that stay true after an inner refusal.
#include "tests/world/script/ScriptWorldFixture.h"

#include <functional>

#include "engine/animation/aImageHandle.h"
#include "world/model/aAccesibility.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

namespace {
// Drives the script calls for objects and their presentations against a small prepared world. One
// test runs a table of refused calls, compares each result and the lines it wrote, then checks the
// world's counts. The other makes accepted calls and reads their effect back from the model. A
// table entry pairs a call with its expected result and its exact lines. All entries of the table
// share one application, so a refusal that changed something would show in a later row or in the
// closing checks.
struct ObjRow {
    const char* what;
    // The wide signed result lets one table hold success flags, where false and true become 0 and
    // 1, and coordinates, where a bad image number gives -1.
    std::function<std::int64_t(aApplication&)> call;
    std::int64_t result;
    // Compared as a whole list, so an extra, missing or reordered line fails the row just as a
    // wrong text does.
    Lines lines;
};
}  // namespace

// Object 9 and the close-up or node 77 stand for ids that do not exist, while the lamp, the desk
// and the hall do. Where two ids are bad, the line shows which is looked up first: adding a text
// with object 9 and close-up 77 names only the object.
TEST_F(ScriptWorld, ObjectRowsRefuseWithTheirOneLine) {
    // Shows up as 301 in the expected lines. The lambdas that need it capture it by value.
    const std::int32_t L = W::kLamp;
    // The bad indexes sit right at the limits. The lamp has three accesibilities, two
    // presentations and one image in presentation 0, so 3, 2 and 1 are the first invalid numbers,
    // and -1 probes the lower end. For ranges, 3 to 2 is reported as reversed although 3 is also
    // too big, and -1 to 9 names only the start. A bad image number gives -1, but a bad
    // presentation or object gives 0, which could also be a real coordinate, so only the line
    // tells those apart.
    const ObjRow rows[] = {
        {"ObjAddPre missing", [](aApplication& a) { return a.ObjAddPre(9); }, 0,
         {"Error 10000: aApplication::ObjAddPre -> Object ID does not exist -> 9"}},
        {"RemObj missing", [](aApplication& a) { return a.RemObj(9); }, 0,
         {"Error 10000: aApplication::RemObj -> ID does not exist -> 9"}},
        {"PasDraCur missing", [](aApplication& a) { return a.ObjSetPasDraCur(9, 1, 2, 3, 3, 4, 5, 6); }, 0,
         {"Error 10000: ObjSetPasDraCur -> Object ID does not exist -> 9"}},
        {"ActDraCur missing", [](aApplication& a) { return a.ObjSetActDraCur(9, 1, 2, 3, 3, 4, 5, 6); }, 0,
         {"Error 10000: ObjSetActDraCur -> Object ID does not exist -> 9"}},
        {"PuzAcc object", [](aApplication& a) { return a.ObjAddPuzAcc(9, W::kDesk, 0, 0, 1, 1, 1, 0, 0); }, 0,
         {"Error 10000: aApplication::ObjAddPuzAcc -> Object ID does not exist -> 9"}},
        {"PuzAcc close-up", [L](aApplication& a) { return a.ObjAddPuzAcc(L, 77, 0, 0, 1, 1, 1, 0, 0); }, 0,
         {"Error 10000: aApplication::ObjAddPuzAcc -> Puzzle ID does not exist -> 77"}},
        {"RotAcc node", [L](aApplication& a) { return a.ObjAddRotAcc(L, 77, 0, 0, 1, 1, 1, 0, 0); }, 0,
         {"Error 10000: aApplication::ObjAddRotAcc -> Rotation ID does not exist -> 77"}},
        {"AccKey at count", [L](aApplication& a) { return a.ObjSetPuzAccKey(L, 3, 13); }, 0,
         {"Error 10000: aObject::SetAccesibilityKey -> Not exist ->  301, 3, 13"}},
        {"AccKey -1", [L](aApplication& a) { return a.ObjSetPuzAccKey(L, -1, 27); }, 0,
         {"Error 10000: aObject::SetAccesibilityKey -> Not exist ->  301, -1, 27"}},
        {"OnOrOff missing", [](aApplication& a) { return a.ObjSetAccOnOrOff(9, 1); }, 0,
         {"Error 10000: ObjSetAccOnOrOff(INT id, CHAR v) -> Object ID does not exist -> 9"}},
        {"range missing", [](aApplication& a) { return a.ObjSetAccOnOrOff(9, 1, 0, 0); }, 0,
         {"Error 10000: aApplication::ObjSetAccOnOrOff -> Object ID does not exist -> 9"}},
        // Checked in order; the object id is the code of the range lines.
        {"range reversed", [L](aApplication& a) { return a.ObjSetAccOnOrOff(L, 1, 3, 2); }, 0,
         {"Error 301: aApplication::ObjSetAccOnOrOff -> FromAcc is greater than toAcc ->  3"}},
        {"range from -1", [L](aApplication& a) { return a.ObjSetAccOnOrOff(L, 1, -1, 9); }, 0,
         {"Error 301: aApplication::ObjSetAccOnOrOff -> FromAcc is not in range ->  -1"}},
        {"range to count", [L](aApplication& a) { return a.ObjSetAccOnOrOff(L, 1, 0, 3); }, 0,
         {"Error 301: aApplication::ObjSetAccOnOrOff -> ToAcc is not in range ->  3"}},
        {"RanOn stays true", [L](aApplication& a) { return a.ObjSetAccRanOn(L, 0, 3); }, 1,
         {"Error 301: aApplication::ObjSetAccOnOrOff -> ToAcc is not in range ->  3"}},
        {"AccOn stays true", [](aApplication& a) { return a.ObjSetAccOn(9); }, 1,
         {"Error 10000: ObjSetAccOnOrOff(INT id, CHAR v) -> Object ID does not exist -> 9"}},
        {"ImgToPuz close-up", [L](aApplication& a) { return a.ObjPreAddImgToPuz(L, 0, 77, "x.tga", 0, 0, 1, 1, 0); },
         0, {"Error 10000: aApplication::ObjPreAddImgToPuz -> Puzzle ID does not exist -> 77"}},
        {"ImgToPuz pre at count", [L](aApplication& a) { return a.ObjPreAddImgToPuz(L, 2, W::kDesk, "x", 0, 0, 1, 1, 0); },
         1, {"Error 10000: aObject::addObjectImageToPuz -> Wrong Presentation ID ->  301, 2"}},
        {"AniToPuz object", [](aApplication& a) { return a.ObjPreAddAniToPuz(9, 0, W::kDesk, "w", 1, 0, 0, 1, 0, 4, 10.0f, 16); },
         0, {"Error 10000: aApplication::ObjPreAddAniToPuz -> Object ID does not exist -> 9"}},
        {"ImgToRot node", [L](aApplication& a) { return a.ObjPreAddImgToRot(L, 0, 77, 0); }, 0,
         {"Error 10000: aApplication::ObjPreAddImgToRot -> Puzzle ID does not exist -> 77"}},
        {"ImgToRot level at count", [L](aApplication& a) { return a.ObjPreAddImgToRot(L, 0, W::kHall, 2); }, 0,
         {"Error 10000: aApplication::ObjPreAddImgToRot -> Rotation Layer number is too big -> 301, 0, 201, 2"}},
        {"ImgToRot level -1", [L](aApplication& a) { return a.ObjPreAddImgToRot(L, 0, W::kHall, -1); }, 0,
         {"Error 10000: aApplication::ObjPreAddImgToRot -> Rotation Layer number is too big -> 301, 0, 201, -1"}},
        {"AniToRot level at count", [L](aApplication& a) { return a.ObjPreAddAniToRot(L, 0, W::kHall, 2, 4, 10.0f, 16); },
         0, {"Error 301: aApplication::ObjPreAddAniToRot -> Rotation Layer number is too big -> 2"}},
        {"AniToRot level -1", [L](aApplication& a) { return a.ObjPreAddAniToRot(L, 0, W::kHall, -1, 4, 10.0f, 16); },
         0, {"Error 301: aApplication::ObjPreAddAniToRot -> Rotation Layer number is too big -> -1"}},
        {"TxtToPuz object", [](aApplication& a) { return a.ObjPreAddTxtToPuz(9, 0, 77, "t", 0, 0, 1, 0, 0, 0, -1, -1, -1); },
         0, {"Error 10000: aApplication::ObjPreAddTxtToPuz -> Object ID is wrong -> 9"}},
        {"TxtToPuz close-up", [L](aApplication& a) { return a.ObjPreAddTxtToPuz(L, 0, 77, "t", 0, 0, 1, 0, 0, 0, -1, -1, -1); },
         0, {"Error 10000: aApplication::ObjPreAddTxtToPuz -> Puzzle ID is wrong -> 77"}},
        {"Sho pre at count", [L](aApplication& a) { return a.ObjPreSho(L, 2); }, 1,
         {"Error 10000: aObject::ShowPresentation -> Wrong Presentation ID ->  301, 2"}},
        {"Sho pre -1", [L](aApplication& a) { return a.ObjPreSho(L, -1); }, 1,
         {"Error 10000: aObject::ShowPresentation -> Wrong Presentation ID ->  301, -1"}},
        {"Sho missing", [](aApplication& a) { return a.ObjPreSho(9, 0); }, 0,
         {"Error 10000: ObjPreSho -> Object ID does not exist -> 9"}},
        {"Hid missing", [](aApplication& a) { return a.ObjPreHid(9, 4); }, 0,
         {"Error 10000: ObjPreHid -> Object ID does not exist -> 9, 4"}},
        {"HidDeaPuz missing", [](aApplication& a) { return a.ObjPreHidDeaPuz(9, 0); }, 0,
         {"Error 10000: ObjPreHidDeaPuz -> Object ID does not exist -> 9"}},
        {"Sho all missing", [](aApplication& a) { return a.ObjPreSho(9); }, 0,
         {"Error 10000: ObjPreSho(INT id) -> Object ID does not exist -> 9"}},
        {"Hid all missing", [](aApplication& a) { return a.ObjPreHid(9); }, 0,
         {"Error 10000: ObjPreHid(INT id) -> Object ID does not exist -> 9"}},
        {"HidDea all missing", [](aApplication& a) { return a.ObjPreHidDeaPuz(9); }, 0,
         {"Error 10000: ObjPreHidDeaPuz(INT id) -> Object ID does not exist -> 9"}},
        {"GetX image beyond", [L](aApplication& a) { return a.ObjPreGetImgCooOnPuzX(L, 0, 1); }, -1,
         {"Error 10000: aObjectPresentation::GetImgCooOnPuzX -> Image number is to big ->  1"}},
        {"GetY image -1", [L](aApplication& a) { return a.ObjPreGetImgCooOnPuzY(L, 0, -1); }, -1,
         {"Error 10000: aObjectPresentation::GetImgCooOnPuzY -> Image number is to big ->  -1"}},
        {"GetX pre beyond", [L](aApplication& a) { return a.ObjPreGetImgCooOnPuzX(L, 5, 0); }, 0,
         {"Error 10000: aObject::ObjPreGetImgCooOnPuzX -> Wrong Presentation ID ->  301, 5"}},
        {"GetX missing", [](aApplication& a) { return a.ObjPreGetImgCooOnPuzX(9, 0, 0); }, 0,
         {"Error 10000: aApplication::ObjPreGetImgCooOnPuzX -> Object ID is wrong -> 9"}},
        {"AniIde beyond", [L](aApplication& a) { return a.ObjPreSetAniIdeOnPuz(L, 0, 0, 555); }, 0,
         {"Error 555: aObjectPresentation::ObjPreSetAniIdeOnPuz -> Animation number is too big ->  0"}},
        {"AniIdeRot missing", [](aApplication& a) { return a.ObjPreSetAniIdeOnRot(9, 0, 0, 1); }, 0,
         {"Error 10000: aApplication::ObjPreSetAniIdeOnRot -> Object ID is wrong -> 9"}},
        {"SetAniCoo missing", [](aApplication& a) { return a.ObjPreSetAniCooOnPuz(9, 0, 0, 0); }, 0,
         {"Error 10000: aApplication::ObjPreSetAniCooOnPuz I -> Object ID is wrong -> 9"}},
        {"SetTxt beyond", [L](aApplication& a) { return a.ObjPreSetTxtToPuz(L, 1, 1, "x"); }, 0,
         {"Error 10000: aObjectPresentation::ObjPreSetTxtToPuz -> Text ID is too big ->  1"}},
        {"TxtCoo -1", [L](aApplication& a) { return a.ObjPreSetTxtCooToPuz(L, 1, -1, 0, 0); }, 0,
         {"Error 10000: aObjectPresentation::ObjPreSetCooToPuz -> Text ID is too big ->  -1"}},
        {"TxtWid missing", [](aApplication& a) { return a.ObjPreGetTxtWid(9, 0, 0); }, 0,
         {"Error 10000: aApplication::ObjPreGetTxtWid -> Object ID is wrong -> 9"}},
    };
    // The world is not rebuilt between rows, so a new row must be a refusal that leaves the lamp,
    // the desk and the hall as they were. A call that succeeds here would upset the counts checked
    // after the loop.
    for (const ObjRow& row : rows) {
        // Names the row in the failure message of both checks below, which would otherwise point
        // to the same two source lines for every entry.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.call(*app), row.result);
        // Take has to run once per row, after the call: it hands over the lines written since the
        // last Take, so skipping it would push one row's lines into the next row's comparison.
        EXPECT_EQ(Take(), row.lines);
    }
    // Nothing was added by the refusals.
    EXPECT_EQ(app->GetObj(W::kLamp)->AccesibilityCount(), 3);
    // The rows that use presentation 2 or 5 must not create the missing presentation on demand.
    EXPECT_EQ(app->GetObj(W::kLamp)->PresentationCount(), 2);
    EXPECT_EQ(app->GetObj(W::kLamp)->GetPresentation(0)->ImageCount(), 1);
    // Adding an image to presentation 2 returns 1 although the presentation is refused, so the
    // result alone proves nothing. The desk's unchanged image count shows that no image was left
    // behind on the close-up.
    EXPECT_EQ(app->GetPuz(W::kDesk)->Images().count, 1);
    // The refused ranges 0 to 3 and -1 to 9 both cover accesibility 1 and ask for on. Its hot spot
    // still being off shows that the limits are tested before any switching, not while walking the
    // range.
    EXPECT_EQ(app->GetObj(W::kLamp)->GetAccesibility(1)->GetHotSpot()->GetActive(), 0);
}

// The steps build on each other: each expected state is the one left by the calls before it, so
// moving or removing a call changes the numbers that follow.
TEST_F(ScriptWorld, SwitchingRangesShowingAndAskingWork) {
    const std::int32_t L = W::kLamp;
    aObject* lamp = app->GetObj(L);
    // Reads the hot spot through the lamp each time, so the lambda gives the current state after
    // every switch.
    auto on = [&](int i) { return lamp->GetAccesibility(i)->GetHotSpot()->GetActive(); };
    EXPECT_TRUE(app->ObjSetAccOnOrOff(L, 1, 1, 2));
    // The weights 1, 2 and 4 make the sum a bit pattern that says which hot spots are on. The
    // range 1 to 2 includes both ends, and 7 also needs hot spot 0, which was on already.
    EXPECT_EQ(on(0) + on(1) * 2 + on(2) * 4, 7);
    EXPECT_TRUE(app->ObjSetAccRanOff(L, 0, 1));
    // Switching off 0 to 1 takes away 1 and 2 from the 7, leaving only the 4 of the last hot spot.
    EXPECT_EQ(on(0) + on(1) * 2 + on(2) * 4, 4);
    EXPECT_TRUE(app->ObjSetAccOnOrOff(L, 7));  // anything but 1 is off
    // Hot spot 2 was the only one still on, so it is the one that shows the call without a range
    // reaching the end of the list.
    EXPECT_EQ(on(2), 0);
    EXPECT_TRUE(app->ObjSetAccOn(L));
    EXPECT_EQ(on(0) + on(1) * 2 + on(2) * 4, 7);
    // Index 1 is inside the lamp's three accesibilities, so the key is stored; the table of
    // refusals covers 3 and -1.
    EXPECT_TRUE(app->ObjSetPuzAccKey(L, 1, 13));
    EXPECT_EQ(lamp->GetAccesibility(1)->GetHotSpot()->GetKey(), 13);

    aRotation* hall = app->GetRot(W::kHall);
    EXPECT_TRUE(app->ObjPreSho(L, 0));
    EXPECT_EQ(lamp->GetPresentation(0)->IsShown(), 1);
    // Showing presentation 0 also acts on the hall: it turns on level 1 of that node. The level
    // state is checked on the node itself because the presentation's own flag would not reveal a
    // missed update there.
    EXPECT_EQ(hall->GetLevelState(1), 1u);
    EXPECT_TRUE(app->ObjPreHid(L));
    // Without a presentation number the call hides all of them, and the hall's level has to go
    // back to 0 with its presentation.
    EXPECT_EQ(hall->GetLevelState(1), 0u);
    EXPECT_TRUE(app->ObjPreSho(L));
    // Presentation 1 is checked because the earlier call showed only number 0, so this one can
    // only be on through the call that shows all.
    EXPECT_EQ(lamp->GetPresentation(1)->IsShown(), 1);
    EXPECT_TRUE(app->ObjPreHidDeaPuz(L, 1));
    EXPECT_EQ(lamp->GetPresentation(1)->IsShown(), 0);

    // The setter takes no image number, while the getters do, so the position is read back from
    // image 0, the only image of presentation 0. Different values for x and y would expose swapped
    // coordinates.
    EXPECT_TRUE(app->ObjPreSetImgCooOnPuz(L, 0, 33, 44));
    EXPECT_EQ(app->ObjPreGetImgCooOnPuzX(L, 0, 0), 33);
    EXPECT_EQ(app->ObjPreGetImgCooOnPuzY(L, 0, 0), 44);
    EXPECT_TRUE(app->ObjPreSetTxtToPuz(L, 1, 0, "Lamp!"));
    // Only a positive width is asked for, so the check does not depend on the exact measure of the
    // text.
    EXPECT_GT(app->ObjPreGetTxtWid(L, 1, 0), 0);
    // The single Take at the end covers the whole test: none of the accepted calls above may write
    // a line.
    EXPECT_EQ(Take(), Lines{});
}
