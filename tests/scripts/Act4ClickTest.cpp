// Act 4's clicks, timers, figures and steps on the registered world: every
// row of the click table with its held-item rules and flags, the deadline of
// timers 0 and 1 and the handle that stops only the first, the game-over
// animation, the figures' rests under the lowest and highest draws, and the
// footstep's volume by node.
#include <gtest/gtest.h>

#include "tests/scripts/Act4ScriptTest.h"

namespace {

constexpr std::int32_t kCross = 70044;
// The number names both the thing lying in the scene and the item in the bag: clicking 41012 adds
// 41012 to the bag, and the deadline test then uses it on 41013.
constexpr std::int32_t kHandle = 41012;

struct ClickCase {
    const char* what;
    std::int32_t object, area;
    std::int32_t held;  // 0: empty hand
    // Pairs of byte id and value, written after Run has set the known flags to 0. A flag left out
    // of a case is therefore 0 and need not be listed.
    std::vector<std::pair<std::uint32_t, std::int32_t>> bytes;  // set before the click
    Lines did;
    // When false, the hand must be empty after the click, whether the item was released or there
    // was none.
    bool keepsItem = false;  // the item stays in the hand
};

const char* const kBox4530 = "BoxShow(6, 1, 4530, 280, 234)";

// The tests of the click table go through Run, which puts hand, bag and flags into a known state
// for one click. The timer, animation and step tests raise their events directly.
class Act4Clicks : public Act4Script {
protected:
    // Prepares one case, clicks once, then compares the calls made and what is left in the hand.
    // The order matters: clear, set the bytes, take the item, click. Clearing later would remove
    // what the case asks for.
    void Run(const ClickCase& c) {
        SCOPED_TRACE(c.what);
        Enter();
        // The cases share a world, so an item held or kept by the case before would otherwise
        // count as held in this one.
        app->BagRelHel();
        app->BagRemAll();
        for (const std::uint32_t id : kActBytes) app->VarSetByte(id, 0);
        // Flags read by the click rules beside the act's own list: 99802 for area 99 of 41006,
        // 99803 for the cross, 99809 for the topic at 41007 and 99813 for the one at 41008.
        for (const std::uint32_t id : {99802u, 99803u, 99809u, 99813u}) app->VarSetByte(id, 0);
        for (const auto& [id, value] : c.bytes) app->VarSetByte(id, static_cast<std::uint8_t>(value));
        if (c.held) Hold(c.held);
        // The same pointer position for each click, so that the coordinates in the expected
        // BoxShow calls can be fixed text.
        Pointer(300, 250);
        Click(c.object, c.area);
        EXPECT_EQ(Did(), c.did);
        // A separate check from the call list: it reads the hand itself, so a release that is
        // recorded but does not empty it still fails.
        EXPECT_EQ(app->BagGetHel(), c.keepsItem ? c.held : 0);
    }
};

}  // namespace

