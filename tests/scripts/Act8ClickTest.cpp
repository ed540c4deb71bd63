// Act 8's clicks: every free-hand row with a free hand and with an item
// held, the two spots and the well over every item in the order their tests
// run and on another hot spot, the partner's keyword close-up and the
// partner himself at each stage, the way back over the closing chain before
// and after acts 4 and 6 are done and a second time, and the bucket, rag and
// soap combined in the bag.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/scripts/Act8ScriptTest.h"

namespace {

// One click: the bytes set before, the item held (0: none), what was called.
struct Act8ClickCase {
    // Printed by SCOPED_TRACE, so a failing row of a table names itself.
    const char* what;
    // The area is the hot spot within the object. The location is a node id such as 8080103 or, in
    // rows with onCloseUp set, a close-up id such as 81055.
    std::int32_t object, area, location;
    bool onCloseUp;
    // Pairs of id and value, written in this order before the click.
    std::vector<std::pair<std::int32_t, std::int32_t>> bytes;
    std::int32_t held;
    // Compared as a whole and in order, so one call too many fails the row and an empty list
    // asserts that the click did nothing.
    std::vector<std::string> did;
    bool keeps = false;  // the held item stays on the cursor
    // Rows are filled by position, so one that gives a close-up has to spell out keeps and after
    // first, as the row with the mat held at stage 3 does with false, {{80004, 1}}, 81008.
    std::vector<std::pair<std::int32_t, std::int32_t>> after = {};  // the bytes then
    std::int32_t closeUp = 0;                                       // the close-up then, if any
};

class Act8Clicks : public Act8Script {
protected:
    // Plays one row: state first, then the click, then the checks. Calls() stands after SetByte
    // and Hold so that the compared list holds what the click itself caused and not its
    // preparation.
    void Run(const Act8ClickCase& c) {
        // The rows of a table share one fixture, so each has to begin by undoing what the row
        // before it left behind.
        Again();
        for (const auto& [id, value] : c.bytes) SetByte(id, value);
        if (c.held) Hold(c.held);
        Calls();
        app->ObjClickEvent(c.object, c.area, c.location, c.onCloseUp ? 1 : 0, 0, 0);
        EXPECT_EQ(DidNoRests(), c.did);
        // Checked only for rows that hold something. A row expects the cursor to be empty
        // afterwards unless it sets keeps.
        if (c.held) EXPECT_EQ(Held(), c.keeps ? c.held : 0);
        for (const auto& [id, value] : c.after) EXPECT_EQ(Byte(id), value) << id;
        // A closeUp of 0 means that the row does not look, not that no close-up may be open.
        if (c.closeUp) EXPECT_EQ(CloseUp(), c.closeUp);
        // Logged errors come back through Take(), so an empty result asserts that the click raised
        // none.
        EXPECT_EQ(Take(), Lines{});
    }
};

// Both spots answer the map with this same list. It has no BagRem, so the map leaves the cursor
// but is not taken out of the bag.
const std::vector<std::string> kMap = {"CinPla(\"A08S01_AN049\", 0)", "PuzSetAct(81036, 1, 1)", "SouPla(84021, 1)",
                                       "BagRelHel()"};
// Shared by the normal and the forked stick. The match is exact, so both BagRelHel() calls belong
// here, one before the close-up opens and one after the dialogue starts.
const std::vector<std::string> kStick = {"CinPla(\"A08S01_AN050\", 0)",
                                         "ObjPreHid(82004)",
                                         "ObjPreHid(82005)",
                                         "ObjSetAccOff(82004)",
                                         "ObjSetAccOff(82005)",
                                         "ObjSetAccOff(82131)",
                                         "ObjSetAccOff(82132)",
                                         "ObjSetAccOff(82141)",
                                         "BagRelHel()",
                                         "PuzSetAct(81034, 1, 1)",
                                         "SouPla(84024, 1)",
                                         "BagRelHel()"};
// The three rags that work on 82005 differ only in close-up and dialogue: Rag(81006, 84017) yields
// PuzSetAct(81006, 1, 1) and SouPla(84017, 1) between the same opening and closing calls. Here the
// item is released first and last, unlike in kMap, where it is released at the end only.
std::vector<std::string> Rag(std::int32_t closeUp, std::int32_t dialogue) {
    return {"BagRelHel()", "CinPla(\"A08S01_AN048\", 0)", "PuzSetAct(" + std::to_string(closeUp) + ", 1, 1)",
            "SouPla(" + std::to_string(dialogue) + ", 1)", "BagRelHel()"};
}

}  // namespace

