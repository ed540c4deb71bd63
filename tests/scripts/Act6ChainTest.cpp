// Act 6's conversations, steps, timers and figures' rests on the registered
// world: every link of every chain with its hides before the close-up and
// its shows after it, the keyword table, the way to scene 2 and the arches
// opened by their exchanges, the scene 2 close, the act's own end with the
// finale once and only when it completes the three acts, the finale's
// topics, the date fruit and the episode that follows, the partner who
// takes Talith, the steps by node, and the frame of 60016 kept for the
// arches.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/scripts/Act6ScriptTest.h"
#include "tests/scripts/ChainLines.h"

namespace {

using Lines = std::vector<std::string>;
using Pre = std::pair<std::int32_t, std::int32_t>;

// Builds the text of a hide call as the recorder writes it, with the object first and its
// presentation second: {61042, 5} gives "ObjPreHid(61042, 5)". The lists are compared as whole
// strings, so the comma and the space count.
std::string Hid(const Pre& p) {
    return "ObjPreHid(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")";
}
std::string Sho(const Pre& p) {
    return "ObjPreSho(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")";
}

// "A > B on C [hides; shows]": when A ends, the hides, close-up C, the
// shows, then B; an end ("end on C") has no B.
struct Act6Link {
    std::int32_t ended;
    std::int32_t next;  // 0: the chain ends on the close-up
    std::int32_t closeUp;
    // Left out, a list is empty. A row that shows without hiding has to write {} here first, or
    // its pair would land in the hides.
    std::vector<Pre> hides = {};
    std::vector<Pre> shows = {};
};

Lines Act6Expected(const Act6Link& l) {
    Lines out;
    for (const Pre& p : l.hides) out.push_back(Hid(p));
    out.push_back(Puz(l.closeUp));
    for (const Pre& p : l.shows) out.push_back(Sho(p));
    // A next of 0 adds no sound line, so row 62009 ends with the switch to 60032.
    if (l.next) out.push_back(Sou(l.next));
    return out;
}

// The plain links, by partner.
const Act6Link kFirstPartner[] = {
    {62001, 62002, 60013, {{61042, 5}}, {{61042, 7}}},
    {62002, 62003, 60006, {{61042, 7}}},
    {62003, 62004, 60014},
    {62004, 62005, 60006, {}, {{61042, 0}}},
    {62005, 62006, 60013, {{61042, 0}}},
    {62006, 62007, 60014},
    {62007, 62008, 60006},
    {62008, 62009, 60013, {}, {{61042, 7}}},
    {62009, 0, 60032, {{61042, 7}}},
    {62011, 62012, 60008},
    {62012, 62013, 60006},
    {62013, 62014, 60013},
    {62032, 62033, 60013},
    {62033, 62034, 60014},
    {62034, 0, 60032},
    {62035, 62036, 60013},
    {62037, 62038, 60013},
    {62038, 62039, 60009},
    {62039, 62040, 60014},
    {62040, 0, 60032},
    {62041, 62042, 60013},
    {62043, 62044, 60013},
    {62042, 0, 60032},
    {62044, 0, 60032},
    {62045, 62046, 60013},
    {62047, 0, 60034},
};
// The gaps in the numbers are lines that do more than a plain link: 62016, 62022 and 62030 stand
// in kSpecials, and 62031 has a test of its own.
const Act6Link kSecondPartner[] = {
    {62015, 62016, 60003, {{61048, 0}}, {{61048, 3}}},
    {62017, 62018, 60003, {{61048, 0}}},
    {62018, 0, 60031},
    {62019, 62020, 60003, {{61048, 0}}, {{61048, 3}}},
    {62020, 62021, 60002, {{61048, 3}}},
    {62021, 62022, 60003},
    {62023, 62024, 60003, {{61048, 0}}, {{61048, 2}}},
    {62024, 0, 60031, {{61048, 2}}},
    {62025, 0, 60031, {{61048, 1}}},
    {62026, 62027, 60003},
    {62027, 0, 60031},
    {62028, 62029, 60003, {}, {{61048, 2}}},
    {62029, 62030, 60002, {{61048, 2}}},
};
// A chain that stops here goes back to close-up 60034. What 62048 shows, presentation 2 of 61026,
// is hidden again at the end of 62049, which stands in kSpecials.
const Act6Link kSceneTwoPartner[] = {
    {62048, 62049, 60027, {}, {{61026, 2}}},
    {62051, 0, 60034},
    {62052, 62053, 60027, {{61026, 0}}, {{61026, 2}}},
    {62053, 0, 60034, {{61026, 2}}},
    {62054, 62055, 60029, {{61026, 0}}},
    {62055, 0, 60034},
    {62059, 62060, 60029, {{61026, 4}}, {{61026, 6}}},
};
const Act6Link kFinale[] = {
    {69000, 69001, 60036},
    {69001, 69002, 60035},
    {69002, 69003, 60036},
    {69003, 69004, 60037},
    {69004, 69005, 60038},
    {69005, 69006, 60037},
    {69006, 0, 60040},
    {69008, 69009, 60038},
    {69009, 69010, 60037},
    {69010, 0, 60040},
    {69012, 69013, 60038},
    {69013, 69014, 60037},
    {69014, 0, 60040},
    {69015, 69016, 60041},
    {69017, 69018, 60037},
};
// The chains that stop here land on 60033. Row 62072 hides presentation 2 of 61044, which the end
// of 62071 in kSpecials shows. In this table nothing has shown it before, so the call is expected
// even with nothing to hide.
const Act6Link kTalithsPartner[] = {
    {62065, 62066, 60023},
    {62066, 0, 60033},
    {62063, 62064, 60018},
    {62067, 62068, 60023},
    {62068, 62069, 60019},
    {62069, 62070, 60018},
    {62070, 0, 60033},
    {62072, 62073, 60019, {{61044, 2}}},
    {62073, 62074, 60018},
    {62074, 0, 60033},
    {62075, 62076, 60018},
    {62076, 62077, 60019},
    {62077, 62078, 60018},
    {62078, 0, 60033},
    {62079, 62080, 60018},
    {62080, 0, 60033},
    {62081, 62082, 60018},
    {62082, 0, 60033},
    {62086, 62087, 60018},
    {62087, 62088, 60019},
    {62088, 62089, 60018},
    {62089, 0, 60033},
    {62090, 62091, 60018},
    {62091, 0, 60033},
    {62092, 62093, 60018},
    {62093, 0, 60033},
    {62094, 62095, 60018},
    {62096, 62097, 60018},
};

