// The world definition model's edge cases, as rows run through the
// definition runner on the script test world: what a row that fails or
// repeats leaves registered, and what it writes to the log.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/aDefinitionRow.h"
#include "engine/core/aPtrArray.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "tests/world/script/ScriptWorldFixture.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aVar.h"

namespace {

using Rows = std::vector<aDefinitionRow>;

// Gives -1 for a node that is not registered, so that a missing node cannot pass for one without
// exits, which gives 0.
std::int32_t ExitCount(aApplication& app, std::int32_t node) {
    aRotation* r = app.GetRot(node);
    return r ? r->GetMovability()->count : -1;
}

// One run of rows and what it must leave behind. The cases share one world that is not rebuilt
// between them, so what a case registers is still there for the cases after it, and a new case
// needs ids that no earlier one took.
struct Case {
    const char* what;
    Rows rows;
    // The whole log of the rows, in order. An empty list demands that they write nothing.
    Lines log;
    // Called for every case without a test for null, so a case with nothing to look at passes an
    // empty lambda. A failed ASSERT inside leaves only the lambda, and the loop goes on with the
    // next case.
    std::function<void(aApplication&)> check;
    // The runner's result, when the case names it.
    std::optional<bool> result = std::nullopt;
};

class DefinitionEdgeCases : public ScriptWorld {};

}  // namespace

