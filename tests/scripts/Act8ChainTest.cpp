// Act 8's conversations and keywords: every plain link and every return to
// a hub generated from their tables, every link with effects in its order,
// the partner's first talk unlocking scene 1 at once or only after 84016 when
// acts 4 and 6 are done, scene 2 opened by 84037, its close started by the
// second of its two conversations, the Prayer Mat taken and the tour map's
// switches at the act's end, the closing chain's topics and the Date Fruit's
// timer, the lines cut short, and the keyword table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scripts/Act8ScriptTest.h"
#include "tests/scripts/ChainLines.h"

namespace {

using Lines = std::vector<std::string>;

// The arguments 1, 1 are part of the compared text, so a return to the right node with other
// arguments still fails. Spacing has to match the recorded call exactly.
std::string Rot(std::int32_t n) { return "RotSetAct(" + std::to_string(n) + ", 1, 1)"; }

// "A: C, B": when A ends, close-up C, then dialogue B.
struct Act8Link {
    std::int32_t ended, closeUp, next;
};
// A row belongs here when its end makes exactly two calls, the close-up and the next line; one
// further call moves it to kAct8Specials. Rows can be read on from one another: 84011 leads to
// 84012, that to 84013, that to 84014, whose own end depends on the acts done and is tested apart.
const Act8Link kAct8Links[] = {
    {84011, 81035, 84012}, {84012, 81008, 84013}, {84013, 81009, 84014}, {84015, 81007, 84016},
    {84005, 81005, 84006}, {84009, 81028, 84010}, {84001, 81028, 84002}, {84002, 81006, 84003},
    {84003, 81006, 84004}, {84017, 81006, 84018}, {84024, 81035, 84025}, {84025, 81033, 84026},
    {84026, 81009, 84027}, {84028, 81037, 84029}, {84030, 81009, 84031}, {84031, 81036, 84032},
    {84032, 81007, 84033}, {84034, 81038, 84035}, {84035, 81034, 84036}, {84036, 81035, 84037},
    {84038, 81051, 84039}, {84042, 81052, 84043}, {84049, 81020, 84050}, {84053, 81018, 84054},
    {84059, 81009, 84060}, {84062, 81008, 84063}, {84063, 81037, 84064}, {84065, 81035, 84066},
    {84067, 81037, 84068}, {84069, 81007, 84070}, {84071, 81007, 84072}, {84073, 81009, 84074},
    {84075, 81037, 84076}, {84076, 81036, 84077}, {89000, 81023, 89001}, {89001, 81022, 89002},
    {89002, 81023, 89003}, {89003, 81024, 89004}, {89004, 81025, 89005}, {89005, 81024, 89006},
    {89008, 81025, 89009}, {89009, 81024, 89010}, {89012, 81025, 89013}, {89013, 81024, 89014},
    {89015, 81060, 89016}, {89016, 81023, 89017}, {89017, 81024, 89018},
};

// The ends that only return: to a keyword close-up, or to a node.
struct Return {
    // Exactly one of closeUp and node is nonzero. The zero selects which call is expected and is
    // also the value the state must show for the other one.
    std::int32_t ended, closeUp, node;
};
const Return kReturns[] = {
    {84029, 81055, 0}, {84064, 81055, 0}, {84066, 81055, 0}, {84068, 81055, 0}, {84070, 81055, 0},
    {84072, 81055, 0}, {84074, 81055, 0}, {84046, 81058, 0}, {84048, 81058, 0}, {84050, 81058, 0},
    {84052, 81058, 0}, {89010, 81056, 0}, {89014, 81056, 0}, {84018, 0, 8080103}, {84019, 0, 8080103},
    {84021, 0, 8080103}, {84041, 0, 8080203},
};

// Shared by two ends: 84016 always makes these calls, 84014 makes them before its own talk when it
// unlocks at once. Preset 0 of 82138 is hidden and preset 1 shown, which the tests read back
// through Shown. The node switch comes last, so a close-up set afterwards stays on screen.
const Lines kUnlock = {"ObjSetAccOff(82138)", "ObjSetAccOn(82003)",  "ObjSetAccOn(82002)", "ObjSetAccOn(82001)",
                       "ObjSetAccOn(82004)",  "ObjSetAccOn(82005)",  "ObjPreHid(82138, 0)", "ObjPreSho(82138, 1)",
                       Rot(8080103)};

// The links that do more than switch the screen, in their order.
struct Act8Special {
    std::int32_t ended;
    Lines did;
};
// The order inside a row is compared, not just the set of calls. Some rows undo what another did:
// 84007 shows preset 0 of 82032 and 84008 hides it, 84039 shows preset 0 of 82023 and 84040 hides
// it. Ends whose calls depend on a variable, and the longer scene changes, have tests of their own
// below.
const Act8Special kAct8Specials[] = {
    {84004, {"RotSetAlp(8080104, 90)", Rot(8080104)}},
    {84006, {"VarLisAdd(29)", "ObjSetAccOff(82131)", Rot(8080102)}},
    {84007, {"ObjPreHid(82032, 1)", "ObjPreSho(82032, 0)", Puz(81005), Sou(84008)}},
    {84008, {"ObjPreHid(82032, 0)", "ObjSetAccOff(82132)", Rot(8080102)}},
    {84010,
     {"CinPla(\"A08S01_AN045a\", 0)", "ObjSetAccOff(82141)", "ObjPreHid(82141, 0)", "ObjPreHid(82140, 0)",
      "ObjPreSho(82140, 1)", "ObjPreSho(82138, 0)", Rot(8080103)}},
    {84016, kUnlock},
    {84020, {"VarLisAdd(30)", Rot(8080103)}},
    {84027, {"VarSetByte(80001, 1)", "ObjSetAccOn(82115)", "ObjSetAccOn(82138)", Puz(81055)}},
    {84033, {"VarLisAdd(31)", Puz(81055)}},
    {84039, {"ObjPreSho(82023, 0)", Puz(81017), Sou(84040)}},
    {84040, {"ObjPreHid(82023, 0)", Puz(81020), Sou(84041)}},
    {84044, {"ObjPreHid(82135)", Rot(8080204)}},
    {84045, {"ObjPreHid(82023, 0)", Puz(81018), Sou(84046)}},
    {84047, {"ObjPreHid(82023, 0)", Puz(81020), Sou(84048)}},
    {84051, {"ObjPreHid(82023, 0)", Puz(81018), Sou(84052)}},
    {84054, {"ObjPreSho(82023, 0)", Puz(81021), Sou(84055)}},
    {84055, {"ObjPreHid(82023, 0)", Puz(81020), Sou(84056)}},
    {84057, {"SetSpaceSoft(100)", "SysCom(0)"}},
    {84060, {"ObjSetAccOn(82115)", Puz(81055)}},
    {84077, {"VarLisAdd(44)", Puz(81035), Sou(84078), "ObjSetAccOff(82138)", "ObjSetAccOff(82115)"}},
    {89006, {"VarLisAdd(32)", Puz(81056)}},
    {89018, {Puz(81060), "TimSta(0, 2000)"}},
};

class Act8Chains : public Act8Script {
protected:
    // The link's calls, from a silent start.
    Lines After(std::int32_t ended, std::int32_t code = 4097) {
        // Earlier steps leave sounds and calls behind, so this has to come before the end is
        // reported; the list returned is then this link's alone.
        Quiet();
        Ended(ended, code);
        return DidNoRests();
    }
};

}  // namespace