// The common tail of 62056, 62057 and 62060, kept once so that the three rows agree. It switches
// 61022 off, swaps presentation 0 of 61012 for 1 and returns to node 6060204.
const Lines kSceneTwoClose = {"ObjSetAccOff(61022)", "ObjPreHid(61012, 0)", "ObjPreSho(61012, 1)",
                              "RotSetAct(6060204, 1, 1)"};

// The links that do more than switch the screen, as the story has them.
struct Special {
    // The line that ends, and below it the whole list of calls expected. The list is compared
    // entire, so an extra call fails the row as a missing one does.
    std::int32_t ended;
    Lines did;
};
// The rows run in this order on one world, and the state checked after the loop depends on it.
// Variable 63102 goes to 1 at 62016 and to 2 at 62022; 61022 is switched on at 62058 and off again
// by the close at 62060. A row moved or added may change those final values.
const Special kSpecials[] = {
    {62010, {"VarSetByte(63116, 3)", "ObjPreHid(61042, 4)", Puz(60013), Sou(62011)}},
    {62014, {"VarLisAdd(26)", "ObjSetAccOff(61012)", "RotSetAlp(6060103, 180)", "RotSetAct(6060103, 1, 1)"}},
    {62036, {"VarLisAdd(28)", Puz(60032)}},
    {62016, {"ObjPreHid(61048, 3)", "VarSetByte(63102, 1)", Puz(60031)}},
    {62022, {"VarSetByte(63102, 2)", Puz(60031)}},
    {62030, {"VarLisAdd(27)", Puz(60004), Sou(62031)}},
    {62049, {"ObjPreHid(61026, 2)", "ObjSetAccOff(61022)", "RotSetAct(6060204, 1, 1)"}},
    {62050, {"ObjPreHid(61026, 5)", "VarSetByte(63103, 1)", Puz(60027), Sou(62051)}},
    {62056, kSceneTwoClose},
    {62057, Then({"VarSetByte(63103, 2)", "CinPla(\"A06S02_AN044\", 0)"}, kSceneTwoClose)},
    {62058, {"VarSetByte(63103, 2)", "ObjSetAccOn(61022)", Puz(60034)}},
    {62060, Then({"ObjPreHid(61026, 6)"}, kSceneTwoClose)},
    {62061, {Puz(60029), "ObjPreHid(61026)", Sou(62062)}},
    {69016, {"VarLisAdd(32)", Puz(60036), Sou(69017)}},
    {69018, {Puz(60041), "TimSta(1, 2000)"}},
    {62064, {"VarLisAdd(42)", "ObjSetAccOn(90217)", Puz(60033)}},
    // Shown before the close-up switch.
    {62071, {"ObjPreSho(61044, 2)", Puz(60018), Sou(62072)}},
    {62095, {Puz(60033), "ObjSetAccOff(90215)", "ObjSetAccOn(90217)"}},
};