TEST_F(Act8Clicks, EveryFreeHandRowActsWithAFreeHandAndAHeldItemOnlyDropsBack) {
    // Byte 99813 is compared for equality, not tested bit by bit: 3 opens box 8171, while 7, which
    // contains both bits of 3, still opens 8170. In the held half, 82022 is clicked with 99800 at
    // 40, that is 8 | 32, to show that even a chain that is due does not start while an item is
    // held. An id without a row does not release the item either, hence keeps in the last row.
    const Act8ClickCase cases[] = {
        {"empty bucket", kEmptyBucket, 0, 8080102, false, {}, 0,
         {"BagAdd(82001)", "ObjPreHid(82001)", "ObjSetAccOff(82001)"}},
        {"rag", kRag, 0, 8080103, false, {}, 0, {"BagAdd(82002)", "ObjPreHid(82002)", "ObjSetAccOff(82002)"}},
        {"soap", kSoap, 0, 8080102, false, {}, 0, {"BagAdd(82003)", "ObjPreHid(82003)", "ObjSetAccOff(82003)"}},
        {"82020", 82020, 0, 8080203, false, {}, 0,
         {"ObjSetAccOff(82020)", "PuzSetAct(81051, 1, 1)", "SouPla(84038, 1)"}},
        {"82021", 82021, 0, 8080203, false, {}, 0,
         {"ObjSetAccOff(82021)", "PuzSetAct(81052, 1, 1)", "SouPla(84042, 1)"}},
        {"82116", 82116, 0, 81058, true, {}, 0, {Box(6160)}},
        {"82131", 82131, 0, 8080102, false, {}, 0, {"PuzSetAct(81004, 1, 1)", "SouPla(84005, 1)"}},
        {"82132", 82132, 0, 8080102, false, {}, 0,
         {"ObjPreSho(82032, 1)", "PuzSetAct(81004, 1, 1)", "SouPla(84007, 1)"}},
        {"82133 to the tour map", 82133, 0, 8080104, false, {}, 0, {"SetSpaceSoft(100)", "SysCom(0)"}},
        {"82134 with no topic heard", 82134, 0, 81056, true, {{99813, 0}}, 0, {Box(8170)}},
        {"82134 with one topic heard", 82134, 0, 81056, true, {{99813, 2}}, 0, {Box(8170)}},
        {"82134 with both", 82134, 0, 81056, true, {{99813, 3}}, 0, {Box(8171)}},
        {"82134 with another bit too", 82134, 0, 81056, true, {{99813, 7}}, 0, {Box(8170)}},
        {"82135", 82135, 0, 8080204, false, {}, 0, {"PuzSetAct(81058, 1, 1)"}},
        {"82141", 82141, 0, 8080103, false, {}, 0, {"PuzSetAct(81029, 1, 1)", "SouPla(84009, 1)"}},
        {"an id without a row", 82017, 0, 8080103, false, {}, 0, {}},
        {"82112 has no row", 82112, 0, 81054, true, {}, 0, {}},
        {"an id of another act", 61003, 0, 8080103, false, {}, 0, {}},
        // Held: the item drops back and nothing else happens.
        {"rag with an item held", kRag, 0, 8080103, false, {}, kSoap, {"BagRelHel()"}},
        {"82020 with an item held", 82020, 0, 8080203, false, {}, kPrayerMat, {"BagRelHel()"}},
        {"82022 with an item held", 82022, 0, 8080201, false, {{99800, 40}}, kCityMap, {"BagRelHel()"}},
        {"82116 with an item held", 82116, 0, 81058, true, {}, kPrayerMat, {"BagRelHel()"}},
        {"82133 with an item held", 82133, 0, 8080104, false, {}, kCityMap, {"BagRelHel()"}},
        {"82134 with an item held", 82134, 0, 81056, true, {}, kPrayerMat, {"BagRelHel()"}},
        {"82141 with an item held", 82141, 0, 8080103, false, {}, kRag, {"BagRelHel()"}},
        {"an id without a row, held: kept", 82017, 0, 8080103, false, {}, kRag, {}, true},
    };
    for (const Act8ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c);
    }
}

