// The script test world registers cleanly through the script interface:
// screens, exits in add order with their view values, objects with their
// hot spots and presentations, the ambient sound, and the id maps.
#include "tests/world/script/ScriptWorldFixture.h"

#include "engine/core/aPtrArray.h"
#include "engine/sound/aSoundItem.h"
#include "world/model/aAccesibility.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

// Checks the world that SetUp registers, then builds the application anew to see how names and ids
// behave on a fresh one. The first two tests only read the registered world. The last two destroy
// the application, empty the sound table and call Init again without running the definitions, so
// they start without the script world. Where log lines are expected, Take returns and clears them,
// so each comparison covers only the calls since the previous one.
TEST_F(ScriptWorld, RegistersEverythingWithoutALine) {
    // Compares the copy that SetUp kept, because the log itself was cleared after registration and
    // would be empty here in any case.
    EXPECT_EQ(registrationLines, Lines{});
    // The pointer checks are asserts, since the lines after them read through the pointer.
    ASSERT_NE(app->GetPuz(W::kOverlay), nullptr);
    EXPECT_EQ(app->GetPuz(W::kOverlay)->GetAccesibility()->count, 1);
    aRotation* hall = app->GetRot(W::kHall);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetLevelCount(), 2);
    EXPECT_FALSE(hall->IsLoaded());  // nothing read before it becomes active
    EXPECT_EQ(hall->GetAccesibility()->count, 1);
    EXPECT_EQ(hall->GetAmbientSounds()->count, 1);
    aPuzzle* desk = app->GetPuz(W::kDesk);
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->GetAccesibility()->count, 2);
    EXPECT_EQ(desk->Images().count, 1);
    EXPECT_EQ(desk->Texts().count, 1);
    EXPECT_EQ(desk->GetAmbientSounds()->count, 1);
    aObject* lamp = app->GetObj(W::kLamp);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->AccesibilityCount(), 3);
    EXPECT_EQ(lamp->PresentationCount(), 2);
    EXPECT_EQ(app->ObjGetNam(W::kKey), "key");
    EXPECT_EQ(app->GetObj(W::kKey)->PassiveDrag().hotX, 5);
    EXPECT_EQ(app->GetObj(W::kKey)->PassiveDrag().readFrom, 'e');
}

TEST_F(ScriptWorld, ExitsKeepTheirAddOrderAndViewValues) {
    // One exit and what it must hold. node tells which lookup finds the screen, a rotation when
    // true and a puzzle when false, and index is the exit's place in add order.
    struct Expected {
        std::int32_t screen;
        bool node;
        std::int32_t index;
        // In the rows the type follows the two ends: rotation to rotation is 0, rotation to puzzle
        // 1, puzzle to rotation 2 and puzzle to puzzle 3.
        std::uint32_t target, type;
        // Alpha, beta and field of view on leaving; aa, ab and af are the same three on arriving.
        float la, lb, lf;
        std::uint8_t turn;
        float aa, ab, af;
    };
    // An exit that was given no values holds 0, 0, 85 on both sides and turn mode 2. The hall's
    // exit to the desk has leave values of its own but arrives with 0, 0, 85; the desk's exit to
    // the room is the reverse and keeps turn mode 2.
    const Expected table[] = {
        {W::kHall, true, 0, W::kRoom, 0, 83.0f, 0.3f, 87.0f, 1, 83.0f, 0.3f, 87.0f},
        {W::kHall, true, 1, W::kDesk, 1, 10.0f, -5.0f, 80.0f, 0, 0.0f, 0.0f, 85.0f},
        {W::kDesk, false, 0, W::kRoom, 2, 0.0f, 0.0f, 85.0f, 2, 100.0f, 2.0f, 75.0f},
        // No set operation: the defaults of a new exit.
        {W::kDesk, false, 1, W::kDrawer, 3, 0.0f, 0.0f, 85.0f, 2, 0.0f, 0.0f, 85.0f},
        {W::kRoom, true, 0, W::kHall, 0, 0.0f, 0.0f, 85.0f, 2, 0.0f, 0.0f, 85.0f},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(testing::Message() << e.screen << "/" << e.index);
        aPtrArray* exits = e.node ? app->GetRot(e.screen)->GetMovability() : app->GetPuz(e.screen)->GetMovability();
        const aMovability* m = exits->Get<aMovability>(e.index);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetTargetId(), e.target);
        EXPECT_EQ(m->GetType(), e.type);
        EXPECT_FLOAT_EQ(m->GetLeaveAlpha(), e.la);
        EXPECT_FLOAT_EQ(m->GetLeaveBeta(), e.lb);
        EXPECT_FLOAT_EQ(m->GetLeaveFov(), e.lf);
        // Zero for each exit in the table, so it has no column.
        EXPECT_EQ(m->GetValue(), 0u);
        EXPECT_EQ(m->GetTurnMode(), e.turn);
        EXPECT_FLOAT_EQ(m->GetArriveAlpha(), e.aa);
        EXPECT_FLOAT_EQ(m->GetArriveBeta(), e.ab);
        EXPECT_FLOAT_EQ(m->GetArriveFov(), e.af);
    }
    // Together with indexes 0 and 1 above, the count shows that the hall has no further exit.
    EXPECT_EQ(app->GetRot(W::kHall)->GetMovability()->count, 2);
    EXPECT_STREQ(app->GetRot(W::kHall)->GetMovability()->Get<aMovability>(1)->GetName(), "hall_desk");
}