// Each test gets a fresh fixture, but the links within a test share one world and are not reset
// between rows. What one row shows or sets is still there for the next.
class Act6Chains : public Act6Script {
protected:
    // The link's calls, each from a silent start.
    Lines After(std::int32_t ended, std::int32_t code = 4097) {
        // Done first, so that the list returned holds the calls of this link and none left from
        // the link before.
        Quiet();
        Ended(ended, code);
        return DidNoRests();
    }
    // Plays each row twice over in its checks: the recorded calls prove the order, and the
    // close-up and shown presentations prove that the calls took effect on the registered objects.
    void Check(std::span<const Act6Link> links) {
        for (const Act6Link& l : links) {
            SCOPED_TRACE(l.ended);
            EXPECT_EQ(After(l.ended), Act6Expected(l));
            EXPECT_EQ(CloseUp(), l.closeUp);
            // Counts the one presentation instead of comparing the whole set, since others of the
            // same object may still be shown. After row 62001, 5 must be gone from 61042 and 7
            // present.
            for (const Pre& p : l.hides) EXPECT_EQ(Shown(p.first).count(p.second), 0u);
            for (const Pre& p : l.shows) EXPECT_EQ(Shown(p.first).count(p.second), 1u);
        }
        // Take hands over the error log. Read once after the loop, it covers all rows of the table
        // together.
        EXPECT_EQ(Take(), Lines{});
    }
};

}  // namespace

// Each link hides, switches the close-up, shows, then plays the next line.
TEST_F(Act6Chains, TheFirstPartnersLinks) { Check(kFirstPartner); }
TEST_F(Act6Chains, TheSecondPartnersLinks) { Check(kSecondPartner); }
TEST_F(Act6Chains, SceneTwosPartnersLinks) { Check(kSceneTwoPartner); }
TEST_F(Act6Chains, TheFinalesLinks) { Check(kFinale); }
TEST_F(Act6Chains, TalithsPartnersLinks) { Check(kTalithsPartner); }

// Compares the call lists row by row, then looks at the state the whole run leaves behind. The
// second half catches a call that was made with the right numbers but had no effect.
TEST_F(Act6Chains, LinksThatChangeTheStoryDoItInTheirOrder) {
    for (const Special& s : kSpecials) {
        SCOPED_TRACE(s.ended);
        EXPECT_EQ(After(s.ended), s.did);
    }
    // Set to 3 by the first row, 62010, and by no later one.
    EXPECT_EQ(Byte(63116), 3);
    EXPECT_EQ(Byte(63102), 2);
    EXPECT_EQ(Byte(63103), 2);
    // Off because the last row to touch 61022 is the scene close at 62060, which comes after 62058
    // switched it on.
    EXPECT_EQ(On(61022), Ids{});
    EXPECT_EQ(Shown(61012), Ids{1});
    EXPECT_EQ(On(90217), Ids{0});
    EXPECT_EQ(On(90215), Ids{});
    // Started by 69018 with TimSta(1, 2000), and nothing in the later rows stops it.
    EXPECT_TRUE(Running(1));
    EXPECT_EQ(Take(), Lines{});
}

// The first loop ends one plain link with three codes other than the default 4097 and expects the
// same two calls each time. The second ends lines that have no link and expects no call at all.
TEST_F(Act6Chains, ALineCutShortOrStoppedGoesOnTheSameWayAndUnchainedLinesDoNothing) {
    for (const std::int32_t code : {4098, 32, 1024}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(After(62003, code), (Lines{Puz(60014), Sou(62004)}));
    }
    // 31200 is the step sound. It ends after a step like any other line, so it must not start a
    // chain or switch the screen.
    for (const std::int32_t id : {62083, 62084, 62085, 60000, 69901, 69019, 31200}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(After(id), Lines{});
    }
}

