// Act 5's scripts on the game's registered world, from the start point that
// opens the dome: every piece offered in every turn (the right one laid, a
// wrong one back into the bag, an empty hand nothing), the finished dome's
// whole screen only once its last line ended or was cut short, the bag
// emptied before the mosque's pieces, the mosque's last line, the keyword
// box on the first node, the keywords, and the footsteps and remarks in
// both node sets under scripted draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ActScript.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/SampleMovie.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/screens/aList.h"
#include "world/tools/StateDump.h"

namespace {

using Lines = std::vector<std::string>;
using Ids = std::set<std::int32_t>;

// 50000 is both the mosque object's id and the id of the close-up it lies on, while the dome
// object 50013 lies on close-up 50001. Clicks therefore pass 50001 as place for the dome and 50000
// for the mosque.
constexpr std::int32_t kDome = 50013;
constexpr std::int32_t kMosque = 50000;
// The index is the turn and also the number of the area that takes the piece: 50012 belongs on
// area 0, 50010 on area 4. The order is the one the script accepts, not that of the ids.
constexpr std::int32_t kDomePieces[] = {50012, 50011, 50008, 50009, 50010};
constexpr std::int32_t kMosquePieces[] = {50002, 50003, 50004, 50007, 50006, 50005};

// SetUp leaves the dome opened and silent. A test that needs many starting states calls Open again
// for each, so nothing laid or held in one case reaches the next.
class Act5Script : public ActScript {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        // The two films are the ones the script plays on the way to the mosque and away from it;
        // tiny silent ones stand in at the paths of this install. DATA/SAVE has to exist before
        // the quick save test presses its key.
        SampleMovieOptions movie;
        movie.width = 64;
        movie.height = 48;
        movie.frames = 2;
        movie.tracks = 0;
        const std::vector<std::uint8_t> bytes = SampleMovieBytes(movie);
        ASSERT_FALSE(bytes.empty());
        for (const char* name : {"A05S01S03_AN093a", "A05S01S03_AN093b"})
            p.WriteHostFile(std::string("DATA/a05/PLA/ENG/") + name + ".ci2", std::string(bytes.begin(), bytes.end()));
        std::filesystem::create_directories(p.HostPath("DATA/SAVE"));
        Open();
    }
    // The dome as episode 3's start point 16 opens it, but silent.
    void Open() {
        // The order matters: the start point adds pieces and makes calls of its own, so Quiet and
        // Take come after it and a test's first Did() holds only what the test caused.
        Fresh();
        app->RunEpizodeStart(3, 16);
        Quiet();
        Take();
    }
    // The log less the lines of pictures and nodes this install does not
    // hold.
    Lines Faults() {
        // Take hands the log over and Open takes it as well, so the result covers only what was
        // logged since the last Open or Take.
        Lines out;
        for (const std::string& line : Take())
            if (line.find("\\NODE\\") == std::string::npos && line.find("CLumorixStream::InitFull") == std::string::npos)
                out.push_back(line);
        return out;
    }
    // Only the hand is set. The item must already be in the bag, put there by the start point, by
    // the finished dome or by BagAdd.
    void Hold(std::int32_t item) { aApplicationTestAccess::Bag(*app)->SetHeld(item); }
    Ids On(std::int32_t object) { return AreasOn(object); }
    std::vector<std::int32_t> Bag() {
        std::vector<std::int32_t> out;
        const nlohmann::json d = nlohmann::json::parse(StateDumpText(app.get()));
        for (const nlohmann::json& id : d["bag"]["items"])
            out.push_back(id.get<std::int32_t>());
        return out;
    }
    // Object 50001 is the one clicked on a node, so it alone gets 0 for the close-up flag. The
    // dome and the mosque are clicked on their close-ups and get 1.
    void Click(std::int32_t object, std::int32_t area, std::int32_t place) {
        app->ObjClickEvent(object, area, place, object == 50001 ? 0 : 1, 0, 0);
    }

    // Lays the dome's pieces of turns 0 .. turns - 1.
    void LayDome(std::int32_t turns) {
        // Needs a freshly opened dome, as piece k fits only while area k is on. The closing Quiet
        // stops the last piece's line without reporting its end, so after five turns no area is on
        // until a test sends Ended(38314).
        for (std::int32_t k = 0; k < turns; ++k) {
            Hold(kDomePieces[k]);
            Click(kDome, k, 50001);
        }
        Quiet();
    }
    // The finished dome clicked: the mosque's pieces in the bag.
    void ToMosque() {
        LayDome(5);
        Ended(38314);
        Click(kDome, 5, 50001);
        Quiet();
    }
};

}  // namespace