TEST_F(ScriptWorld, AddObjTakesAObjIniNamesAndRefusesADuplicate) {
    // aObj.ini names 7001 and gives 7002 an empty entry.
    app.reset();
    // Same order as in TearDown: the application goes first, then the sounds, which it does not
    // take with it.
    NoiceRemoveAll();
    app = std::make_unique<aApplication>();
    // Written before Init, so the entries are there whether the start or AddObj reads them.
    world.WriteObjIni(TestWorld::ObjEntry(7001, "Brass lamp", "brass") + TestWorld::ObjEntry(7002, "", ""));
    ASSERT_TRUE(app->Init(p.window));
    // Drops whatever the start logged, so that the next Take holds the lines of the four AddObj
    // calls alone.
    Take();
    app->AddObj(7001, "lamp", "lamp", 1);
    app->AddObj(7002, "given", "givenicon", 2);
    app->AddObj(7003, "absent", "absenticon", 4);
    app->AddObj(7001, "again", "again", 8);
    // Only the repeated 7001 gives a line. The empty entry of 7002 and the absent one of 7003 are
    // silent, and both objects keep the names passed in.
    EXPECT_EQ(Take(), Lines{"Error 10000: aApplication::AddObj -> ID already exists -> 7001"});
    EXPECT_EQ(app->ObjGetNam(7001), "Brass lamp");
    EXPECT_STREQ(app->GetObj(7001)->GetIcon(), "brass");
    EXPECT_EQ(app->GetObj(7001)->GetFlags(), 1);  // the first registration stays
    EXPECT_EQ(app->ObjGetNam(7002), "given");
    EXPECT_STREQ(app->GetObj(7002)->GetIcon(), "givenicon");
    EXPECT_EQ(app->ObjGetNam(7003), "absent");
    // An unknown id gives an empty name and a line, checked below.
    EXPECT_EQ(app->ObjGetNam(7004), "");
    EXPECT_EQ(Take(), Lines{"Error 10000: aApplication::ObjGetNam -> ID does not exist -> 7004"});
}

TEST_F(ScriptWorld, OldIdsAreNotFoundAfterTheApplicationIsBuiltAgain) {
    app.reset();
    NoiceRemoveAll();
    app = std::make_unique<aApplication>();
    ASSERT_TRUE(app->Init(p.window));
    EXPECT_EQ(app->GetObj(W::kLamp), nullptr);
    EXPECT_EQ(app->GetPuz(W::kDesk), nullptr);
    EXPECT_EQ(app->GetRot(W::kHall), nullptr);
    // Registering one old id brings back that screen only; the desk stays unknown.
    app->AddPuz(W::kDrawer);
    EXPECT_EQ(app->GetPuz(W::kDrawer)->Id(), W::kDrawer);
    EXPECT_EQ(app->GetPuz(W::kDesk), nullptr);
}