TEST_F(Act4Clicks, EachRowOfTheTableCallsWhatItSays) {
    // Where a hot spot starts a talk it often turns itself off and another on, so that the talk is
    // not started twice: area 2 of 41001 gives way to area 3, which opens the topic box from then
    // on.
    const ClickCase cases[] = {
        {"41001 0", 41001, 0, 0, {}, {"PuzSetAct(41610, 1, 1)"}},
        {"41001 1", 41001, 1, 0, {}, {"RotSetAct(4040106, 1, 1)"}},
        {"41001 2", 41001, 2, 0, {},
         {"ObjSetAccRanOff(41001, 2, 2)", "ObjSetAccRanOn(41001, 3, 3)", "PuzSetAct(41604, 1, 1)", "SouPla(41600, 1)"}},
        {"41001 3", 41001, 3, 0, {}, {"BoxShow(6, 1, 4160, 280, 234)"}},
        {"41001 3 with an item", 41001, 3, 10001, {}, {"BagRelHel()"}},
        {"41001 4", 41001, 4, 0, {}, {"BoxShow(6, 1, 4410, 280, 234)"}},
        {"41001 4 with an item", 41001, 4, 10001, {}, {"BagRelHel()"}},
        {"41001 5", 41001, 5, 0, {}, {"RotSetAlp(4040401, 0)", "RotSetAct(4040401, 1, 1)"}},
        {"41001 6", 41001, 6, 0, {}, {"PuzSetAct(44105, 1, 1)"}},
        {"41001 9", 41001, 9, 0, {}, {"RotSetAct(4040401, 1, 1)"}},
        {"41002 0", 41002, 0, 0, {}, {"PuzSetAct(41505, 1, 1)"}},
        {"41002 1", 41002, 1, 0, {}, {"PuzSetAct(41505, 1, 1)"}},
        {"41002 2", 41002, 2, 0, {},
         {"ObjSetAccRanOff(41002, 2, 2)", "ObjSetAccRanOn(41002, 4, 4)", "PuzSetAct(41503, 1, 1)", "SouPla(41500, 1)"}},
        {"41002 3", 41002, 3, 0, {},
         {"ObjSetAccRanOff(41002, 3, 3)", "ObjSetAccRanOn(41002, 5, 5)", "PuzSetAct(41500, 1, 1)", "SouPla(41504, 1)"}},
        {"41002 4 before the talk", 41002, 4, 0, {}, {}},
        {"41002 4", 41002, 4, 0, {{40000, 1}}, {"BoxShow(6, 1, 4150, 280, 234)"}},
        {"41002 5 before the talk", 41002, 5, 0, {}, {}},
        {"41002 5", 41002, 5, 0, {{40000, 1}}, {"BoxShow(6, 1, 4151, 280, 234)"}},
        {"41002 6", 41002, 6, 0, {}, {"RotSetAct(4040105, 1, 1)"}},
        {"41003 0", 41003, 0, 0, {}, {"ObjSetAccOff(41003)", "PuzSetAct(41403, 1, 1)", "SouPla(41400, 1)"}},
        {"41005 0", 41005, 0, 0, {},
         {"CinPla(\"a04s01_an041\", 0)", "PuzSetAct(41503, 1, 1)", "SouPla(41516, 1)", "ObjSetAccRanOff(41005, 0, 0)",
          "ObjSetAccRanOn(41005, 1, 1)"}},
        {"41005 1", 41005, 1, 0, {}, {"PuzSetAct(41599, 1, 1)"}},
        {"41005 2", 41005, 2, 0, {}, {"RotSetAct(4040105, 1, 1)"}},
        {"41006 0", 41006, 0, 0, {}, {"SouPla(44125, 1)"}},
        {"41006 1", 41006, 1, 0, {}, {"SouPla(44126, 1)"}},
        {"41006 99 before act 7", 41006, 99, 0, {}, {"PuzSetAct(44101, 1, 1)", "SouPla(44132, 1)"}},
        {"41006 99 after act 7", 41006, 99, 0, {{99802, 1}}, {"RotSetAlp(4040106, 180)", "RotSetAct(4040106, 1, 1)"}},
        {"41007 0", 41007, 0, 0, {},
         {"PuzSetAct(41201, 1, 1)", "SouPla(41280, 1)", "ObjSetAccRanOff(41007, 0, 0)", "ObjSetAccRanOn(41007, 3, 3)"}},
        {"41007 1", 41007, 1, 0, {}, {"BoxShow(6, 1, 4120, 280, 234)"}},
        {"41007 1 after act 7's step", 41007, 1, 0, {{99809, 2}}, {"BoxShow(6, 1, 4121, 280, 234)"}},
        {"41007 2", 41007, 2, 0, {}, {"RotSetAct(4040102, 1, 1)"}},
        {"41007 3", 41007, 3, 0, {}, {"PuzSetAct(41210, 1, 1)"}},
        {"41008 neither talk", 41008, 0, 0, {}, {"BoxShow(6, 1, 4169, 280, 234)"}},
        {"41008 one talk", 41008, 0, 0, {{99813, 1}}, {"BoxShow(6, 1, 4169, 280, 234)"}},
        {"41008 the other talk", 41008, 0, 0, {{99813, 2}}, {"BoxShow(6, 1, 4169, 280, 234)"}},
        {"41008 both talks", 41008, 0, 0, {{99813, 3}}, {"BoxShow(6, 1, 4170, 280, 234)"}},
        {"41008 with an item", 41008, 0, 10001, {{99813, 3}}, {"BagRelHel()"}},
        {"41009", 41009, 0, 0, {}, {"SetEpizode(3, 9)"}},
        {"41011 0", 41011, 0, 0, {}, {"PuzSetAct(41306, 1, 1)", "SouPla(41300, 1)"}},
        {"41011 1", 41011, 1, 0, {}, {"PuzSetAct(41306, 1, 1)", "SouPla(41300, 1)"}},
        {"41011 2", 41011, 2, 0, {}, {"PuzSetAct(41309, 1, 1)"}},
        {"41011 3", 41011, 3, 0, {}, {"ObjSetAccRanOff(41011, 3, 3)", "PuzSetAct(41301, 1, 1)", "SouPla(47000, 1)"}},
        {"41012", 41012, 0, 0, {}, {"BagAdd(41012)", "ObjPreHid(41012)", "ObjSetAccOff(41012)"}},
        {"41013 empty hand", 41013, 0, 0, {}, {}},
        {"41013 another item", 41013, 0, 10001, {}, {"BagRelHel()"}},
        {"41014", 41014, 0, 0, {}, {"SetEpizode(5, 4)"}},
        // Act 7's keyword 0 makes act 7's space current before the view turns.
        {"41099: over to act 7", 41099, 0, 0, {},
         {"ObjSetAccOn(41004)", "ObjSetAccOff(41099)", "A07KeywordChosen(0)", "SetSpace(7)", "RotSetAlp(7070201, 180)",
          "RotSetAct(7070201, 1, 1)"}},
        {"an object outside the act's ids", 40999, 0, 0, {}, {}},
        {"an area no row names", 41003, 1, 0, {}, {}},
    };
    for (const ClickCase& c : cases) Run(c);
}

