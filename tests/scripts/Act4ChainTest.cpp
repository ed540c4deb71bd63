// Act 4's dialogue chains and keywords on the registered world: every row
// of the chain table, the same whether the line played out or was cut
// short; the rows with effects and their state (the gate's exits, the
// merchant's flag, the finale's gate on the acts done, the nozzle, the two
// talks' bits); the chain of 44127 ending where the partner's talks end;
// and every keyword, with act 7's return set-up.
#include <gtest/gtest.h>

#include <functional>

#include "tests/scripts/Act4ScriptTest.h"

namespace {

// A plain row: the close-up to open, then the line to play (0: none).
struct Row {
    // A row reads: when the line `ended` ends, close-up `closeUp` opens and line `next` starts.
    // {41280, 41201, 41281} therefore expects PuzSetAct(41201, 1, 1) and then SouPla(41281, 1).
    std::int32_t ended, closeUp, next;
    // Compared as text and in this order, reads included: 49007 lists VarGetByte(99813) before its
    // VarSetByte because the bit is merged into the byte's old value.
    Lines effects = {};  // called before the close-up
};

// The rows run one by one on a fresh world, so their order here has no effect on the result; the
// flag values written in them are those reached from a byte at 0. 44129 and 44133 are not in the
// table, since each has a test of its own below. The number of rows is checked, so adding or
// dropping one means changing the 142 in the first test as well.
const Row kRows[] = {
    {41280, 41201, 41281},
    {41281, 41202, 41282, {"VarLisAdd(38)"}},
    {41282, 41210, 0},
    {41283, 41203, 41284},
    {41284, 41210, 0},
    {41285, 41201, 41286},
    {41286, 41210, 0},
    {41287, 41201, 41288},
    {41288, 41202, 41289},
    {41289, 41203, 41290},
    {41290, 41202, 41291},
    {41291, 0, 0, {"SetEpizode(5, 0)"}},
    {41292, 41203, 41293},
    {41293, 41210, 0},
    {41300, 41305, 41301},
    {41301, 41306, 41302},
    {41302, 41301, 41303},
    {41303, 41303, 41304},
    {41304, 41307, 41305},
    {41305, 41301, 41306},
    {41306, 41306, 41307},
    {41307, 41303, 41308},
    {41308, 0, 41309,
     {"RotSetMovRanOff(4040103, 0, 0)", "RotSetMovRanOn(4040103, 1, 1)", "ObjPreSho(41013)",
      "CinPla(\"A04S01_AN077\", 0)"}},
    {41309, 0, 0, {"TimSta(0, 13000)", "ObjSetAccOff(41011)", "RotSetAct(4040103, 1, 1)"}},
    {41310, 0, 0, {"TimSta(1, 30000)"}},
    {41311, 41206, 41312},
    {41312, 41211, 41313},
    {41313, 41206, 41314},
    {41314, 41208, 41315, {"CinPla(\"A04S01_AN081\", 0)"}},
    {41315, 41209, 41316},
    {41316, 41211, 41317},
    {41317, 0, 0, {"FadOut(5, 0, 0, 0, 0)", "SetEpizode(3, 10)"}},
    {41400, 41401, 41401},
    {41401, 41400, 41402},
    {41402, 0, 0, {"ObjSetAccRanOn(41001, 0, 0)", "VarSetByte(40000, 1)", "RotSetAct(4040104, 1, 1)"}},
    {41500, 41508, 41501},
    {41501, 41503, 41502},
    {41502, 41507, 41503},
    {41503, 41505, 0},
    {41504, 41501, 41505},
    {41505, 41503, 41506},
    {41506, 41501, 41507},
    {41507, 41505, 0},
    {41508, 41501, 41509},
    {41509, 41506, 41510},
    {41510, 41501, 41511},
    {41511, 41505, 0},
    {41512, 41501, 41513},
    {41513, 41505, 0},
    {41514, 41501, 41515},
    {41515, 41505, 0},
    {41516, 41612, 41517},
    {41517, 41502, 41518},
    {41518, 41599, 0},
    {41519, 0, 0, {"SetEpizode(4, 4)"}},
    {41520, 41603, 41521},
    {41521, 41503, 41522},
    {41522, 41603, 41523},
    {41523, 0, 0, {"SetEpizode(4, 4)"}},
    {41600, 41601, 41601},
    {41601, 41600, 41602},
    {41602, 41612, 41603},
    {41603, 41610, 0},
    {41604, 41601, 41605},
    {41605, 41610, 0, {"ObjSetAccRanOn(41005, 0, 0)"}},
    {44100, 44100, 44101},
    {44101, 44100, 44102},
    {44102, 44104, 44103},
    {44103, 44102, 44104},
    {44104, 44105, 0},
    {44105, 44102, 44106},
    {44106, 44105, 0},
    {44107, 44100, 44108},
    {44108, 44105, 0},
    {44109, 44102, 44110},
    {44110, 44101, 44111},
    {44111, 44100, 44112},
    {44112, 44105, 0},
    {44113, 44100, 44114},
    {44114, 44105, 0},
    {44115, 44102, 44116},
    {44116, 44105, 0},
    {44117, 44100, 44118},
    {44118, 44105, 0},
    {44119, 44100, 44120},
    {44120, 44104, 44121},
    {44121, 44102, 44122},
    {44122, 44105, 0},
    {44123, 44100, 44124},
    {44124, 0, 0, {"RotSetAct(4040401, 1, 1)"}},
    {44127, 44103, 44128},
    {44128, 44100, 44129},
    {44130, 0, 44131},
    {44132, 44100, 44133},
    {45300, 44104, 45301},
    {45301, 44105, 0},
    {45302, 44100, 45303},
    {45303, 44103, 45304},
    {45304, 44102, 45305},
    {45305, 44105, 0, {"VarLisAdd(45)"}},
    {45306, 44102, 45307},
    {45307, 44105, 0},
    {45308, 44102, 45309},
    {45309, 44105, 0},
    {45310, 44104, 45311},
    {45311, 44105, 0},
    {45312, 44100, 45313},
    {45313, 44105, 0},
    {45314, 44102, 45315},
    {45315, 44101, 45316},
    {45316, 44104, 45317},
    {45317, 44105, 0},
    {45318, 44102, 45319},
    {45319, 0, 0, {"RotSetAct(4040503, 1, 1)"}},
    {47000, 41300, 47001},
    {47001, 41302, 47002, {"CinPla(\"A04S01_AN067\", 0)"}},
    {47002, 41303, 47003},
    {47003, 41300, 47004},
    {47004, 41301, 47005},
    {47005, 41300, 47006},
    {47006, 41301, 47007},
    {47007, 0, 0, {"VarSetByte(40003, 1)", "BagAdd(70050)", "RotSetAct(4040103, 1, 1)"}},
    {49000, 41606, 49001},
    {49001, 41605, 49002},
    {49002, 41606, 49003},
    {49003, 41607, 49004},
    {49004, 41608, 49005},
    {49005, 41606, 49006},
    {49006, 41611, 0},
    {49007, 41609, 49008, {"VarGetByte(99813)", "VarSetByte(99813, 1)"}},
    {49008, 41606, 49009},
    {49009, 41605, 49010},
    {49010, 41611, 0},
    {49011, 41605, 49012, {"VarGetByte(99813)", "VarSetByte(99813, 2)"}},
    {49012, 41608, 49013},
    {49013, 41607, 49014},
    {49014, 41611, 0},
    {49015, 41607, 49016},
    {49016, 41606, 49017, {"VarLisAdd(32)"}},
    {49017, 41605, 49018},
    {49018, 41699, 0},
};

// Builds the call list in the order the game must make the calls: effects, close-up, next line.
// For 41281 that gives VarLisAdd(38), PuzSetAct(41202, 1, 1), SouPla(41282, 1). A 0 adds no call,
// so 41291 with both at 0 expects its SetEpizode alone.
Lines Expected(const Row& r) {
    Lines out = r.effects;
    if (r.closeUp) out.push_back("PuzSetAct(" + std::to_string(r.closeUp) + ", 1, 1)");
    if (r.next) out.push_back("SouPla(" + std::to_string(r.next) + ", 1)");
    return out;
}

// After() starts from a fresh world at each call, so anything a test has set up earlier is gone by
// the time the line ends. Tests that need a flag at another value, or several lines in a row, make
// the same calls themselves instead.
class Act4Chains : public Act4Script {
protected:
    // One ended line, the world fresh before it and the act's flags at 0.
    Lines After(std::int32_t sound, std::int32_t code = 4097) {
        // Fresh and Enter come before the end is reported, and the rows list none of their calls:
        // what Did() returns here has to be the work of the ended line alone.
        Fresh();
        Enter();
        Ended(sound, code);
        return Did();
    }
};

}  // namespace