TEST_F(DefinitionEdgeCases, EachRowFailsOrRegistersAsTheModelSays) {
    // Both files exist; the compressed one wins.
    p.WriteHostFile("DATA/A01/SOUND/track07.was", "not read at registration");
    // Plain text will do as content, since the case for sound 77 looks only at the log and at the
    // name that was kept. Both files have to be there before its row runs.
    p.WriteHostFile("DATA/A01/SOUND/track07.wav", "not read at registration");

    // The order counts: the first case expects 3 close-ups in all, which holds only before later
    // cases add 150 and 151.
    const Case cases[] = {
        {"a duplicate close-up keeps the first",
         {{.op = Op::AddPuz, .id = W::kDesk}, {.op = Op::PuzAddBgrImg, .id = 999, .name = "x.tga"}},
         {"Error 10000: aApplication::AddPuz -> ID already exists -> 101",
          "Error 10000: aApplication::PuzAddBgrImg -> Wrong Puzzle ID -> 999"},
         [](aApplication& a) {
             // Neither the repeated id nor the background for the unknown id 999 may add a
             // close-up.
             EXPECT_EQ(a.GetPuzList()->count, 3);
             // A close-up made anew by AddPuz has no background, as case 150 below shows, so a
             // background here means that the first one was not replaced.
             ASSERT_NE(a.GetPuz(W::kDesk)->GetBackground(), nullptr);
         }},
        {"a duplicate object, node and byte variable keep the first",
         {{.op = Op::AddObj, .id = W::kLamp, .name = "other", .flags = 8},
          {.op = Op::AddRot, .id = W::kHall, .name = "other", .levels = 5},
          {.op = Op::VarDefByte, .id = 1001, .value = 7}},
         {"Error 10000: aApplication::AddObj -> ID already exists -> 301",
          "Error 10000: aApplication::AddRot -> ID already exists-> 201",
          "Error 10000: aVar::VarDefByte -> ID already exist ->  1001"},
         [](aApplication& a) {
             // The refused rows carry flags 8, 5 levels and value 7. Any of these turning up here
             // would mean that the second registration had overwritten the first.
             EXPECT_EQ(a.GetObj(W::kLamp)->GetFlags(), 1);
             EXPECT_EQ(a.GetRot(W::kHall)->GetLevelCount(), 2);
             EXPECT_EQ(a.VarGetByte(1001), 0);
         }},
        {"an exit to a missing target is refused, then one from a missing source",
         {{.op = Op::RotAddMovToRot, .id = W::kHall, .to = 999, .x = 0, .y = -150, .x2 = 300, .y2 = 150},
          {.op = Op::RotAddMovToRot, .id = 998, .to = 999}},
         {"Error 1: RotAddMovToRot -> Wrong TO Rotation ID -> 999",
          "Error 1: RotAddMovToRot -> Wrong TO Rotation ID -> 999"},
         [](aApplication& a) { EXPECT_EQ(ExitCount(a, W::kHall), 2); }},
        {"level count 0 refuses every level",
         {{.op = Op::ObjPreAddImgToRot, .id = W::kLamp, .to = W::kRoom, .index = 0, .level = 0},
          {.op = Op::ObjPreAddAniToRot,
           .id = W::kLamp,
           .to = W::kRoom,
           .index = 0,
           .level = 0,
           .frames = 15,
           .fps = 15.0F,
           .mode = 16}},
         {"Error 10000: aApplication::ObjPreAddImgToRot -> Rotation Layer number is too big -> 301, 0, 202, 0",
          "Error 301: aApplication::ObjPreAddAniToRot -> Rotation Layer number is too big -> 0"},
         [](aApplication&) {}},
        {"a close-up without a background exists and carries objects",
         {{.op = Op::AddPuz, .id = 150},
          {.op = Op::AddObj, .id = 350},
          {.op = Op::ObjAddPuzAcc, .id = 350, .to = 150, .x = 10, .y = 10, .x2 = 20, .y2 = 20, .cursor = 61},
          {.op = Op::ObjAddPre, .id = 350},
          {.op = Op::ObjPreAddImgToPuz, .id = 350, .to = 150, .index = 0, .name = "p.bmp", .order = 1000}},
         {},
         [](aApplication& a) {
             ASSERT_NE(a.GetPuz(150), nullptr);
             EXPECT_EQ(a.GetPuz(150)->GetBackground(), nullptr);
             EXPECT_EQ(a.GetObj(350)->AccesibilityCount(), 1);
             // Counted at the close-up, which shows that the picture reached the target in .to
             // even though there is no background under it.
             EXPECT_EQ(a.GetPuz(150)->Images().count, 1);
         }},
        {"\"track07.wav\" plays from track07.was when both exist",
         {{.op = Op::SouAdd, .id = 77, .name = "track07.wav", .kind = 2, .loadFrom = 1, .chunkSize = 9}},
         {},
         [](aApplication&) {
             CNoice* s = NoiceIdFind(77);
             ASSERT_NE(s, nullptr);
             // The kept name already has the other extension, so the choice between the two files
             // is made at registration and not when the sound is played.
             EXPECT_STREQ(s->name, "track07.was");
         }},
        {"two ids on one node file are independent nodes",
         {{.op = Op::AddRot, .id = 203, .name = "hall"},
          {.op = Op::RotAddMovToRot, .id = 203, .to = W::kRoom, .x = 0, .y = -150, .x2 = 300, .y2 = 150}},
         {},
         [](aApplication& a) {
             // The shared name gives both ids the same path, while levels and exits belong to each
             // id: 203 was added without .levels and has 0, and its one exit does not show up
             // among the hall's 2.
             EXPECT_EQ(a.GetRot(203)->NodePath(), a.GetRot(W::kHall)->NodePath());
             EXPECT_EQ(a.GetRot(203)->GetLevelCount(), 0);
             EXPECT_EQ(ExitCount(a, 203), 1);
             EXPECT_EQ(ExitCount(a, W::kHall), 2);
         }},
        {"a node whose files are missing is registered without a line, with all 18 levels",
         {{.op = Op::AddRot, .id = 204, .name = "A09S09N09R01", .levels = 18},
          {.op = Op::ObjPreAddImgToRot, .id = W::kLamp, .to = 204, .index = 0, .level = 17},
          {.op = Op::ObjPreAddImgToRot, .id = W::kLamp, .to = 204, .index = 0, .level = 18}},
         {"Error 10000: aApplication::ObjPreAddImgToRot -> Rotation Layer number is too big -> 301, 0, 204, 18"},
         [](aApplication& a) {
             ASSERT_NE(a.GetRot(204), nullptr);
             // The count comes from the row, as there are no files to take it from. Levels count
             // from 0, so 17 is the last one accepted and 18 gives the single log line.
             EXPECT_EQ(a.GetRot(204)->GetLevelCount(), 18);
         }},
        {"an animation of no frames is refused with the start-frame line",
         {{.op = Op::ObjPreAddAniToPuz,
           .id = W::kLamp,
           .to = W::kDesk,
           .index = 0,
           .name = "a01s01n05p02s04",
           .frames = 0,
           .fps = 15.0F,
           .mode = 16}},
         {"Error 10000: aAnimation::SetStartFrame -> Start frame number is wrong 1",
          "Error 10000: aAnimation::Init -> Wrong Start Frame number 1",
          "Error 10000: aObjectPresentation::addAnimationToPuzzle can not Init Animation a01s01n05p02s04"},
         [](aApplication&) {}},
        {"a presentation index beyond the object's is logged and passes as done",
         {{.op = Op::ObjPreSho, .id = W::kLamp, .index = 9}},
         {"Error 10000: aObject::ShowPresentation -> Wrong Presentation ID ->  301, 9"},
         [](aApplication&) {},
         true},
        {"a failing row does not stop the rows after it",
         {{.op = Op::ObjAddPre, .id = 9999}, {.op = Op::AddPuz, .id = 151}},
         {"Error 10000: aApplication::ObjAddPre -> Object ID does not exist -> 9999"},
         [](aApplication& a) { EXPECT_NE(a.GetPuz(151), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case sets a space in its rows, as the definition tables do in their first row, so the
        // act is made current here.
        app->SetSpaceSoft(W::kAct);
        // Drops what the fixture, the previous check or the line above logged, so that the next
        // Take returns only the lines of this case's rows.
        Take();
        const bool result = app->RunDefinition(c.rows.data(), c.rows.size());
        // Taken before the check runs, so that lines its lookups might write are not counted as
        // the rows' own.
        EXPECT_EQ(Take(), c.log);
        // A log line does not imply a false result: showing presentation 9 of the lamp writes an
        // error, and the run still returns true.
        if (c.result) EXPECT_EQ(result, *c.result);
        c.check(*app);
    }
}