TEST_F(Act4Clicks, AnyOfTheThreeSticksOn41000TakesThePlainStickFromTheBag) {
    // The list is the same for all three sticks: BagRem names 70003 and not the stick in the hand.
    // The hand is emptied last, after the cinema has been called.
    const Lines used = {"ObjSetAccOff(70021)", "BagRem(70003)", "ObjPreSho(41000)", "ObjSetAccOff(41000)",
                        "VarSetByte(72001, 1)", "CinPla(\"A07S02S03_AN062\", 0)", "BagRelHel()"};
    for (const std::int32_t stick : {70003, 32000, 32001}) {
        Run({"a stick", 41000, 0, stick, {}, used});
        EXPECT_FALSE(app->BagIsIn(70003)) << stick;
    }
    // The plain stick goes even when another was used and it stays behind.
    Enter();
    // Puts the plain stick in the bag while the forked one is in the hand, a state Run cannot
    // build because it gives a case one item at most.
    app->BagAdd(70003);
    Hold(32001);
    Click(41000, 0);
    EXPECT_FALSE(app->BagIsIn(70003));
    // The forked stick is act 3's item.
    if (app->GetObj(32001)) {
        // Tested only where the world has object 32001; without it there is no item that could
        // have stayed behind.
        EXPECT_TRUE(app->BagIsIn(32001));
    }
    Calls();
    // Anything else, or no item, leaves the hand as it is.
    Run({"another item", 41000, 0, 10001, {}, {}, true});
    EXPECT_TRUE(app->BagIsIn(10001));
    Run({"no item", 41000, 0, 0, {}, {}});
}