// The rows run on one another's state without a restart, so a plain link must give the same two
// calls whatever line or close-up came before it.
TEST_F(Act8Chains, EveryPlainLinkShowsItsCloseUpThenPlaysTheNextLine) {
    for (const Act8Link& l : kAct8Links) {
        SCOPED_TRACE(l.ended);
        EXPECT_EQ(After(l.ended), (Lines{Puz(l.closeUp), Sou(l.next)}));
        EXPECT_EQ(CloseUp(), l.closeUp);
    }
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act8Chains, TheEndsOfAConversationReturnToItsHub) {
    for (const Return& r : kReturns) {
        SCOPED_TRACE(r.ended);
        // A row with a close-up expects Puz, one without expects Rot. {84029, 81055, 0} must leave
        // close-up 81055 and node 0; {84018, 0, 8080103} must leave no close-up and node 8080103.
        EXPECT_EQ(After(r.ended), Lines{r.closeUp ? Puz(r.closeUp) : Rot(r.node)});
        EXPECT_EQ(CloseUp(), r.closeUp);
        EXPECT_EQ(Node(), r.node);
    }
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act8Chains, LinksWithEffectsDoThemInTheirOrder) {
    for (const Act8Special& s : kAct8Specials) {
        SCOPED_TRACE(s.ended);
        // These rows change variables, objects and timers, so the act is opened afresh for each;
        // 84008, for example, is checked without 84007 having run before it.
        Again();
        EXPECT_EQ(After(s.ended), s.did);
        // Taken inside the loop, so that a logged error is reported under the row that caused it.
        EXPECT_EQ(Take(), Lines{});
    }
}