TEST_F(Act8Clicks, TheSpotsAndTheWellAnswerTheirItemsOnTheFirstHotSpotAndAlwaysDropThem) {
    // Each object has its own set of items: 82004 takes the map and either stick, 82005 the map
    // and three of the rags, 82010 the two buckets, which it swaps for one another (82001 out and
    // 82006 in, or the reverse). A matching item on a hot spot other than 0 counts as a wrong one
    // and is merely released, and a free hand does nothing at all.
    const Act8ClickCase cases[] = {
        {"82004 with the map", 82004, 0, 8080103, false, {}, kCityMap, kMap},
        {"82004 with the normal stick", 82004, 0, 8080103, false, {}, kNormalStick, kStick},
        {"82004 with the forked stick", 82004, 0, 8080103, false, {}, kForkedStick, kStick},
        {"82004 with the wet rag", 82004, 0, 8080103, false, {}, kWetRag, {"BagRelHel()"}},
        {"82004 with the wet soaped rag", 82004, 0, 8080103, false, {}, kWetSoapedRag, {"BagRelHel()"}},
        {"82004 with an unrelated item", 82004, 0, 8080103, false, {}, kPrayerMat, {"BagRelHel()"}},
        {"82004 with a stick on another hot spot", 82004, 1, 8080103, false, {}, kNormalStick, {"BagRelHel()"}},
        {"82004 with a free hand", 82004, 0, 8080103, false, {}, 0, {}},
        {"82005 with the map", 82005, 0, 8080103, false, {}, kCityMap, kMap},
        {"82005 with the wet rag", 82005, 0, 8080103, false, {}, kWetRag, Rag(81006, 84017)},
        {"82005 with the soaped rag", 82005, 0, 8080103, false, {}, kSoapedRag, Rag(81006, 84019)},
        {"82005 with the wet soaped rag", 82005, 0, 8080103, false, {}, kWetSoapedRag, Rag(81028, 84020)},
        {"82005 with the dry rag", 82005, 0, 8080103, false, {}, kRag, {"BagRelHel()"}},
        {"82005 with the normal stick", 82005, 0, 8080103, false, {}, kNormalStick, {"BagRelHel()"}},
        {"82005 with the forked stick", 82005, 0, 8080103, false, {}, kForkedStick, {"BagRelHel()"}},
        {"82005 with an unrelated item", 82005, 0, 8080103, false, {}, kFullBucket, {"BagRelHel()"}},
        {"82005 with the map on another hot spot", 82005, 2, 8080103, false, {}, kCityMap, {"BagRelHel()"}},
        {"82005 with a free hand", 82005, 0, 8080103, false, {}, 0, {}},
        {"82010 with the empty bucket", 82010, 0, 8080102, false, {}, kEmptyBucket,
         {"BagRem(82001)", "BagAdd(82006)", "BagRelHel()"}},
        {"82010 with the full bucket", 82010, 0, 8080102, false, {}, kFullBucket,
         {"BagRem(82006)", "BagAdd(82001)", "BagRelHel()"}},
        {"82010 with the rag", 82010, 0, 8080102, false, {}, kRag, {"BagRelHel()"}},
        {"82010 with the bucket on another hot spot", 82010, 1, 8080102, false, {}, kEmptyBucket, {"BagRelHel()"}},
        {"82010 with a free hand", 82010, 0, 8080102, false, {}, 0, {}},
    };
    for (const Act8ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c);
    }
}