// Hot spot 7 is the first meeting and switches itself off in favour of 8, whatever is in the hand.
// Giving the cross works on both and sets byte 40002; on 8 the topic box opens once that byte is
// set.
TEST_F(Act4Clicks, TheCrossIsGivenOnHotSpotSevenOrEightAndEightOpensTheBoxInTheSameClick) {
    // Expected on 7 before anything else, even with a wrong item, so a player who offers the wrong
    // thing first still finds hot spot 8 afterwards.
    const Lines swap = {"ObjSetAccRanOff(41001, 7, 7)", "ObjSetAccRanOn(41001, 8, 8)", "ObjSetAccOn(90216)"};
    const Lines give = {"BagRem(70044)",          "VarGetByte(99803)", "VarSetByte(99803, 5)", "VarSetByte(40002, 1)",
                        "PuzSetAct(44104, 1, 1)", "SouPla(45302, 1)"};
    auto join = [](std::initializer_list<Lines> parts) {
        Lines out;
        for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct Case {
        ClickCase click;
        std::int32_t crossGiven;  // byte 40002 afterwards
    };
    // Byte 99803 holds 4 before: only bit 0 is added.
    const Case cases[] = {
        {{"7, empty hand", 41001, 7, 0, {{99803, 4}}, join({swap, {"PuzSetAct(44104, 1, 1)", "SouPla(45300, 1)"}})}, 0},
        {{"7, the cross", 41001, 7, kCross, {{99803, 4}}, join({swap, give, {"BagRelHel()"}})}, 1},
        {{"7, another item", 41001, 7, 10001, {{99803, 4}}, join({swap, {"BagRelHel()"}})}, 0},
        {{"8, the cross", 41001, 8, kCross, {{99803, 4}}, join({give, {"BagRelHel()", kBox4530}})}, 1},
        {{"8, the cross again, second topic", 41001, 8, kCross, {{99803, 4}, {40002, 1}, {40037, 1}},
          join({give, {"BagRelHel()", "BoxShow(6, 1, 4531, 280, 234)"}})},
         1},
        {{"8, another item, no cross yet", 41001, 8, 10001, {{99803, 4}}, {"BagRelHel()"}}, 0},
        {{"8, another item, cross given", 41001, 8, 10001, {{99803, 4}, {40002, 1}}, {"BagRelHel()", kBox4530}}, 1},
        {{"8, empty hand, no cross yet", 41001, 8, 0, {{99803, 4}}, {}}, 0},
        {{"8, empty hand, cross given", 41001, 8, 0, {{99803, 4}, {40002, 1}}, {kBox4530}}, 1},
    };
    for (const Case& c : cases) {
        Run(c.click);
        EXPECT_EQ(Byte(40002), c.crossGiven) << c.click.what;
        // The 4 has to survive in all cases; only those with the cross in the hand raise it to 5.
        EXPECT_EQ(Byte(99803), c.click.held == kCross ? 5 : 4) << c.click.what;
        if (c.click.held == kCross) {
            EXPECT_FALSE(app->BagIsIn(kCross)) << c.click.what;
        }
    }
}

TEST_F(Act4Clicks, TheTourMapAndItsSystemCommand) {
    Click(41004, 1);
    // Read once into a variable, since a second Did() would start from an empty list.
    const Lines did = Did();
    // Stops the test when fewer than two calls were made, because the range taken below would
    // otherwise run past the end of the list. Calls after the first two are left open.
    ASSERT_GE(did.size(), 2u);
    EXPECT_EQ(Lines(did.begin(), did.begin() + 2), (Lines{"SetSpaceSoft(100)", "SysCom(0)"}));
    EXPECT_EQ(app->GetSpace(), 100);
}

// Steps through the chain by hand without waiting: the end of 41309 starts timer 0, its tick plays
// the warning 41310, the end of the warning starts timer 1, and its tick jumps to the menu.
TEST_F(Act4Clicks, TheDeadlineRunsFromTheEndOf41309ToTheMainMenu) {
    Ended(41309);
    EXPECT_EQ(Did(), (Lines{"TimSta(0, 13000)", "ObjSetAccOff(41011)", "RotSetAct(4040103, 1, 1)"}));
    EXPECT_EQ(Timers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 13000}}));
    // The tick stops its own timer before the warning plays, so no timer runs during the warning.
    // Its length thus comes on top of the 13000 and 30000.
    app->TimerTickEvent(0);
    EXPECT_EQ(Did(), (Lines{"TimSto(0)", "SouPla(41310, 1)"}));
    EXPECT_TRUE(Timers().empty());
    // The warning stopped unheard: its end comes next.
    Quiet();
    Ended(41310);
    EXPECT_EQ(Did(), (Lines{"TimSta(1, 30000)"}));
    EXPECT_EQ(Timers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 30000}}));
    app->TimerTickEvent(1);
    EXPECT_EQ(Did(), (Lines{"TimStoAll()", "GamJmp(543)"}));
    EXPECT_EQ(app->GetMode(), 4);
}

