// Act 9's keywords, dialogue chains, timers, idle pauses and steps on the
// registered world: the opening conversation to its node, the right
// questions counted to three and what follows each count, the crossing's
// conversation, the sand sound every 45 seconds, the final conversation's
// winning keyword and its three dead ends, the partners' rests under
// scripted draws, and the steps with the sand's volume.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/scripts/Act9ScriptTest.h"
#include "world/tools/StateDump.h"

namespace {

using Json = nlohmann::json;

// Feeds the act's handlers single events, such as a chosen keyword, an ended dialogue, a timer
// tick or a move, and compares the calls each one traces with the lines expected. The helpers call
// Calls before the event and Did after it, and Quiet only once the lines are taken, so that its
// effects stay out of the result. Next and Split build the expected lines for a table row from one
// string. State carries over from step to step within a test, above all the count in byte 90001,
// the running timers and the place shown, so the order of the steps matters.
class Act9Chains : public Act9Script {
protected:
    // Takes a new state dump at each call, so the answer holds for that moment only.
    bool Running(std::int32_t timer) {
        const Json d = Json::parse(StateDumpText(app.get()));
        for (const Json& t : d["timers"])
            if (t["id"] == timer) return true;
        return false;
    }
    // Moves the clock on in half-second steps for `ms`; the times at which
    // timer 15 ticked, each handed to the application as the shell does.
    std::vector<std::uint32_t> SandTicks(std::uint32_t ms) {
        std::vector<std::uint32_t> at;
        const std::uint32_t start = p.clock.Now();
        // A length that is no multiple of 500 is rounded up to the next whole step: 140000 makes
        // 280 steps, and 700 would make two.
        for (std::uint32_t i = 0; i < ms; i += 500) {
            p.clock.Advance(500);
            plat::WindowEvent e;
            while (p.window.PeekEvent(e)) {
                if (e.kind != plat::EventKind::Timer || e.owner != plat::TimerOwner::Game) continue;
                // The time is noted before the tick is handled, so that time spent in the handler
                // does not count towards it.
                if (e.code == 15) at.push_back(p.clock.Now() - start);
                // Game timers other than 15 are passed on too, though their times are not kept.
                app->TimerEvent(static_cast<std::int32_t>(e.code));
            }
            Quiet();
        }
        return at;
    }
    // A keyword chosen in box 6; what it called.
    Lines Keyword(std::int32_t keyword) {
        // Covers the choice alone. The keyword's own dialogue is still to end, which a test does
        // next with After and the same number.
        Calls();
        app->A09KeywordChosen(keyword);
        Lines did = Did();
        Quiet();
        return did;
    }
    // A dialogue ended; what its end called.
    Lines After(std::int32_t dialogue, std::int32_t code = 4097) {
        Calls();
        Ended(dialogue, code);
        Lines did = Did();
        Quiet();
        return did;
    }
    // The two calls that lead to the next line of a conversation, joined by a bar: Next(92004,
    // 93007) gives "PuzSetAct(92004, 1, 1)|SouPla(93007, 1)". It needs Split before it can be
    // compared with a trace.
    static std::string Next(std::int32_t closeUp, std::int32_t sound) {
        return "PuzSetAct(" + std::to_string(closeUp) + ", 1, 1)|SouPla(" + std::to_string(sound) + ", 1)";
    }
    static Lines Split(const std::string& joined) {
        Lines out;
        std::size_t from = 0;
        // With <= a bar at the very end still yields a last, empty line. An empty string likewise
        // gives one empty line and not an empty list, so a case that expects no calls must use
        // Lines{} instead.
        while (from <= joined.size()) {
            const std::size_t bar = joined.find('|', from);
            out.push_back(joined.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        return out;
    }
};

}  // namespace

TEST_F(Act9Chains, TheOpeningConversationEndsOnTheFirstNodeWhetherPlayedOutOrCut) {
    struct Link {
        std::int32_t ended;
        std::string did;
    };
    // Each row's sound is the dialogue ended in the next row, so the rows must stay in order. The
    // first end also starts timer 15, and the last one plays nothing and moves to the node.
    const Link links[] = {
        {93010, "TimSta(15, 45000)|" + Next(92004, 93007)},
        {93007, Next(92002, 93006)},
        {93006, Next(92004, 93030)},
        {93030, Next(92002, 93031)},
        {93031, Next(92004, 93020)},
        {93020, Next(92001, 93015)},
        {93015, "RotSetAct(9090201, 1, 1)"},
    };
    for (const std::int32_t code : {4097, 4098}) {
        SCOPED_TRACE(code);
        // The second code needs a new act, since timer 15 would otherwise still be running from
        // the first pass when 93010 starts it again.
        Again();
        for (const Link& l : links) EXPECT_EQ(After(l.ended, code), Split(l.did)) << l.ended;
        EXPECT_EQ(Node(), 9090201);
        EXPECT_TRUE(Running(15));
        EXPECT_EQ(Faults(), Lines{});
    }
}

TEST_F(Act9Chains, EachRightQuestionSwitchesItsPartnerOffAndTheThirdLeadsOn) {
    // Switched on first, so that finding a partner's spots off after its question proves that the
    // keyword did it.
    for (std::int32_t partner : {94002, 94003, 94004}) app->ObjSetAccOn(partner);
    struct Question {
        std::int32_t keyword, partner, follow, last;
    };
    // The keyword, its partner, the dialogue after the keyword's own and the
    // last one, whose end counts.
    const Question questions[] = {
        {93009, 94003, 93005, 93005}, {93016, 94004, 93027, 93018}, {93021, 94002, 93013, 93013}};
    std::int32_t asked = 0;
    for (const Question& q : questions) {
        SCOPED_TRACE(q.keyword);
        ++asked;
        EXPECT_EQ(Keyword(q.keyword),
                  (Lines{"BoxHide(6, 1)", "ObjSetAccOff(" + std::to_string(q.partner) + ")",
                         "VarSetByte(90001, " + std::to_string(asked) + ")", "PuzSetAct(92001, 1, 1)"}));
        EXPECT_EQ(On(q.partner), Ids{});
        EXPECT_EQ(Byte(90001), asked);
        EXPECT_EQ(After(q.keyword), Split(Next(92004, q.follow)));
        if (q.follow != q.last) EXPECT_EQ(After(q.follow), Split(Next(92001, q.last)));
        // The count was already raised when the keyword was chosen, so the last dialogue's end
        // only reads it. Here 93005 ends at 1 and 93018 at 2, both returning to the node, and
        // 93013 ends at 3 and leads on to 93003.
        if (asked < 3) {
            EXPECT_EQ(After(q.last), Lines{"RotSetAct(9090202, 1, 1)"});
            EXPECT_EQ(Node(), 9090202);
        } else {
            EXPECT_EQ(After(q.last), Split(Next(92001, 93003)));
        }
    }
    EXPECT_EQ(After(93003), (Lines{"ObjSetAccOff(94002)", "ObjSetAccOff(94003)", "ObjSetAccOff(94004)",
                                   "PuzSetAct(92002, 1, 1)", "SouPla(93011, 1)"}));
    EXPECT_EQ(After(93011), (Lines{"ObjSetAccOn(94012)", "RotSetAct(9090202, 1, 1)"}));
    EXPECT_EQ(On(94012), Ids{0});
    EXPECT_EQ(Node(), 9090202);
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act9Chains, TheCountIsTestedAtThreeExactly) {
    // The values on both sides of three and the two ends of a byte, each tried with all three
    // counting dialogues. A test for three or more would fail at 4 and 255.
    for (const std::int32_t count : {0, 2, 4, 255}) {
        for (const std::int32_t last : {93005, 93013, 93018}) {
            SCOPED_TRACE(std::to_string(count) + " at " + std::to_string(last));
            SetByte(90001, count);
            EXPECT_EQ(After(last), Lines{"RotSetAct(9090202, 1, 1)"});
        }
    }
    // 255 plus 1 wraps to 0.
    SetByte(90001, 255);
    Keyword(93009);
    EXPECT_EQ(Byte(90001), 0);
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act9Chains, TheWrongQuestionsAnswerAndReturnToTheRoad) {
    struct Case {
        std::int32_t keyword, closeUp, follow;
    };
    // The answer comes over close-up 92003 for the first four and 92001 for the other two; the
    // dialogue after it is over 92004 for all six.
    const Case cases[] = {{93004, 92003, 93008}, {93012, 92003, 93023}, {93017, 92003, 93025},
                          {93026, 92003, 93032}, {93019, 92001, 93024}, {93022, 92001, 93014}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(Keyword(c.keyword), (Lines{"BoxHide(6, 1)", "PuzSetAct(" + std::to_string(c.closeUp) + ", 1, 1)"}));
        EXPECT_EQ(After(c.keyword), Split(Next(92004, c.follow)));
        EXPECT_EQ(After(c.follow), Lines{"RotSetAct(9090202, 1, 1)"});
    }
    EXPECT_EQ(Byte(90001), 0);
    // A keyword of no case only hides the box.
    EXPECT_EQ(Keyword(93033), Lines{"BoxHide(6, 1)"});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act9Chains, TimerTenStartsTheCrossingsConversationOnceAndItEndsAtTheCrossing) {
    // Started by hand so that the handler has a running timer to stop; the tick is then handed in
    // directly, without moving the clock.
    app->TimSta(10, 1000);
    Calls();
    app->TimerTickEvent(10);
    EXPECT_EQ(Did(), (Lines{"TimSto(10)", "PuzSetAct(92004, 1, 1)", "SouPla(93001, 1)"}));
    EXPECT_FALSE(Running(10));
    Quiet();
    EXPECT_EQ(After(93001), Split(Next(92004, 93002)));
    EXPECT_EQ(After(93002), Split(Next(92004, 93029)));
    EXPECT_EQ(After(93029), Split(Next(92003, 93028)));
    EXPECT_EQ(After(93028), (Lines{"RotSetAlp(9090203, 174)", "RotSetAct(9090203, 1, 1)"}));
    EXPECT_EQ(Node(), 9090203);
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act9Chains, TheSandBlowsEveryFortyFiveSecondsFromTheOpeningsEnd) {
    // Fifty seconds is longer than one period, so an empty result shows that the timer does not
    // run before 93010 ends.
    EXPECT_TRUE(SandTicks(50000).empty());
    After(93010);
    ASSERT_TRUE(Running(15));
    // On the clock, in half-second steps: three in 140 s, the first at 45 s,
    // then every 45 s (a tick's handling may take a millisecond of the
    // virtual clock before the next period starts).
    const std::vector<std::uint32_t> at = SandTicks(140000);
    // 140 s has room for three periods (135 s) but not for four (180 s), so the count also shows
    // that the timer repeats.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], 45000u);
    for (std::size_t k = 1; k < at.size(); ++k) {
        EXPECT_GE(at[k] - at[k - 1], 45000u) << k;
        EXPECT_LE(at[k] - at[k - 1], 45002u) << k;
    }
    EXPECT_TRUE(Running(15));
    // Each tick plays the sand and nothing else.
    Calls();
    app->TimerTickEvent(15);
    EXPECT_EQ(Did(), Lines{"SouPla(91000, 1)"});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act9Chains, TheFinalConversationWinsWithOneKeywordAndEndsOtherwise) {
    const std::pair<std::int32_t, std::string> opening[] = {
        {93034, Next(92013, 93035)}, {93035, Next(92014, 93036)}, {93036, Next(92015, 93037)},
        {93037, Next(92016, 93038)}, {93038, "CinPla(\"A09S05_AN104\", 0)|" + Next(92017, 93039)},
        {93039, Next(92020, 93040)}, {93040, Next(92019, 93041)},
        {93041, "ObjSetAccOn(94023)|ObjSetAccOn(94024)|PuzSetAct(92021, 1, 1)"},
    };
    // The click below is made at this node, so the act must be there first. Calls follows the move
    // to keep the move's own lines out of the comparison.
    app->RotSetAct(9090214, 1, 1);
    Calls();
    ClickRot(94009, 0, 9090214);
    EXPECT_EQ(Did(), (Lines{"PuzSetAct(92012, 1, 1)", "SouPla(93034, 1)"}));
    Quiet();
    for (const auto& [ended, did] : opening) EXPECT_EQ(After(ended), Split(did)) << ended;
    EXPECT_EQ(On(94023), Ids{0});
    EXPECT_EQ(On(94024), Ids{0});

    // The three dead ends: the close-up, the answer, the last words, 92028.
    struct Loss {
        std::int32_t keyword, closeUp, answered, answer;
    };
    const Loss losses[] = {{93042, 92022, 92026, 93043}, {93045, 92024, 92023, 93046}, {93047, 92022, 92026, 93048}};
    // The three run one after another without a new act, so each must leave piece 94046 hidden for
    // the next. It is shown only while 93044 plays: 93042, for example, goes through close-ups
    // 92022, 92026 and 92024 and ends on 92028.
    for (const Loss& l : losses) {
        SCOPED_TRACE(l.keyword);
        EXPECT_EQ(Keyword(l.keyword), (Lines{"BoxHide(6, 1)", "PuzSetAct(" + std::to_string(l.closeUp) + ", 1, 1)"}));
        EXPECT_EQ(After(l.keyword), Split(Next(l.answered, l.answer)));
        EXPECT_EQ(After(l.answer), (Lines{"PuzSetAct(92024, 1, 1)", "ObjPreSho(94046, 1)", "SouPla(93044, 1)"}));
        EXPECT_EQ(Shown(94046), Ids{1});
        EXPECT_EQ(After(93044),
                  (Lines{"ObjPreHid(94046, 1)", "CinPla(\"A09S05_AN105\", 0)", "PuzSetAct(92028, 1, 1)"}));
        EXPECT_EQ(CloseUp(), 92028);
        EXPECT_EQ(Shown(94046), Ids{});
    }

    // The winning keyword: its dialogue, the cinema and episode 3's start 99.
    EXPECT_EQ(Keyword(93049), (Lines{"BoxHide(6, 1)", "PuzSetAct(92024, 1, 1)"}));
    Calls();
    app->A09MediaEnd(93049, 5, 1, 4096);
    const Lines did = Did();
    // Only the first two lines are compared, as the change of episode may add calls of its own
    // after them. The cinema must come before it.
    ASSERT_GE(did.size(), 2u);
    EXPECT_EQ(did[0], "CinPla(\"a09s05_an106\", 0)");
    EXPECT_EQ(did[1], "SetEpizode(3, 99)");
    // Sounds that no case names do nothing.
    for (const std::int32_t sound : {93033, 93050, 93058, 95111, 91000}) EXPECT_EQ(After(sound), Lines{}) << sound;
}

TEST_F(Act9Chains, ThePartnersRestOnTheirFirstAndLastFramesForTheirDraws) {
    struct Case {
        std::int32_t animation, frame, frames;
        int draw;
        const char* did;  // "" for nothing
    };
    // Draws 0 and 32767 give the shortest and longest rest, 1100 and 2600 for 94004, and 16384
    // falls between them at 1900. The last frame is the one equal to the frame count passed in,
    // here 13, 14 or 15. A middle frame, or animation 90003, sets no rest.
    const Case cases[] = {
        {90000, 1, 14, 0, "ObjPrePauTimAni(94002, 0, 1000)"},
        {90000, 14, 14, 32767, "ObjPrePauTimAni(94002, 0, 2400)"},
        {90001, 1, 14, 0, "ObjPrePauTimAni(94003, 0, 1320)"},
        {90001, 15, 15, 32767, "ObjPrePauTimAni(94003, 0, 3080)"},
        {90002, 1, 14, 0, "ObjPrePauTimAni(94004, 0, 1100)"},
        {90002, 13, 13, 32767, "ObjPrePauTimAni(94004, 0, 2600)"},
        {90002, 1, 14, 16384, "ObjPrePauTimAni(94004, 0, 1900)"},
        {90000, 7, 14, 0, ""},
        {90003, 1, 14, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.animation) + " frame " + std::to_string(c.frame));
        Draws({c.draw});
        Calls();
        app->A09AniNewFrame(c.animation, "", c.frame, c.frames);
        // An empty text stands for no calls at all, which is Lines{} and not a list with one empty
        // line.
        EXPECT_EQ(Did(), *c.did ? Lines{c.did} : Lines{});
    }
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act9Chains, StepsBetweenTheActsNodesAndTheSandLouderAtTheBrightNode) {
    struct Case {
        const char* what;
        bool arrive;
        std::int32_t location, kind;
        Lines did;
    };
    // Only kind 0, from node to node, plays the step. Arriving that way also sets the sand's
    // volume, 100 at 9090209 and 75 at 9090208, while arriving at 9090209 from a close-up leaves
    // the volume as it was.
    const Case cases[] = {
        {"leaving a node", false, 9090205, 0, {"SouPla(31200, 1)"}},
        {"leaving the last node", false, 9090214, 0, {"SouPla(31200, 1)"}},
        {"leaving a node for a close-up", false, 9090209, 1, {}},
        {"leaving a close-up", false, 92005, 2, {}},
        {"arriving at a node", true, 9090208, 0, {"SouPla(31200, 1)", "SouSetVol(91000, 75)"}},
        {"arriving at the bright node", true, 9090209, 0, {"SouPla(31200, 1)", "SouSetVol(91000, 100)"}},
        {"arriving from a close-up", true, 9090209, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls();
        if (c.arrive)
            app->A09MovArrive(c.location, 0, 0, 0, c.kind);
        else
            app->A09MovLeave(c.location, 0, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.did);
        Quiet();
    }
    EXPECT_EQ(Faults(), Lines{});
}