// Takes each row through both end codes, the default 4097 and 4098, and expects the same calls
// from both. A chain that went on after one code only would leave the player in the close-up of
// the other.
TEST_F(Act4Chains, EveryRowLeadsOnAlikeWhetherTheLinePlayedOutOrWasCutShort) {
    // 142 rows: these, the finale's gate of 44133 below.
    EXPECT_EQ(std::size(kRows) + 1, 142u);
    for (const Row& r : kRows) {
        // Names the ended line in a failure message, which would otherwise show two call lists
        // without saying which row they belong to.
        SCOPED_TRACE(r.ended);
        EXPECT_EQ(After(r.ended), Expected(r));
        EXPECT_EQ(After(r.ended, 4098), Expected(r));
    }
    // Lines that end no chain, and the end of the last line of a talk
    // played where the box was.
    for (const std::int32_t sound : {44125, 44126, 44131, 45320, 41298, 49901, 31200}) {
        // The empty list asks for no recorded call at all, not just for no next line. 31200 is the
        // footstep sound played in Act4ClickTest.cpp, so the end of a step must not set off a
        // chain.
        SCOPED_TRACE(sound);
        EXPECT_EQ(After(sound), Lines{});
    }
}

TEST_F(Act4Chains, TheFinalLineOfThePartnersTalkEndsWhereHisOtherTalksEnd) {
    // Without this row the player was left on 44100, which has no way out.
    EXPECT_EQ(After(44129), (Lines{"PuzSetAct(44105, 1, 1)"}));
    // The whole talk from its keyword.
    Fresh();
    // A second fresh start, as the single row checked above has already changed the close-up. From
    // here on the state is carried from one line to the next.
    Enter();
    // Each line stopped unheard before its end is reported.
    Lines did;
    // Did() begins a new list after each reading, so a step adds its own calls only, and `did`
    // ends up as the whole talk in order.
    auto step = [&](const std::function<void()>& f) {
        f();
        for (const std::string& line : Did()) did.push_back(line);
        Quiet();
    };
    step([&] { app->A04KeywordChosen(44127); });
    step([&] { Ended(44127); });
    step([&] { Ended(44128); });
    step([&] { Ended(44129); });
    // One call from the keyword, two from the end of 44127, two from 44128 and one from 44129. The
    // last one opens 44105 and starts no further line, which closes the talk.
    EXPECT_EQ(did, (Lines{"BoxHide(6, 1)", "PuzSetAct(44103, 1, 1)", "SouPla(44128, 1)", "PuzSetAct(44100, 1, 1)",
                          "SouPla(44129, 1)", "PuzSetAct(44105, 1, 1)"}));
}