TEST_F(Act8Chains, ALineCutShortOrStoppedGoesOnTheSameWayAndUnchainedLinesDoNothing) {
    // None of these is After's default code, 4097. 84012 stands for the links to a next line and
    // 84021 for the returns to a node.
    for (const std::int32_t code : {4098, 32, 64, 256, 1024}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(After(84012, code), (Lines{Puz(81008), Sou(84013)}));
        EXPECT_EQ(After(84021, code), Lines{Rot(8080103)});
    }
    // These ends must make no call at all, including ids well outside the act's 84000 and 89000
    // ranges, such as 31200 and 62001.
    for (const std::int32_t id : {84022, 84023, 84058, 84079, 89019, 85000, 85001, 83001, 31200, 62001}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(After(id), Lines{});
    }
}

TEST_F(Act8Chains, ThePartnersFirstTalkUnlocksSceneOneAtOnceUnlessActsFourAndSixAreDone) {
    struct Case {
        const char* what;
        std::int32_t done;
        bool unlock;
    };
    // Byte 99800 holds one bit per finished act, 8 for act 4 and 32 for act 6. The unlocking waits
    // only if both are set: 16 | 8 = 24 lacks 32 and unlocks at once, while 8 | 32 = 40 does not.
    const Case cases[] = {
        {"neither", 0, true},  {"act 4", 8, true},   {"act 6", 32, true},
        {"act 8 and act 4", 16 | 8, true},           {"both", 8 | 32, false},
        {"all", 1 | 2 | 4 | 8 | 16 | 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        SetByte(99800, c.done);
        const Lines talk = {Puz(81033), Sou(84015)};
        // With the unlocking, kUnlock switches to node 8080103 first and the talk then opens
        // 81033, so the close-up checked next is the same in both cases.
        EXPECT_EQ(After(84014), c.unlock ? Then(kUnlock, talk) : talk);
        EXPECT_EQ(CloseUp(), 81033);
        for (const std::int32_t id : {82001, 82002, 82003, 82004, 82005})
            EXPECT_EQ(On(id), c.unlock ? Ids{0} : Ids{}) << id;
        EXPECT_EQ(Shown(82138), c.unlock ? Ids{1} : Ids{0});
        // 84016 unlocks in either case.
        EXPECT_EQ(After(84016), kUnlock);
        // Where the first talk had already unlocked the scene, 84016 repeats the whole list and
        // must end in the same state.
        for (const std::int32_t id : {82001, 82002, 82003, 82004, 82005}) EXPECT_EQ(On(id), Ids{0}) << id;
        EXPECT_EQ(On(82138), Ids{});
        EXPECT_EQ(Shown(82138), Ids{1});
        EXPECT_EQ(Node(), 8080103);
        EXPECT_EQ(Take(), Lines{});
    }
}

TEST_F(Act8Chains, TheClosingTopicsSetTheirBitsAndTheLastGivesTheDateFruitByTimerZero) {
    // The byte is read, then written back with one bit added: 89007 adds 1 (0 to 1), 89011 adds 2
    // (1 to 3). The read is a recorded call too and so part of the expected list.
    EXPECT_EQ(After(89007), (Lines{"VarGetByte(99813)", "VarSetByte(99813, 1)", Puz(81024), Sou(89008)}));
    EXPECT_EQ(After(89011), (Lines{"VarGetByte(99813)", "VarSetByte(99813, 3)", Puz(81024), Sou(89012)}));
    EXPECT_EQ(Byte(99813), 3);
    // The other bits are kept.
    SetByte(99813, 4);
    // 4 | 2 = 6; a plain write of 2 or 3 would fail here.
    EXPECT_EQ(After(89011), (Lines{"VarGetByte(99813)", "VarSetByte(99813, 6)", Puz(81024), Sou(89012)}));

    EXPECT_EQ(After(89018), (Lines{Puz(81060), "TimSta(0, 2000)"}));
    EXPECT_TRUE(Running(0));
    // Clears the record before the tick, so that did[0] is the timer's own first call.
    Calls();
    app->TimerTickEvent(0);
    const Lines did = Did();
    // An assertion rather than an expectation, since the next line indexes the first three
    // entries. Calls after SetEpizode(3, 9) are left unchecked, as entering the other act makes
    // its own.
    ASSERT_GE(did.size(), 3u);
    EXPECT_EQ((Lines{did[0], did[1], did[2]}), (Lines{"TimSto(0)", "BagAdd(30102)", "SetEpizode(3, 9)"}));
    EXPECT_EQ(Dump()["episode"], 3);
}

TEST_F(Act8Chains, TheKeywordsHideTheBoxThenSetTheScreen) {
    struct Case {
        std::int32_t keyword;
        Lines then;
    };
    // Preset 0 of 82023 shown here is hidden again when the chosen line ends: see 84045, 84047 and
    // 84051 in kAct8Specials.
    const Lines show = {"ObjPreSho(82023, 0)", Puz(81017)};
    const Case cases[] = {
        {84028, {Puz(81008)}}, {84034, {Puz(81008)}}, {84061, {Puz(81008)}}, {84067, {Puz(81008)}},
        {84071, {Puz(81008)}}, {84073, {Puz(81008)}}, {84030, {Puz(81036)}}, {84065, {Puz(81036)}},
        {84069, {Puz(81036)}}, {84045, show},         {84047, show},         {84051, show},
        {84049, {Puz(81017)}}, {84053, {Puz(81017)}}, {89007, {Puz(81023)}}, {89011, {Puz(81023)}},
        {89015, {Puz(81023)}}, {84075, {}},           {84029, {}},           {0, {}},
    };
    // BoxHide comes first for all of them. An empty list, as for 84075, 84029 and 0, means the box
    // is hidden and the screen left alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        Calls();
        app->A08KeywordChosen(c.keyword);
        EXPECT_EQ(DidNoRests(), Then({"BoxHide(6, 1)"}, c.then));
    }
}
TEST_F(Act8Chains, TheEndOf84037OpensSceneTwoInOrder) {
    const std::int32_t items[] = {82001, 82002, 82003, 82006, 82007, 82008, 82019};
    // All seven items are put in the bag first, so that the check after the link proves a removal
    // and not an item that was never there.
    for (const std::int32_t id : items) app->BagAdd(id);
    EXPECT_EQ(After(84037), (Lines{"BagRem(82002)",
                                   "BagRem(82007)",
                                   "BagRem(82008)",
                                   "BagRem(82019)",
                                   "BagRem(82003)",
                                   "BagRem(82001)",
                                   "BagRem(82006)",
                                   "TimSta(5, 20000)",
                                   "TimSta(6, 30000)",
                                   "VarSetByte(80001, 2)",
                                   "ObjPreHid(82138)",
                                   "ObjPreHid(82131, 0)",
                                   "ObjPreHid(82132, 0)",
                                   "ObjPreHid(82141)",
                                   "ObjPreHid(82142, 0)",
                                   "ObjSetAccOff(82138)",
                                   "CinPla(\"A08S01_AN056\", 0)",
                                   "ObjSetAccOn(90215)",
                                   Rot(8080204),
                                   "ObjSetAccOn(82116)",
                                   "RotSetMovRanOn(8080103, 3, 3)"}));
    EXPECT_EQ(Byte(80001), 2);
    EXPECT_TRUE(Running(5));
    EXPECT_TRUE(Running(6));
    EXPECT_EQ(Node(), 8080204);
    // Hidden without a preset number, these two must show nothing at all; 82131 and 82132 are
    // hidden with preset 0, so just that preset is checked.
    for (const std::int32_t id : {82138, 82141}) EXPECT_EQ(Shown(id), Ids{}) << id;
    EXPECT_EQ(Shown(82131).count(0), 0u);
    EXPECT_EQ(Shown(82132).count(0), 0u);
    EXPECT_EQ(Shown(82142), Ids{});
    EXPECT_EQ(On(82138), Ids{});
    EXPECT_EQ(On(82116), Ids{0});
    EXPECT_EQ(On(90215), Ids{0});
    for (const std::int32_t id : items) EXPECT_FALSE(app->BagIsIn(id)) << id;
    EXPECT_EQ(Take(), Lines{});
    // The way from node 8080103 into scene 2 is open.
    app->RotSetAct(8080103, 1, 1);
    // Exit 3 is the one named by RotSetMovRanOn(8080103, 3, 3) at the end of the link.
    EXPECT_EQ(Dump()["exits"], nlohmann::json::array({0, 1, 2, 3}));
}