TEST_F(Act4Clicks, TheHandleInTimeStopsTheDeadlineButAfterTheWarningOnlyItsFirstTimer) {
    // The same calls are expected in time and too late. The first of them names timer 0 alone,
    // which is what makes the two outcomes differ.
    const Lines handle = {"TimSto(0)",
                          "VarLisAdd(46)",
                          "CinPla(\"A04S01_AN079\", 0)",
                          "CinPla(\"A04S01_AN080\", 0)",
                          "PuzSetAct(41211, 1, 1)",
                          "SouPla(41311, 1)",
                          "BagRelHel()"};
    Ended(41309);
    Quiet();
    Hold(kHandle);
    Click(41013, 0, 4040107, false);
    EXPECT_EQ(Did(), handle);
    EXPECT_TRUE(Timers().empty());
    EXPECT_EQ(app->BagGetHel(), 0);

    // Too late: the warning played, its timer runs on.
    Enter();
    // Second round: the tick stops timer 0 and the end of the warning starts timer 1, so when the
    // handle is used TimSto(0) finds its timer already stopped. Timer 1 remains in the list, and
    // its tick still ends the game although the talk of 41311 has begun.
    Ended(41309);
    app->TimerTickEvent(0);
    Quiet();
    Ended(41310);
    Quiet();
    Hold(kHandle);
    Click(41013, 0, 4040107, false);
    EXPECT_EQ(Did(), handle);
    Quiet();
    EXPECT_EQ(Timers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 30000}}));
    app->TimerTickEvent(1);
    EXPECT_EQ(Did(), (Lines{"TimStoAll()", "GamJmp(543)"}));
}

TEST_F(Act4Clicks, TheGameOverAnimationPausesOnItsLastButOneFrameAndJumpsToTheMainMenu) {
    // An unrelated timer that has to vanish: the check of the timers below then shows that
    // TimStoAll really cleared them.
    app->TimSta(7, 500);
    // The first frame, the one before the right one and the last. With 70 frames only 69, the
    // count less one, may act.
    for (const std::int32_t frame : {1, 68, 70}) {
        app->AniNewFrameEvent(40000, "x", frame, 70);
        EXPECT_EQ(Did(true), Lines{}) << frame;
    }
    // The order of the last two calls matters: stopping all timers after starting timer 20 would
    // stop that one too, and the jump to the menu would not come.
    app->AniNewFrameEvent(40000, "x", 69, 70);
    EXPECT_EQ(Did(true), (Lines{"ObjPrePauAni(41013, 0)", "FadOut(5, 0, 0, 0, 0)", "PuzSetAct(41298, 1, 1)",
                                "TimStoAll()", "TimSta(20, 4000)"}));
    EXPECT_EQ(Timers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{20, 4000}}));
    app->TimerTickEvent(20);
    EXPECT_EQ(Did(), (Lines{"TimStoAll()", "GamJmp(409)"}));
    EXPECT_EQ(app->GetMode(), 4);
}

TEST_F(Act4Clicks, OtherTimersDoNothing) {
    // 19 and 21 lie on either side of the game-over timer 20, so a comparison that is off by one
    // would show here.
    for (const std::int32_t id : {5, 15, 19, 21}) {
        app->TimerTickEvent(id);
        EXPECT_EQ(Did(), Lines{}) << id;
    }
}