TEST_F(Act5Script, TheStartPointHandsTheDomesPiecesOver) {
    EXPECT_EQ(app->GetSpace(), 5);
    EXPECT_EQ(CloseUp(), 50001);
    // The bag shows the last added first.
    EXPECT_EQ(Bag(), (std::vector<std::int32_t>{50008, 50009, 50010, 50012, 50011}));
    // Both puzzles wait on their area 0 from the start, though only the dome's close-up is open.
    EXPECT_EQ(On(kDome), Ids{0});
    EXPECT_EQ(On(kMosque), Ids{0});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act5Script, EveryDomePieceInEveryTurn) {
    // Pieces before the current turn are already laid, so turn 2 offers 50008, 50009 and 50010,
    // and the five turns make 15 cases. Each case opens the dome anew.
    for (std::int32_t turn = 0; turn < 5; ++turn) {
        // The pieces still in the bag.
        for (std::int32_t j = turn; j < 5; ++j) {
            const std::int32_t piece = kDomePieces[j];
            SCOPED_TRACE("turn " + std::to_string(turn) + ", piece " + std::to_string(piece));
            Open();
            LayDome(turn);
            const std::vector<std::int32_t> before = Bag();
            Hold(piece);
            Click(kDome, turn, 50001);
            if (piece != kDomePieces[turn]) {
                EXPECT_EQ(Did(), Lines{"BagRelHel()"});
                EXPECT_EQ(Bag(), before);
                EXPECT_EQ(On(kDome), Ids{turn});
                EXPECT_EQ(app->BagGetHel(), 0);
                continue;
            }
            const std::string p = std::to_string(piece), t = std::to_string(turn);
            // Turn 1, for example, removes 50011, shows picture 1, plays 38311 and moves the hot
            // spot on to area 2. The last turn plays its line before showing the picture and turns
            // no area on, because area 5 has to wait for that line's end.
            const Lines laid =
                turn < 4 ? Lines{"BagRem(" + p + ")",
                                 "ObjPreSho(50013, " + t + ")",
                                 "SouPla(" + std::to_string(38310 + turn) + ", 1)",
                                 "ObjSetAccOff(50013)",
                                 "ObjSetAccRanOn(50013, " + std::to_string(turn + 1) + ", " + std::to_string(turn + 1) + ")",
                                 "BagRelHel()"}
                         : Lines{"BagRem(50010)", "SouPla(38314, 1)", "ObjPreSho(50013, 4)", "ObjSetAccOff(50013)",
                                 "BagRelHel()"};
            EXPECT_EQ(Did(), laid);
            EXPECT_EQ(On(kDome), turn < 4 ? Ids{turn + 1} : Ids{});
            Ids shown;
            for (std::int32_t k = 0; k <= turn; ++k) shown.insert(k);
            EXPECT_EQ(Shown(kDome), shown);
            EXPECT_FALSE(app->BagIsIn(piece));
        }
        // An empty hand does nothing.
        Open();
        // No Hold is needed to empty the hand: laying a piece ends with BagRelHel, and at turn 0
        // nothing has been taken up yet.
        LayDome(turn);
        Click(kDome, turn, 50001);
        EXPECT_EQ(Did(), Lines{});
    }
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act5Script, TheFinishedDomeWaitsForItsLastLineThenTradesTheBagForTheMosque) {
    for (const std::int32_t code : {4097, 4098}) {
        SCOPED_TRACE(code);
        Open();
        LayDome(5);
        EXPECT_EQ(On(kDome), Ids{});
        // Another line's end opens nothing.
        Ended(38313, code);
        EXPECT_EQ(On(kDome), Ids{});
        Ended(38314, code);
        EXPECT_EQ(Did(), Lines{"ObjSetAccRanOn(50013, 5, 5)"});
        EXPECT_EQ(On(kDome), Ids{5});
        // Something else that found its way into the bag goes too.
        app->BagAdd(10001);
        Hold(10001);
        // Area 5 takes the click whatever the hand holds: here a foreign item, in ToMosque
        // nothing.
        Click(kDome, 5, 50001);
        EXPECT_EQ(Did(), (Lines{"BagRemAll()", "BagAdd(50002)", "BagAdd(50003)", "BagAdd(50004)", "BagAdd(50005)",
                                "BagAdd(50006)", "BagAdd(50007)", "CinPla(\"A05S01S03_AN093a\", 0)",
                                "PuzSetAct(50000, 1, 1)", "SouPla(38315, 1)"}));
        EXPECT_EQ(Bag(), (std::vector<std::int32_t>{50007, 50006, 50005, 50004, 50003, 50002}));
        EXPECT_EQ(CloseUp(), 50000);
    }
}