TEST_F(Act8Chains, TheSecondOfSceneTwosConversationsStartsItsCloseAndTheFirstOnlyCountsIt) {
    struct Case {
        const char* what;
        std::int32_t first, second;
    };
    const Case cases[] = {{"82021's first", 84043, 84056}, {"82116's first", 84056, 84043}};
    // Two things vary the list: 84056 first switches off 82135, and the second conversation starts
    // timer 1 where the first writes 80002. With 84043 first, it writes 1 and returns to 8080203;
    // 84056 then reads that 1, starts the timer and returns to 8080204.
    const auto expected = [](std::int32_t ended, bool second) {
        Lines out;
        if (ended == 84056) out.push_back("ObjSetAccOff(82135)");
        out.push_back("VarGetByte(80002)");
        out.push_back(second ? "TimSta(1, 8000)" : "VarSetByte(80002, 1)");
        out.push_back(Rot(ended == 84043 ? 8080203 : 8080204));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh start the second case would find 80002 already 1 and timer 1 running,
        // and its first conversation would count as the second.
        Again();
        EXPECT_EQ(After(c.first), expected(c.first, false));
        EXPECT_EQ(Byte(80002), 1);
        EXPECT_FALSE(Running(1));
        EXPECT_EQ(After(c.second), expected(c.second, true));
        EXPECT_TRUE(Running(1));
    }
    // Only 1 counts as done.
    Again();
    // A 2 is treated like 0: the conversation counts as the first, overwrites the byte with 1 and
    // starts no timer.
    SetByte(80002, 2);
    EXPECT_EQ(After(84043), expected(84043, false));
    EXPECT_EQ(Byte(80002), 1);
}