// A figure rests for (n + b) * m, where n is drawn from 0 to k - 1. The random source is fed its
// lowest and highest value, 0 and 32767, which must give both ends of that range.
TEST_F(Act4Clicks, FiguresRestUnderTheLowestAndHighestDraw) {
    struct Case {
        std::int32_t id, object, pre, k, b, m;
        // True for figures that rest on the first and the last frame, false for those of object
        // 44446, which rest on the first only.
        bool lastToo;
    };
    const Case cases[] = {
        {40001, 41003, 0, 6, 8, 392, true},   {40002, 41003, 1, 10, 4, 455, true},
        {40003, 49999, 0, 5, 7, 280, true},   {40004, 41001, 0, 6, 5, 235, true},
        {40005, 41001, 1, 11, 6, 458, true},  {40006, 41001, 2, 4, 3, 259, true},
        {40007, 41002, 0, 11, 8, 483, true},  {40008, 41002, 1, 7, 6, 371, true},
        {40009, 41010, 0, 5, 8, 343, true},   {40010, 41007, 0, 9, 6, 409, true},
        {40011, 41011, 0, 8, 6, 240, true},   {40012, 41011, 1, 5, 7, 300, true},
        {41999, 41008, 0, 11, 6, 458, true},  {41000, 44446, 0, 5, 7, 313, false},
        {41001, 44446, 1, 11, 5, 456, false}, {41002, 44446, 2, 7, 4, 430, false},
        {41003, 44446, 3, 4, 6, 383, false},  {41004, 44446, 4, 6, 8, 440, false},
        {41005, 44446, 5, 10, 6, 250, false},
    };
    auto rest = [](const Case& c, std::int32_t ms) {
        return Lines{"ObjPrePauTimAni(" + std::to_string(c.object) + ", " + std::to_string(c.pre) + ", " +
                     std::to_string(ms) + ")"};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::int32_t low = c.b * c.m;
        // For 40005, with k 11, b 6 and m 458, the rests run from 6 * 458 = 2748 to 16 * 458 =
        // 7328.
        const std::int32_t high = (c.k - 1 + c.b) * c.m;
        for (const std::int32_t frame : {1, 15}) {
            const bool rests = frame == 1 || c.lastToo;
            // Two values for the two events and one to spare. The same frame is sent twice, so the
            // first rest takes the 0 and the second the 32767.
            Draws({0, 32767, 16384});
            app->AniNewFrameEvent(static_cast<std::uint32_t>(c.id), "x", frame, 15);
            app->AniNewFrameEvent(static_cast<std::uint32_t>(c.id), "x", frame, 15);
            const Lines did = Did(true);
            if (rests) {
                Lines both = rest(c, low);
                both.push_back(rest(c, high)[0]);
                EXPECT_EQ(did, both) << "frame " << frame;
            } else {
                EXPECT_EQ(did, Lines{}) << "frame " << frame;
                // The first prepared value must still be waiting. A draw made before the frame is
                // tested would use it up and shift the values of later draws.
                EXPECT_EQ(plat::Rand(), 0) << "a frame without a rest draws nothing";
            }
        }
        Draws({16384});
        // Frame 7 of 15 is neither first nor last, so it must ask for no rest and leave the
        // prepared 16384 unused.
        app->AniNewFrameEvent(static_cast<std::uint32_t>(c.id), "x", 7, 15);
        EXPECT_EQ(Did(true), Lines{});
        EXPECT_EQ(plat::Rand(), 16384);
    }
    // The ranges as the table gives them, from its lowest to its highest rest.
    EXPECT_EQ(cases[0].b * cases[0].m, 3136);
    // (6 - 1 + 8) * 392 = 13 * 392 = 5096. The numbers are written out so that a slip in the
    // formula used by the loop cannot hide.
    EXPECT_EQ((cases[0].k - 1 + cases[0].b) * cases[0].m, 5096);
    // Act 2's figures and unnamed animations do not rest here.
    for (const std::uint32_t id : {21000u, 22019u, 40013u, 41006u}) {
        // 40013 and 41006 come straight after the last ids of their groups in the table, and frame
        // 1 is the one on which a listed figure would rest.
        app->AniNewFrameEvent(id, "x", 1, 15);
        EXPECT_EQ(Did(true), Lines{}) << id;
    }
}

// Leaving a node sets the volume and plays a step; arriving plays the step again without setting
// it, so the volume chosen on leaving is still in force.
TEST_F(Act4Clicks, StepsAreLouderOnTheFirstScenesNodesAndOnlyBetweenNodes) {
    struct Case {
        std::int32_t left, kind;
        Lines leave;
    };
    const Lines loud = {"SouSetVol(31200, 100)", "SouPla(31200, 1)"};
    const Lines soft = {"SouSetVol(31200, 80)", "SouPla(31200, 1)"};
    // The loud nodes run from 4040101 to 4040107; 4040100 and 4040108 check both edges. Any kind
    // other than 0 gives no step, even from a loud node.
    const Case cases[] = {
        {4040101, 0, loud}, {4040103, 0, loud}, {4040107, 0, loud}, {4040301, 0, soft}, {4041201, 0, soft},
        {4440101, 0, soft}, {4440401, 0, soft}, {4040100, 0, soft}, {4040108, 0, soft}, {4040101, 1, {}},
        {4040101, 2, {}},   {4040301, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " kind " + std::to_string(c.kind));
        // The target 4040102 is itself a loud node, so the soft cases prove that the volume
        // follows the node left and not the one entered.
        app->MovLeaveEvent(c.left, 4040102, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.leave);
        app->MovArriveEvent(4040102, c.left, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.kind == 0 ? Lines{"SouPla(31200, 1)"} : Lines{});
    }
}