TEST_F(Act5Script, EveryMosquePieceInEveryTurnAndTheLastLineLeadsToTheFirstNode) {
    // The line played by each turn's piece; 0 marks turns 1 and 4, which play none.
    const std::int32_t lines[] = {38316, 0, 38317, 38318, 0, 38319};
    for (std::int32_t turn = 0; turn < 6; ++turn) {
        for (std::int32_t j = turn; j < 6; ++j) {
            const std::int32_t piece = kMosquePieces[j];
            SCOPED_TRACE("turn " + std::to_string(turn) + ", piece " + std::to_string(piece));
            Open();
            ToMosque();
            for (std::int32_t k = 0; k < turn; ++k) {
                Hold(kMosquePieces[k]);
                Click(kMosque, k, 50000);
            }
            Quiet();
            Hold(piece);
            Click(kMosque, turn, 50000);
            if (piece != kMosquePieces[turn]) {
                EXPECT_EQ(Did(), Lines{"BagRelHel()"});
                EXPECT_EQ(On(kMosque), Ids{turn});
                EXPECT_TRUE(app->BagIsIn(piece));
                continue;
            }
            const std::string p = std::to_string(piece), t = std::to_string(turn);
            // Turn 3 gives BagRem(50007), ObjPreSho(50000, 3), SouPla(38318, 1), then the hot
            // spots off, area 4 on and the hand let go. Turn 5 has no next area, so the mosque
            // stays shut and the end of 38319 leads on.
            Lines laid = {"BagRem(" + p + ")", "ObjPreSho(50000, " + t + ")"};
            if (turn == 5) {
                laid.insert(laid.end(), {"ObjSetAccOff(50000)", "SouPla(38319, 1)", "BagRelHel()"});
            } else {
                if (lines[turn]) laid.push_back("SouPla(" + std::to_string(lines[turn]) + ", 1)");
                laid.insert(laid.end(), {"ObjSetAccOff(50000)",
                                         "ObjSetAccRanOn(50000, " + std::to_string(turn + 1) + ", " +
                                             std::to_string(turn + 1) + ")",
                                         "BagRelHel()"});
            }
            EXPECT_EQ(Did(), laid);
            EXPECT_EQ(On(kMosque), turn < 5 ? Ids{turn + 1} : Ids{});
            EXPECT_FALSE(app->BagIsIn(piece));
        }
        Open();
        ToMosque();
        Click(kMosque, 0, 50000);
        EXPECT_EQ(Did(), Lines{}) << "an empty hand";
    }
    // The last line, played out or cut short.
    for (const std::int32_t code : {4097, 4098}) {
        // The world here is the loop's last one, with no mosque piece laid: the script goes by the
        // number of the line that ended, not by what is laid.
        Ended(38319, code);
        EXPECT_EQ(Did(), (Lines{"CinPla(\"A05S01S03_AN093b\", 0)", "RotSetAct(5050101, 1, 1)"}));
        EXPECT_EQ(app->GetActRotId(), 5050101);
    }
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act5Script, TheFirstNodesBoxOpensWithOrWithoutAnItemAndOnlyTheLastKeywordLeaves) {
    app->RunEpizodeStart(6, 2);
    Quiet();
    Take();
    // The box opens by the pointer: 300, 250 gives 280, 234, which is 20 to the left and 16 up.
    // Calls drops what the move itself traced.
    app->MouseMoveEvent(300, 250, 300, 250);
    Calls();
    Click(50001, 0, 5050101);
    EXPECT_EQ(Did(), Lines{"BoxShow(6, 1, 5000, 280, 234)"});
    app->BagAdd(50002);
    Hold(50002);
    Click(50001, 0, 5050101);
    EXPECT_EQ(Did(), Lines{"BoxShow(6, 1, 5000, 280, 234)"});
    EXPECT_EQ(app->BagGetHel(), 50002) << "the box leaves the hand alone";
    for (const std::int32_t keyword : {38320, 50000, 0, 99998}) {
        app->A05KeywordChosen(keyword);
        EXPECT_EQ(Did(), Lines{"BoxHide(6, 1)"}) << keyword;
    }
    app->A05KeywordChosen(99999);
    const Lines did = Did();
    // Start point (3, 14) adds calls of its own after these two, so only the first two are
    // compared, and the size is checked before the iterators reach that far.
    ASSERT_GE(did.size(), 2u);
    EXPECT_EQ(Lines(did.begin(), did.begin() + 2), (Lines{"BoxHide(6, 1)", "SetEpizode(3, 14)"}));
}