TEST_F(Act6Chains, TheExchangeOf62045OpensTheWayToSceneTwo) {
    app->ObjPreSho(61013);
    app->ObjPreSho(61014);
    app->ObjSetAccOn(61012);
    // The move call takes a first and a last exit; 3 and 3 open exit 3 alone.
    EXPECT_EQ(After(62046), (Lines{"ObjPreHid(61012, 0)", "ObjPreHid(61013)", "ObjPreHid(61014)", "ObjPreSho(61012, 1)",
                                   Puz(60029), Sou(62047), "ObjSetAccOff(61012)", "RotSetMovRanOn(6060103, 3, 3)"}));
    EXPECT_EQ(Shown(61012), Ids{1});
    EXPECT_EQ(Shown(61013), Ids{});
    EXPECT_EQ(Shown(61014), Ids{});
    EXPECT_EQ(On(61012), Ids{});
    // The exit to node 6060201 answers now.
    app->RotSetAct(6060103, 1, 1);
    // Asks the node itself rather than the record: a hit at (300, 0) has to find exit 3 and its
    // target, which shows that the call opened a working way.
    aRotation& node = *app->GetRot(6060103);
    EXPECT_EQ(HitExit(node, 300, 0), (ActsExitHit{3, 6060201}));
    EXPECT_EQ(Take(), Lines{});
}

// The exchange runs 62028, 62029, 62030 and 62031, and the last line's end switches the arches on.
// 61014 is switched on first, so that finding it off afterwards means something.
TEST_F(Act6Chains, TheExchangeOf62028MakesTheArchesTakeable) {
    app->ObjSetAccOn(61014);
    EXPECT_EQ(On(61002), Ids{});
    EXPECT_EQ(After(62031), (Lines{"ObjSetAccRanOff(61014, 0, 0)", "ObjSetAccOn(61002)", "RotSetAct(6060102, 1, 1)"}));
    EXPECT_EQ(On(61002), Ids{0});
    EXPECT_EQ(On(61014), Ids{});
    EXPECT_EQ(Node(), 6060102);
    EXPECT_EQ(Take(), Lines{});
}