TEST_F(Act8Chains, ThePrayerMatOpensTheNextPlacesAndTheLastKeywordEndsTheAct) {
    app->BagAdd(kPrayerMat);
    EXPECT_EQ(After(84061), (Lines{"ObjSetAccOn(90218)", "BagRem(70045)", Puz(81050), Sou(84062)}));
    EXPECT_FALSE(app->BagIsIn(kPrayerMat));
    EXPECT_EQ(On(90218), Ids{0});

    // Switched on beforehand so that the four ObjSetAccOff calls have something to change;
    // otherwise the empty sets checked below could hold without them.
    for (const std::int32_t id : {90214, 90215, 90216, 90217}) app->ObjSetAccOn(id);
    // 90218 is switched on again although 84061 already did so, and the list expects the repeated
    // call.
    EXPECT_EQ(After(84078), (Lines{"VarSetByte(80001, 4)", "ObjSetAccOff(82138)", Rot(8080103),
                                   "ObjSetAccOn(90218)", "ObjSetAccOn(90219)", "ObjSetAccOff(90217)",
                                   "ObjSetAccOff(90216)", "ObjSetAccOff(90215)", "ObjSetAccOff(90214)"}));
    EXPECT_EQ(Byte(80001), 4);
    EXPECT_EQ(On(90218), Ids{0});
    EXPECT_EQ(On(90219), Ids{0});
    for (const std::int32_t id : {90214, 90215, 90216, 90217}) EXPECT_EQ(On(id), Ids{}) << id;
    EXPECT_EQ(Node(), 8080103);
    EXPECT_EQ(Take(), Lines{});
}