TEST_F(Act5Script, StepsUnderScriptedDrawsAndTheFourRemarksInBothSets) {
    struct Case {
        std::int32_t entered, from;
        std::int32_t remark;  // 0: none
    };
    // Each row is the node entered, then the one left, the reverse of MovLeaveEvent's arguments. A
    // remark needs both nodes to match, within one set.
    const Case cases[] = {
        {5050201, 5050103, 38320}, {5950201, 5950103, 38320}, {5050401, 5050304, 38321}, {5950401, 5950304, 38321},
        {5050501, 5050404, 38322}, {5950501, 5950404, 38322}, {5050502, 5050501, 38323}, {5950502, 5950501, 38323},
        // Another way in, or the sets mixed: no remark.
        {5050201, 5050202, 0},     {5050103, 5050201, 0},     {5950201, 5050103, 0},     {5050502, 5950501, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entered) + " from " + std::to_string(c.from));
        // Each walk uses two draws, one for the leaving step (50000 to 50003) and one for the
        // arriving step (50004 to 50007). The draw is scaled, not taken as a remainder: 16384 of
        // 32768 gives step 2, where a remainder by 4 would give 0.
        for (const auto& [draw, step] : {std::pair{0, 0}, std::pair{32767, 3}, std::pair{16384, 2}}) {
            Draws({draw, draw});
            app->MovLeaveEvent(c.from, c.entered, 0, 0, 0);
            EXPECT_EQ(Did(), Lines{"SouPla(" + std::to_string(50000 + step) + ", 1)"});
            app->MovArriveEvent(c.entered, c.from, 0, 0, 0);
            Lines want = {"SouPla(" + std::to_string(50004 + step) + ", 1)"};
            if (c.remark) want.push_back("SouPla(" + std::to_string(c.remark) + ", 1)");
            EXPECT_EQ(Did(), want);
        }
    }
    // Only between nodes: no step and no draw otherwise.
    for (const std::int32_t kind : {1, 2, 3}) {
        Draws({1234});
        app->MovLeaveEvent(5050103, 5050201, 0, 0, kind);
        app->MovArriveEvent(5050201, 5050103, 0, 0, kind);
        EXPECT_EQ(Did(), Lines{}) << kind;
        // The scripted draw is still there to be read, which proves that neither event used it.
        EXPECT_EQ(plat::Rand(), 1234);
    }
}

TEST_F(Act5Script, AQuickSaveWhileTheDomesLastLinePlaysLoadsBackAndFinishesTheDome) {
    // The fifth piece is laid by hand, since LayDome(5) would end with Quiet and stop the very
    // line that must be playing when the save is taken.
    LayDome(4);
    Hold(50010);
    Click(kDome, 4, 50001);
    ASSERT_EQ(nlohmann::json::parse(StateDumpText(app.get()))["dialogue"], 38314);
    // F4 while the line plays.
    app->KeyEvent(115, aKeyTag::Key);
    ASSERT_TRUE(std::filesystem::exists(p.HostPath("DATA/SAVE/QuickSave.ors")));
    // The line stopped without the act hearing of it: the dome stays shut.
    Quiet();
    EXPECT_EQ(On(kDome), Ids{});

    app->SetSaveName("(QuickSave)");
    ASSERT_TRUE(app->GamJmp(51));
    // The space and jump code are read only after GamJmp(51) has accepted the jump, so this call
    // must follow it.
    app->LoadGame(app->GetSpace(), app->GetJumpCode());
    const nlohmann::json d = nlohmann::json::parse(StateDumpText(app.get()));
    EXPECT_EQ(d["space"], 5);
    EXPECT_EQ(d["closeup"], 50001);
    // The line was stopped after the save, so its playing again comes from the loaded state.
    // Without it the dome would be full, with no area on and no line end to come.
    EXPECT_EQ(d["dialogue"], 38314);
    EXPECT_EQ(Shown(kDome), (Ids{0, 1, 2, 3, 4}));
    EXPECT_EQ(On(kDome), Ids{});
    Calls();
    Quiet();
    Ended(38314);
    EXPECT_EQ(Did(), Lines{"ObjSetAccRanOn(50013, 5, 5)"});
    EXPECT_EQ(On(kDome), Ids{5});
    EXPECT_EQ(Faults(), Lines{});
}