// The table compares the calls as text; this test reads the stored bytes and the bag afterwards,
// so that a call made but without effect is noticed.
TEST_F(Act4Chains, TheGateRowsSetWhatTheyCall) {
    // 41402: the merchant's flag; 47007: the nozzle and its flag.
    After(41402);
    EXPECT_EQ(Byte(40000), 1);
    After(47007);
    EXPECT_EQ(Byte(40003), 1);
    // The nozzle is act 7's item.
    if (app->GetObj(70050)) {
        // Checked only where the world has object 70050. Elsewhere the BagAdd(70050) call is still
        // covered by the row of 47007 in the table.
        EXPECT_TRUE(app->BagIsIn(70050));
    }
    // 49007 and 49011 add their bits to what is there.
    struct Case {
        std::int32_t ended, before, after;
    };
    // 49007 sets bit 1 and 49011 bit 2, whatever was there: 2 becomes 3 and 1 becomes 3. The last
    // case starts with the bit already set and must stay at 2, where an addition would give 4.
    for (const Case c : {Case{49007, 0, 1}, Case{49007, 2, 3}, Case{49011, 0, 2}, Case{49011, 1, 3}, Case{49011, 2, 2}}) {
        Fresh();
        Enter();
        // Set after Enter, because the act's flags have to be at 0 first and the starting value
        // must outlast that.
        app->VarSetByte(99813, static_cast<std::uint8_t>(c.before));
        Ended(c.ended);
        EXPECT_EQ(Byte(99813), c.after) << c.ended << " from " << c.before;
    }
}