// A keyword carries the number of the line it leads to, and the screen it sets is the one that
// line's end expects. Keyword 62017 shows presentation 0 of 61048, and the link of 62017 hides it
// again. No sound call appears in these lists.
TEST_F(Act6Chains, TheKeywordsHideTheBoxThenSetTheScreen) {
    struct Case {
        std::int32_t keyword;
        Lines did;  // after the box is hidden
    };
    // The order within a row matters too. The shows on 61048 and 61026 follow the switch, while
    // 62010, 62063 and 62075 show before it and 62067 hides before it.
    const Case cases[] = {
        {62010, {"ObjPreSho(61042, 4)", Puz(60009)}},
        {62017, {Puz(60002), "ObjPreSho(61048, 0)"}},
        {62019, {Puz(60002), "ObjPreSho(61048, 0)"}},
        {62023, {Puz(60002), "ObjPreSho(61048, 0)"}},
        {62025, {Puz(60002), "ObjPreSho(61048, 1)"}},
        {62026, {Puz(60004)}},
        {62028, {Puz(60004)}},
        {62035, {Puz(60009)}},
        {62043, {Puz(60009)}},
        {62045, {Puz(60009)}},
        {62037, {Puz(60012)}},
        {62041, {Puz(60006)}},
        {62048, {Puz(60028)}},
        {62050, {Puz(60028), "ObjPreSho(61026, 5)"}},
        {62052, {Puz(60026), "ObjPreSho(61026, 0)"}},
        {62054, {Puz(60026), "ObjPreSho(61026, 0)"}},
        {62056, {Puz(60029)}},
        {62059, {Puz(60028), "ObjPreSho(61026, 4)"}},
        {62063, {"ObjPreSho(61044, 3)", Puz(60019)}},
        {62067, {"ObjPreHid(61044, 3)", Puz(60020)}},
        {62071, {Puz(60019)}},
        {62086, {Puz(60019)}},
        {62090, {Puz(60019)}},
        {62094, {Puz(60019)}},
        {62096, {Puz(60019)}},
        {62075, {"ObjPreSho(61044, 3)", Puz(60020)}},
        {62079, {Puz(60020)}},
        {62092, {Puz(60020)}},
        {62081, {Puz(60021)}},
        {69007, {Puz(60036)}},
        {69011, {Puz(60036)}},
        {69015, {Puz(60036)}},
        // No row: the box is hidden only.
        {62001, {}},
        {62083, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Drops what the row before recorded, so that the hiding of the box must come first in the
        // list.
        Calls();
        app->A06KeywordChosen(c.keyword);
        EXPECT_EQ(DidNoRests(), Then({"BoxHide(6, 1)"}, c.did));
    }
    EXPECT_EQ(Take(), Lines{});
}

// Variable 99800 gathers a bit for each act done: 8 for act 4, 16 for act 8 and 32 for this one.
// The finale needs all three, 56, and variable 99801 still at 0; in the other cases the act goes
// back to node 6060103.
TEST_F(Act6Chains, TheActsOwnEndPlaysTheFinaleOnlyWhenItCompletesTheThreeActsAndOnlyOnce) {
    struct Case {
        const char* what;
        std::int32_t done, played;
        Lines did;
        std::int32_t doneAfter, playedAfter;
    };
    const Lines back = {"RotSetAct(6060103, 1, 1)"};
    // The played mark is set before the film and the first line of the finale, so it already
    // stands while they run.
    const Lines finale = {"VarSetByte(99801, 1)", "CinPla(\"A06S01_ANSR\", 0)", Puz(60035), Sou(69000)};
    const Case cases[] = {
        {"first of the three", 0, 0, back, 32, 0},
        {"after act 4 only", 8, 0, back, 40, 0},
        {"after act 8 only", 16, 0, back, 48, 0},
        {"last of the three", 24, 0, finale, 56, 1},
        {"last, the finale already played", 24, 1, back, 56, 1},
        {"again, the act already done", 56, 1, back, 56, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that neither the bits nor the screen of the case before
        // decide this one.
        Again();
        SetByte(99800, c.done);
        SetByte(99801, c.played);
        // The bit is added to what was there: 24 | 32 is 56. With 56 the value stays the same, and
        // the write is still expected.
        Lines expected = {"VarGetByte(99800)", "VarSetByte(99800, " + std::to_string(c.done | 32) + ")"};
        expected = Then(expected, c.did);
        EXPECT_EQ(After(62062), expected);
        EXPECT_EQ(Byte(99800), c.doneAfter);
        EXPECT_EQ(Byte(99801), c.playedAfter);
        // The two outcomes end on different kinds of screen, a node or a close-up, so each is
        // checked with its own question.
        if (c.did == back) {
            EXPECT_EQ(Node(), 6060103);
        } else {
            EXPECT_EQ(CloseUp(), 60035);
        }
        EXPECT_EQ(Take(), Lines{});
    }
}

// Each topic sets one bit of 99813, 1 for 69007 and 2 for 69011. The partner's box is set 6170
// until both are there, 1 | 2 = 3, and then set 6171.
TEST_F(Act6Chains, TheFinalesTopicsSetTheirBitsAndChangeThePartnersBox) {
    // The box opens relative to the cursor, so the cursor is fixed before any text with a position
    // in it is compared.
    app->MouseMoveEvent(300, 250, 300, 250);
    const auto box = [&] {
        Quiet();
        app->ObjClickEvent(61019, 0, 60040, 1, 0, 0);
        // Picks the box call out of whatever the click recorded. If no box opens, the empty string
        // returned below fails the comparison.
        for (const std::string& line : DidNoRests())
            if (line.starts_with("BoxShow(")) return line;
        return std::string();
    };
    EXPECT_EQ(box(), "BoxShow(6, 1, 6170, 280, 234)");
    EXPECT_EQ(After(69007), (Lines{"VarGetByte(99813)", "VarSetByte(99813, 1)", Puz(60037), Sou(69008)}));
    // One topic is not enough: with 99813 at 1 the set is unchanged.
    EXPECT_EQ(box(), "BoxShow(6, 1, 6170, 280, 234)");
    EXPECT_EQ(After(69011), (Lines{"VarGetByte(99813)", "VarSetByte(99813, 3)", Puz(60037), Sou(69012)}));
    EXPECT_EQ(Byte(99813), 3);
    EXPECT_EQ(box(), "BoxShow(6, 1, 6171, 280, 234)");
    // Heard again, the topic changes nothing.
    After(69007);
    EXPECT_EQ(Byte(99813), 3);
    // The other order comes to the same.
    Again();
    // From a fresh world 69011 comes first and leaves 2, which shows that the bits are independent
    // and not a count.
    After(69011);
    EXPECT_EQ(Byte(99813), 2);
    After(69007);
    EXPECT_EQ(Byte(99813), 3);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act6Chains, AfterTheFinaleTimerOneGivesTheDateFruitAndStartsEpisodeThreeAtNine) {
    After(69018);
    EXPECT_EQ(CloseUp(), 60041);
    // The tick below is sent by hand, without waiting out the 2000 of the timer, so it is first
    // made sure that the timer was really started.
    ASSERT_TRUE(Running(1));
    Calls();
    app->TimerTickEvent(1);
    const Lines did = Did();
    // Guards the three indexes below. More calls may follow once the episode starts, so only the
    // leading three are compared.
    ASSERT_GE(did.size(), 3u);
    EXPECT_EQ((Lines{did[0], did[1], did[2]}), (Lines{"TimSto(1)", "BagAdd(30102)", "SetEpizode(3, 9)"}));
    EXPECT_FALSE(Running(1));
    EXPECT_EQ(Dump()["episode"], 3);
    EXPECT_EQ(app->GetSpace(), 3);
    // Act 3 registers the fruit; until its objects are joined the bag
    // refuses it.
    if (app->GetObj(kDateFruit)) EXPECT_TRUE(app->BagIsIn(kDateFruit));
}

TEST_F(Act6Chains, TimerElevenResumesTheCrowdAndOtherTimersAreNotTheActs) {
    // Started for real, so that finding it stopped afterwards shows the handler's TimSto at work.
    app->TimSta(11, 500);
    Calls();
    app->TimerTickEvent(11);
    EXPECT_EQ(Did(), (Lines{"TimSto(11)", "ObjPreUnPauAni(61015, 0)"}));
    EXPECT_FALSE(Running(11));
    // The neighbours of the act's two timers, 1 and 11. A range test in the handler in place of an
    // exact one would show up here.
    for (const std::int32_t id : {0, 2, 10, 12}) {
        app->TimerTickEvent(id);
        EXPECT_EQ(Did(), Lines{}) << id;
    }
}

// 62096 links to 62097, whose end leaves the act. It makes the same two calls as a click on the
// way out, 61030, and ends on the same close-up 99912.
TEST_F(Act6Chains, TheLastOfTalithsPartnersLinesLeadsToTheTourMap) {
    EXPECT_EQ(After(62097), (Lines{"SetSpaceSoft(100)", "SysCom(0)"}));
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(CloseUp(), 99912);
    EXPECT_EQ(Take(), Lines{});
}

// The step sounds for a move from node to node, kind 0, and only for scene 1's nodes and the first
// four of scene 2. Leaving looks at the node left, arriving at the node entered, so one move can
// sound twice, once or not at all.
TEST_F(Act6Chains, StepsSoundByTheNodeLeftAndTheNodeEntered) {
    struct Case {
        const char* what;
        std::int32_t location, kind;
        bool step;
    };
    const Case cases[] = {
        {"scene 1's first node", 6060101, 0, true},
        {"scene 1's last node", 6060106, 0, true},
        {"scene 2's first node", 6060201, 0, true},
        {"scene 2's fourth node", 6060204, 0, true},
        {"scene 2's fifth node", 6060205, 0, false},
        {"scene 2's sixth node", 6060206, 0, false},
        {"a visit's node", 6960201, 0, false},
        {"a visit's fourth node", 6960204, 0, false},
        {"node to close-up", 6060103, 1, false},
        {"close-up to node", 60032, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls();
        // The first argument is the event's own node. Both events get the same one here, so each
        // case tries the rule on leaving and on arriving.
        app->MovLeaveEvent(c.location, 0, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.step ? Lines{"SouPla(31200, 1)"} : Lines{});
        app->MovArriveEvent(c.location, 0, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.step ? Lines{"SouPla(31200, 1)"} : Lines{});
    }
    // From 6060201 to 6060205 once, on leaving; back once, on arriving.
    Calls();
    // The node left, 6060201, sounds and the node entered, 6060205, does not, which makes one step
    // in all. On the way back it is the arrival that sounds.
    app->MovLeaveEvent(6060201, 6060205, 2, 0, 0);
    app->MovArriveEvent(6060205, 6060201, 2, 0, 0);
    EXPECT_EQ(Did(), Lines{"SouPla(31200, 1)"});
    app->MovLeaveEvent(6060205, 6060201, 0, 0, 0);
    app->MovArriveEvent(6060201, 6060205, 0, 0, 0);
    EXPECT_EQ(Did(), Lines{"SouPla(31200, 1)"});
}

// A rest comes on the first frame and on the last, and its length follows the draw: for 60001,
// draw 0 gives 450 and draw 32767 gives 2550. The last frame is the count passed with the event,
// 14 or 15, and a frame between, such as 7 of 14, gives no rest.
TEST_F(Act6Chains, TheFiguresRestOnTheirFirstAndLastFramesForTheirDraws) {
    struct Case {
        std::int32_t animation, frame, frames;
        int draw;
        const char* did;  // "" for nothing
    };
    const Case cases[] = {
        {60001, 1, 15, 0, "ObjPrePauTimAni(61015, 0, 450)"},
        {60001, 15, 15, 32767, "ObjPrePauTimAni(61015, 0, 2550)"},
        {60002, 1, 15, 32767, "ObjPrePauTimAni(61015, 1, 2600)"},
        {60003, 1, 15, 0, "ObjPrePauTimAni(61015, 2, 1200)"},
        {60004, 15, 15, 32767, "ObjPrePauTimAni(61015, 3, 2250)"},
        {60005, 1, 15, 0, "ObjPrePauTimAni(61015, 4, 140)"},
        {60007, 15, 15, 32767, "ObjPrePauTimAni(61016, 0, 3325)"},
        {60008, 1, 15, 0, "ObjPrePauTimAni(61016, 1, 980)"},
        {60012, 14, 14, 32767, "ObjPrePauTimAni(61012, 1, 3600)"},
        {60015, 1, 15, 0, "ObjPrePauTimAni(61014, 0, 1190)"},
        {60017, 14, 14, 32767, "ObjPrePauTimAni(61012, 0, 2550)"},
        {60018, 1, 14, 0, "ObjPrePauTimAni(61013, 0, 650)"},
        {60019, 14, 14, 32767, "ObjPrePauTimAni(61013, 1, 6630)"},
        // (16384 x 30) >> 15 is 15: (15 + 11) x 200.
        {60020, 1, 14, 16384, "ObjPrePauTimAni(61009, 0, 5200)"},
        {60020, 7, 14, 0, ""},
        // Ids without a row.
        {60006, 1, 15, 0, ""},
        {60009, 1, 15, 0, ""},
        {60013, 1, 15, 0, ""},
        {60021, 1, 15, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.animation) + " frame " + std::to_string(c.frame));
        // Fixes the random number for this case, without which the length could not be compared
        // exactly.
        Draws({c.draw});
        Calls();
        app->AniNewFrameEvent(static_cast<std::uint32_t>(c.animation), "", c.frame, c.frames);
        // An empty text stands for no call at all, so it becomes an empty list and not a list
        // holding one empty line.
        EXPECT_EQ(Did(), std::string(c.did).empty() ? Lines{} : Lines{c.did});
    }
}

TEST_F(Act6Chains, TheFiguresFrameIsKeptOnEveryChangeAndItsRestsStillCome) {
    // Two draws for three events: frame 1 takes 0 and rests 1400, frame 15 takes 32767 and rests
    // 7200. Frame 8 only stores its number, and were it to use a draw the last rest would come out
    // differently.
    Draws({0, 32767});
    Calls();
    app->AniNewFrameEvent(60016, "", 1, 15);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(63115, 1)", "ObjPrePauTimAni(61014, 1, 1400)"}));
    app->AniNewFrameEvent(60016, "", 8, 15);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(63115, 8)"}));
    EXPECT_EQ(Byte(63115), 8);
    app->AniNewFrameEvent(60016, "", 15, 15);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(63115, 15)", "ObjPrePauTimAni(61014, 1, 7200)"}));
    EXPECT_EQ(Byte(63115), 15);
    // 60015, the other presentation's, keeps nothing.
    Draws({0});
    // Frame 5 is neither first nor last, so no rest is due either, and 63115 must keep the 15 from
    // before.
    app->AniNewFrameEvent(60015, "", 5, 15);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(Byte(63115), 15);
}