TEST_F(Act8Clicks, TheWayBackPlaysTheClosingChainOnceWhenActsFourAndSixAreDone) {
    struct Case {
        const char* what;
        // The values for bytes 99800 and 99801. In 99800, bit 8 stands for act 4, bit 32 for act
        // 6, and the click itself adds bit 16.
        std::int32_t done, played;
        bool chain;
    };
    // The row with 63 shows that further bits do not prevent the chain, and that setting bit 16
    // when it is already there leaves the byte as it was.
    const Case cases[] = {
        {"neither", 0, 0, false},         {"act 4 only", 8, 0, false},
        {"act 6 only", 32, 0, false},     {"both", 8 | 32, 0, true},
        {"both and more", 1 | 2 | 4 | 8 | 16 | 32, 0, true},
        {"both, the chain played", 8 | 32, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        SetByte(99800, c.done);
        SetByte(99801, c.played);
        Calls();
        ClickRot(82022, 0, 8080201);
        // These three calls open both branches. The new value is the old one with 16 added by OR,
        // so 0 becomes 16 and 40 becomes 56, and the acts already recorded are kept.
        Lines expected = {"ObjSetAccOff(82022)", "VarGetByte(99800)",
                          "VarSetByte(99800, " + std::to_string(c.done | 16) + ")"};
        // The chain marks itself as played before its film and dialogue start. It stays on a
        // close-up instead of moving to node 8080103.
        if (c.chain) {
            for (const char* line : {"VarSetByte(99801, 1)", "CinPla(\"A08S01_ANMT\", 0)", "PuzSetAct(81022, 1, 1)",
                                     "SouPla(89000, 1)"})
                expected.push_back(line);
        } else {
            expected.push_back("RotSetAct(8080103, 1, 1)");
        }
        EXPECT_EQ(DidNoRests(), expected);
        EXPECT_EQ(Byte(99800), c.done | 16);
        // Without the chain the byte must stay as it was, so a player who comes back with only act
        // 4 done can still get the chain later.
        EXPECT_EQ(Byte(99801), c.chain ? 1 : c.played);
        // The click takes away its own object's access whichever branch follows.
        EXPECT_EQ(On(82022), Ids{});
        if (c.chain) EXPECT_EQ(CloseUp(), 81022);
        if (!c.chain) EXPECT_EQ(Node(), 8080103);
        EXPECT_EQ(Take(), Lines{});
    }

    // A second click, once the chain has played, only moves.
    Again();
    // Byte 99801 is not set by hand here: the first click has to write it, and the second has to
    // find it.
    SetByte(99800, 8 | 32);
    ClickRot(82022, 0, 8080201);
    Quiet();
    ClickRot(82022, 0, 8080201);
    // The byte is written again although nothing changes: 56 is 8 | 16 | 32, which the first click
    // had already stored. The second click is answered even though the first one switched off the
    // access of 82022.
    EXPECT_EQ(DidNoRests(), (Lines{"ObjSetAccOff(82022)", "VarGetByte(99800)", "VarSetByte(99800, 56)",
                                   "RotSetAct(8080103, 1, 1)"}));
}

TEST_F(Act8Clicks, TheBagWetsAndSoapsTheRagAndKeepsTheBucketAndTheSoap) {
    struct Case {
        const char* what;
        // The item clicked in the bag, and the one picked up before it and used on it. 0 stands
        // for a free hand.
        std::int32_t clicked, before;
        std::vector<std::string> did;
    };
    // The rag goes from 82002 to 82007 on the full bucket, to 82008 on the soap and to 82019 on
    // the full bucket again. Only the rag is exchanged, so bucket and soap can be used again. The
    // direction counts: the same pair with the bucket or soap used on the rag does nothing, and
    // neither does a step taken out of turn, such as the dry rag on the soap.
    const Case cases[] = {
        {"the rag on the full bucket", kFullBucket, kRag, {"BagRem(82002)", "BagAdd(82007)"}},
        {"the wet rag on the soap", kSoap, kWetRag, {"BagRem(82007)", "BagAdd(82008)"}},
        {"the soaped rag on the full bucket", kFullBucket, kSoapedRag, {"BagRem(82008)", "BagAdd(82019)"}},
        {"reversed: the bucket on the rag", kRag, kFullBucket, {}},
        {"reversed: the soap on the wet rag", kWetRag, kSoap, {}},
        {"reversed: the bucket on the soaped rag", kSoapedRag, kFullBucket, {}},
        {"the rag on the empty bucket", kEmptyBucket, kRag, {}},
        {"the dry rag on the soap", kSoap, kRag, {}},
        {"the wet rag on the full bucket", kFullBucket, kWetRag, {}},
        {"the wet soaped rag on the full bucket", kFullBucket, kWetSoapedRag, {}},
        {"the rag on itself", kRag, kRag, {}},
        {"the bucket with a free hand", kFullBucket, 0, {}},
        {"an unrelated pair", kFullBucket, kPrayerMat, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        Calls();
        app->A08BagUse(c.clicked, c.before);
        EXPECT_EQ(DidNoRests(), c.did);
    }
}
TEST_F(Act8Clicks, ThePartnersKeywordCloseUpFollowsTheStageAndTakesThePrayerMatOnce) {
    // The byte is set before the close-up opens, which is what makes a second attempt fall through
    // to a plain release. There is no BagRem: the click does not take the mat out of the bag.
    const std::vector<std::string> mat = {"VarSetByte(80004, 1)", "PuzSetAct(81008, 1, 1)", "SouPla(84061, 1)",
                                          "BagRelHel()"};
    // Byte 80001 is the stage and 80004 tells whether the mat was given. Below stage 3 the box
    // opens and a held item is left alone. At stage 3 a held item is always released, but a free
    // hand gets box 6150 only once the mat was given. At stage 4 nothing happens. Read as
    // unsigned, 255 would lie above 3 and open no box.
    const Act8ClickCase cases[] = {
        {"stage 0", 82115, 0, 81055, true, {{80001, 0}}, 0, {Box(8000)}},
        {"stage 1 with an item held: it stays", 82115, 0, 81055, true, {{80001, 1}}, kWetRag, {Box(8000)}, true},
        {"stage 2 with the mat held: it stays", 82115, 0, 81055, true, {{80001, 2}}, kPrayerMat, {Box(8000)}, true},
        // The stage is compared as a signed byte: 255 is -1.
        {"stage 255", 82115, 0, 81055, true, {{80001, 255}}, 0, {Box(8000)}},
        {"stage 3, the mat held", 82115, 0, 81055, true, {{80001, 3}, {80004, 0}}, kPrayerMat, mat, false,
         {{80004, 1}}, 81008},
        {"stage 3, the mat held again", 82115, 0, 81055, true, {{80001, 3}, {80004, 1}}, kPrayerMat,
         {"BagRelHel()"}},
        {"stage 3, another item held", 82115, 0, 81055, true, {{80001, 3}, {80004, 0}}, kRag, {"BagRelHel()"}},
        {"stage 3, a free hand, the mat given", 82115, 0, 81055, true, {{80001, 3}, {80004, 1}}, 0, {Box(6150)}},
        {"stage 3, a free hand, the mat not given", 82115, 0, 81055, true, {{80001, 3}, {80004, 0}}, 0, {}},
        {"stage 4", 82115, 0, 81055, true, {{80001, 4}, {80004, 1}}, 0, {}},
        {"stage 4 with the mat held: it stays", 82115, 0, 81055, true, {{80001, 4}, {80004, 0}}, kPrayerMat, {},
         true},
    };
    for (const Act8ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c);
    }
}


TEST_F(Act8Clicks, ThePartnerAnswersByTheStageWhateverTheHandHolds) {
    const std::vector<std::string> first = {"PuzSetAct(81034, 1, 1)", "SouPla(84011, 1)"};
    const std::vector<std::string> keywords = {"PuzSetAct(81055, 1, 1)"};
    // Stage 3 is stored by the click itself, not at the end of dialogue 84059.
    const std::vector<std::string> back = {"VarSetByte(80001, 3)", "PuzSetAct(81008, 1, 1)", "SouPla(84059, 1)"};
    // The hand makes no difference here: held items stay on the cursor at the stages tried. The
    // after pairs show that a click at stage 0 or 1 does not move the stage on, while one at stage
    // 2 does. The row with hot spot 1 shows that the area is not looked at.
    const Act8ClickCase cases[] = {
        {"stage 0", 82138, 0, 8080103, false, {{80001, 0}}, 0, first, false, {{80001, 0}}, 81034},
        {"stage 0, an item held", 82138, 0, 8080103, false, {{80001, 0}}, kRag, first, true},
        {"stage 1", 82138, 0, 8080103, false, {{80001, 1}}, 0, keywords, false, {{80001, 1}}, 81055},
        {"stage 2", 82138, 0, 8080103, false, {{80001, 2}}, 0, back, false, {{80001, 3}}, 81008},
        {"stage 2, the mat held", 82138, 0, 8080103, false, {{80001, 2}}, kPrayerMat, back, true, {{80001, 3}}},
        {"stage 3", 82138, 0, 8080103, false, {{80001, 3}}, 0, keywords},
        {"stage 3, another hot spot", 82138, 1, 8080103, false, {{80001, 3}}, 0, keywords},
        {"stage 4", 82138, 0, 8080103, false, {{80001, 4}}, 0, {}},
        {"stage 5", 82138, 0, 8080103, false, {{80001, 5}}, kRag, {}, true},
    };
    for (const Act8ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c);
    }
}