// The end of 44133 first marks act 4 as done with bit 8 of byte 99800, in both outcomes. It then
// plays the finale if bits 16 and 32 are both set and byte 99801 is still 0; otherwise it turns
// the player back to the view 4040106.
TEST_F(Act4Chains, TheLastTalkPlaysTheFinaleOnlyWithActsSixAndEightDoneAndOnce) {
    const Lines head = {"ObjSetAccOff(41005)", "ObjSetAccOff(41002)", "VarGetByte(99800)"};
    const Lines finale = {"VarSetByte(99801, 1)", "CinPla(\"A04S01_ANHS\", 0)", "PuzSetAct(41609, 1, 1)",
                          "SouPla(49000, 1)"};
    const Lines back = {"RotSetAlp(4040106, 180)", "RotSetAct(4040106, 1, 1)"};
    struct Case {
        const char* what;
        std::int32_t acts, finaleSeen;
        bool plays;
    };
    // 48 is 16 + 32, the two bits needed; 56 has bit 8 set beforehand and must come out unchanged.
    // 17 holds bit 16 and an unrelated bit, so a test for "more than act 8" in place of the two
    // bits would fail here.
    const Case cases[] = {
        {"no other act", 0, 0, false},  {"act 8 alone", 16, 0, false}, {"act 6 alone", 32, 0, false},
        {"acts 6 and 8", 48, 0, true},  {"all three", 56, 0, true},    {"seen already", 48, 1, false},
        {"act 8 and more", 16 + 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Enter();
        app->VarSetByte(99800, static_cast<std::uint8_t>(c.acts));
        app->VarSetByte(99801, static_cast<std::uint8_t>(c.finaleSeen));
        Ended(44133);
        Lines want = head;
        // The new value is written before the branch, so it stands between the shared calls and
        // either ending: 0 gives 8, 48 gives 56. The test's own two VarSetByte calls are not part
        // of the expected list.
        want.push_back("VarSetByte(99800, " + std::to_string(c.acts | 8) + ")");
        for (const std::string& line : c.plays ? finale : back) want.push_back(line);
        EXPECT_EQ(Did(), want);
        EXPECT_EQ(Byte(99800), c.acts | 8);
        // Playing the finale sets 99801 to 1, which is what keeps it from playing a second time.
        // Without the finale the byte keeps its value.
        EXPECT_EQ(Byte(99801), c.plays ? 1 : c.finaleSeen);
    }
}

TEST_F(Act4Chains, KeywordsHideTheBoxThenOpenTheSpeakersCloseUp) {
    struct Case {
        std::int32_t keyword;
        std::int32_t closeUp;  // 0: none
    };
    const Case cases[] = {
        {41283, 41201}, {41287, 41201}, {41285, 41200}, {41292, 41202}, {41508, 41502}, {41512, 41502},
        {41514, 41509}, {41604, 41600}, {44105, 44104}, {44109, 44104}, {44113, 44104}, {44119, 44104},
        {45314, 44104}, {44107, 44103}, {44117, 44103}, {45306, 44103}, {45310, 44103}, {45312, 44103},
        {44115, 44101}, {44123, 44101}, {45308, 44101}, {49007, 41608}, {49015, 41608}, {49011, 41609},
        // Topics whose speaker is on the screen already.
        {44127, 0},     {44130, 0},     {45318, 0},     {41280, 0},     {99999, 0},
    };
    // The cases share one world without a reset, so the calls of a keyword must not depend on
    // those chosen before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        app->A04KeywordChosen(c.keyword);
        Lines want = {"BoxHide(6, 1)"};
        if (c.closeUp) want.push_back("PuzSetAct(" + std::to_string(c.closeUp) + ", 1, 1)");
        EXPECT_EQ(Did(), want);
    }
    // Unlike the keywords above, this one starts a line as well: 44132, whose end leads by the
    // chain table to 44133 and so to the finale's gate.
    app->A04KeywordChosen(400001);
    EXPECT_EQ(Did(), (Lines{"BoxHide(6, 1)", "PuzSetAct(44101, 1, 1)", "SouPla(44132, 1)"}));
    // The box is hidden twice, once as for the other keywords and once more for this one. Byte
    // 40037 makes hot spot 8 of 41001 open topic 4531 in place of 4530, as Act4ClickTest.cpp
    // checks.
    app->A04KeywordChosen(400002);
    EXPECT_EQ(Did(), (Lines{"BoxHide(6, 1)", "BoxHide(6, 1)", "VarSetByte(40037, 1)"}));
    EXPECT_EQ(Byte(40037), 1);
}

TEST_F(Act4Chains, KeywordZeroSetsTheActUpOnTheWayBackFromActSeven) {
    const Lines setUp = {"BoxHide(6, 1)",        "SetSpace(4)",         "ObjSetAccOff(41004)", "ObjSetAccOn(41099)",
                         "ObjPreSho(41007)",     "ObjPreHid(41010)",    "ObjPreSho(41011, 0)", "ObjSetAccOff(41011)"};
    struct Case {
        std::int32_t step, nozzle;
        bool well;  // hot spot 3 of 41011 on
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}, Case{2, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.step) + ", " + std::to_string(c.nozzle));
        Fresh();
        Enter();
        app->VarSetByte(99808, static_cast<std::uint8_t>(c.step));
        app->VarSetByte(40003, static_cast<std::uint8_t>(c.nozzle));
        // Starts the world in act 7's space, so that the space read at the end proves the switch
        // to 4 and not merely the value it had before.
        app->SetSpaceSoft(7);
        app->A04KeywordChosen(0);
        Lines want = setUp;
        // Comes last because the set-up has just switched the whole of 41011 off; before that call
        // the hot spot would be switched off again.
        if (c.well) want.push_back("ObjSetAccRanOn(41011, 3, 3)");
        EXPECT_EQ(Did(), want);
        EXPECT_EQ(app->GetSpace(), 4);
    }
}