// The course through the bag on the registered world: the pieces taken,
// the bucket filled at the well, the rag wetted, soaped and wetted again,
// the bucket emptied, and the wet soaped rag used on the lower spot.
TEST_F(Act8Clicks, TheBucketRagAndSoapMakeTheWetSoapedRagThroughTheWellAndTheBag) {
    // Returns which of the seven pieces are in the bag, as a set, so the order of adding does not
    // matter. Any other item in the bag goes unnoticed.
    const auto bag = [this] {
        Ids in;
        for (const std::int32_t id : {kEmptyBucket, kRag, kSoap, kFullBucket, kWetRag, kSoapedRag, kWetSoapedRag})
            if (app->BagIsIn(id)) in.insert(id);
        return in;
    };
    // The partner's first talk has unlocked the pieces.
    for (const std::int32_t id : {kEmptyBucket, kRag, kSoap}) app->ObjSetAccOn(id);
    ClickRot(kEmptyBucket, 0, 8080102);
    ClickRot(kRag, 0, 8080103);
    ClickRot(kSoap, 0, 8080102);
    EXPECT_EQ(bag(), (Ids{kEmptyBucket, kRag, kSoap}));
    for (const std::int32_t id : {kEmptyBucket, kRag, kSoap}) {
        // A piece that was taken must be neither visible nor clickable, or it could be picked up a
        // second time.
        EXPECT_EQ(Shown(id), Ids{}) << id;
        EXPECT_EQ(On(id), Ids{}) << id;
    }

    Hold(kEmptyBucket);
    ClickRot(82010, 0, 8080102);
    EXPECT_EQ(bag(), (Ids{kFullBucket, kRag, kSoap}));
    EXPECT_EQ(Held(), 0);

    // The first argument is the item clicked, the second the one used on it. This goes through the
    // application's general bag event, where the table test above calls A08BagUse directly.
    app->BagUseEvent(kFullBucket, kRag);
    EXPECT_EQ(bag(), (Ids{kFullBucket, kWetRag, kSoap}));
    app->BagUseEvent(kSoap, kWetRag);
    EXPECT_EQ(bag(), (Ids{kFullBucket, kSoapedRag, kSoap}));
    // Works only because the first wetting left the bucket full.
    app->BagUseEvent(kFullBucket, kSoapedRag);
    EXPECT_EQ(bag(), (Ids{kFullBucket, kWetSoapedRag, kSoap}));
    EXPECT_EQ(Held(), 0);

    // Emptying and refilling checks the swap in both directions, and that it leaves the rag and
    // the soap alone.
    Hold(kFullBucket);
    ClickRot(82010, 0, 8080102);
    EXPECT_EQ(bag(), (Ids{kEmptyBucket, kWetSoapedRag, kSoap}));
    Hold(kEmptyBucket);
    ClickRot(82010, 0, 8080102);
    EXPECT_EQ(bag(), (Ids{kFullBucket, kWetSoapedRag, kSoap}));

    Hold(kWetSoapedRag);
    Calls();
    ClickRot(82005, 0, 8080103);
    EXPECT_EQ(DidNoRests(), Rag(81028, 84020));
    EXPECT_EQ(CloseUp(), 81028);
    EXPECT_EQ(Held(), 0);
    // The rag stays in the bag.
    EXPECT_TRUE(app->BagIsIn(kWetSoapedRag));
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act8Clicks, AStickOnTheUpperSpotClosesBothSpotsAndTheFiguresAndOpensTheStickConversation) {
    // Both spots are opened first, so that finding them closed below proves that the click did it.
    app->ObjSetAccOn(82004);
    app->ObjSetAccOn(82005);
    Hold(kForkedStick);
    ClickRot(82004, 0, 8080103);
    EXPECT_EQ(Shown(82004), Ids{});
    for (const std::int32_t id : {82004, 82005, 82131, 82132, 82141}) EXPECT_EQ(On(id), Ids{}) << id;
    EXPECT_EQ(CloseUp(), 81034);
    EXPECT_EQ(Held(), 0);
    // The stick leaves the cursor but remains in the bag, since kStick holds no BagRem.
    EXPECT_TRUE(app->BagIsIn(kForkedStick));
    EXPECT_EQ(Take(), Lines{});
}
