// Act 1 walked through by the built programs: each way through the act is a
// replay written by the walkthrough builder from the player's steps, checked
// in beside the act's scripts, run headless on the placeholder install from
// the main menu, and judged by the state dump and the error log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scripts/Act1Scenarios.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The act's cinemas in the order the plain way plays them; the board plays
// one of its two for each item placed (the first, as the draws are pinned
// to 0).
const std::vector<std::string> kBeforeTheFigure{"A01S01_AN001", "A01S01_AN002", "A01S01_AN003", "A01S01_AN004"};
const std::vector<std::string> kToTheBoard{"A01S01_AN007C", "A01S01_AN009", "A01S01_AN010"};
constexpr const char* kBoardItem = "A01S01_AN011b";
constexpr const char* kWrongBoardItem = "A01S01_AN014";
const std::vector<std::string> kAfterTheBoard{"A01S01_AN013", "a02s02_an016"};

struct Way {
    const char* name;  // the replay's file name in scripts/
    const char* title;
    Act1Way way;
};

class Act1Walkthrough : public StartPointInstall {
protected:
    void SetUp() override {
        if (kProgramWalkthroughsSkipped) GTEST_SKIP() << kProgramWalkthroughsSkippedWhy;
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree());
    }

    // The way's replay, built on the in-process game, and the program's
    // times at the figure's close-up and at the end.
    struct Built {
        std::string text;
        std::uint32_t figureMs = 0, boardMs = 0, endMs = 0;
    };
    Built Build(const Way& w) {
        Scenario s(*app);
        s.Note(w.title);
        s.Note("Written by the walkthrough builder from tests/scripts/Act1Scenarios.cpp.");
        Built b;
        Act1ToTheFigure(s, w.way);
        b.figureMs = static_cast<std::uint32_t>(s.Duration());
        Act1ToTheBoard(s, w.way);
        b.boardMs = static_cast<std::uint32_t>(s.Duration());
        Act1FromTheBoard(s, w.way);
        EXPECT_FALSE(s.Failed());
        b.text = s.Text();
        // Into act 2's first dialogue, which lasts two seconds.
        b.endMs = static_cast<std::uint32_t>(s.Duration()) + 500;
        return b;
    }
    // The replay run by the program on a fresh copy of the install, on a
    // thread of its own: the runs of one test go side by side.
    std::future<WalkthroughResult> Run(const std::string& program, const std::string& replay, std::uint32_t ms) {
        SampleOptions options;
        options.checkCd = 0;
        const fs::path dir = fs::path(p.Dir()) / ("run-" + program + "-" + std::to_string(ms));
        std::string error;
        EXPECT_TRUE(CopySampleTree(dir, options, error)) << error;
        return std::async(std::launch::async, [=] { return RunWalkthrough(program, dir, replay, ms); });
    }
    static WalkthroughResult Ran(std::future<WalkthroughResult> run) {
        WalkthroughResult r = run.get();
        EXPECT_TRUE(r.Usable()) << r.Why();
        return r;
    }
};

std::int32_t Act1Byte(const Json& dump, std::int32_t id) {
    const Json& v = dump["variables"]["byte"];
    const std::string key = std::to_string(id);
    return v.contains(key) ? v[key].get<std::int32_t>() : -1;
}

// The story-event list: bytes 95000 on, up to the last index in 98017.
std::vector<std::int32_t> Act1Story(const Json& dump) {
    std::vector<std::int32_t> out;
    for (std::int32_t k = 0; k <= Act1Byte(dump, 98017); ++k) out.push_back(Act1Byte(dump, 95000 + k));
    return out;
}

std::set<std::int32_t> Act1TimerIds(const Json& dump) {
    std::set<std::int32_t> ids;
    for (const Json& t : dump["timers"]) ids.insert(t["id"].get<std::int32_t>());
    return ids;
}

// Objects of ids [from, to) with what they show and switch on.
std::map<std::int32_t, Json> Act1Objects(const Json& dump, std::int32_t from, std::int32_t to) {
    std::map<std::int32_t, Json> out;
    for (const Json& o : dump["objects"]) {
        const std::int32_t id = o["id"];
        if (id >= from && id < to) out[id] = Json{{"shown", o["shown"]}, {"areas", o["areas"]}};
    }
    return out;
}

// At the figure's close-up after the palm branch: the act's bytes, the
// clock stopped, the figure's timer only without stone or sling.
void ExpectAtTheFigure(const Json& d, const Act1Way& way) {
    EXPECT_EQ(d["mode"], 2);
    EXPECT_EQ(d["space"], 1);
    EXPECT_EQ(d["closeup"], 10000);
    const Json items = way.sling ? Json({10001, 10017}) : Json({10001, 10004, 10002});
    EXPECT_EQ(d["bag"]["items"], items);
    EXPECT_EQ(d["bag"]["held"], 0);
    EXPECT_EQ(Act1Byte(d, 10000), 3);  // the act state: the third node reached
    EXPECT_EQ(Act1Byte(d, 10001), 3);  // the three items picked
    EXPECT_EQ(Act1Byte(d, 10002), 1);  // the palm branch taken
    EXPECT_EQ(Act1Byte(d, 10003), 2);  // the place: mattress and sand
    EXPECT_EQ(Act1Byte(d, 99804), 0);  // the clock stopped
    EXPECT_GT(Act1Byte(d, 99805), 10);
    EXPECT_LT(Act1Byte(d, 99805), 60);
    EXPECT_EQ(Act1TimerIds(d).count(11), 0u);
    EXPECT_EQ(Act1TimerIds(d).count(15), 0u);
    EXPECT_EQ(d["cinemas"], Json(kBeforeTheFigure));
    // The band over the figure and the figures themselves.
    EXPECT_EQ(Act1Objects(d, 10008, 10009)[10008]["areas"], Json({0, 1}));
}

// Act 2's opening after the hand-over: its first dialogue plays on close-up
// 21002 in an empty bag, act 1's bytes and story list carried over.
void ExpectHandedOver(const Json& d, const Act1Way& way, const std::string& errlog) {
    EXPECT_EQ(d["mode"], 2);
    EXPECT_EQ(d["space"], 2);
    EXPECT_EQ(d["episode"], 2);
    EXPECT_EQ(d["closeup"], 21002);
    EXPECT_EQ(d["node"], nullptr);
    EXPECT_EQ(d["overlay"], false);
    EXPECT_EQ(d["bag"], Json::parse(R"({"open": false, "items": [], "held": 0})"));
    EXPECT_EQ(d["dialogue"], 21000);
    for (const Json& id : d["sounds"]) EXPECT_FALSE(id >= 10000 && id < 20000) << "act 1's sound " << id;
    EXPECT_EQ(d["exits"], Json::array());
    EXPECT_EQ(Act1TimerIds(d), std::set<std::int32_t>{});
    EXPECT_EQ(Act1Byte(d, 10000), 3);
    EXPECT_EQ(Act1Byte(d, 10001), 3);
    EXPECT_EQ(Act1Byte(d, 10002), 1);
    EXPECT_EQ(Act1Byte(d, 10003), 2);
    EXPECT_EQ(Act1Byte(d, 99804), 0);
    // The opening's voice, the arrival, the items; the optional keyword's
    // conversation; the water bowl's.
    const std::vector<std::int32_t> story =
        way.optionalKeyword ? std::vector<std::int32_t>{0, 3, 1, 5, 6} : std::vector<std::int32_t>{0, 3, 1, 6};
    EXPECT_EQ(Act1Story(d), story);
    EXPECT_EQ(Act1Byte(d, 98016), Act1Byte(d, 98017));
    // Act 2's opening shows three objects whole; the partner's hot spot,
    // which opens the keyword box, is on.
    const auto act2 = Act1Objects(d, 20000, 30000);
    ASSERT_EQ(act2.size(), 3u) << d["objects"];
    for (const std::int32_t id : {20000, 20001, 20003}) {
        ASSERT_EQ(act2.count(id), 1u) << id;
        EXPECT_FALSE(act2.at(id)["shown"].empty()) << id;
    }
    EXPECT_EQ(act2.at(20001)["areas"], Json({0}));
    std::vector<std::string> cinemas = kBeforeTheFigure;
    cinemas.insert(cinemas.end(), kToTheBoard.begin(), kToTheBoard.end());
    for (int k = 0; k < 7; ++k) {
        // The wrong item before the second slot's: its cinema, then the
        // answer's.
        if (way.wrongBoardItem && k == 1) cinemas.insert(cinemas.end(), {kBoardItem, kWrongBoardItem});
        cinemas.push_back(kBoardItem);
    }
    cinemas.insert(cinemas.end(), kAfterTheBoard.begin(), kAfterTheBoard.end());
    EXPECT_EQ(d["cinemas"], Json(cinemas));
    EXPECT_EQ(errlog, "");
}

const Way kHappyPath{"A01HappyPath", "Act 1 from the main menu's new game to the hand-over to act 2.", {}};

}  // namespace

namespace {

// The happy path's replay, each run of it a test of its own.
class Act1HappyPathWalkthrough : public Act1Walkthrough {
protected:
    // The replay as the builder writes it now.
    std::string Replay(Built& b) {
        b = Build(kHappyPath);
        return CheckedInReplay(kHappyPath.name, b.text);
    }
    // The whole replay run by `program`: act 2's opening.
    void ExpectHandedOverOn(const char* program) {
        Built b;
        const std::string replay = Replay(b);
        ASSERT_FALSE(HasFailure());
        const WalkthroughResult end = Ran(Run(program, replay, b.endMs));
        ExpectHandedOver(end.dump, kHappyPath.way, end.errlog);
    }
};

}  // namespace

// The happy path to its end, on each program.
TEST_F(Act1HappyPathWalkthrough, HandsOverToActTwo) { ExpectHandedOverOn("Kestrin"); }
TEST_F(Act1HappyPathWalkthrough, HandsOverToActTwoInKestrin32) { ExpectHandedOverOn("Kestrin32"); }

// Midway, the replay cut at the figure's close-up and at the board.
TEST_F(Act1HappyPathWalkthrough, MidwayAtTheFigureAndAtTheBoard) {
    Built b;
    const std::string replay = Replay(b);
    ASSERT_FALSE(HasFailure());
    auto figure = Run("Kestrin", replay, b.figureMs);
    auto board = Run("Kestrin32", replay, b.boardMs);
    const WalkthroughResult atFigure = Ran(std::move(figure));
    ExpectAtTheFigure(atFigure.dump, kHappyPath.way);
    EXPECT_EQ(atFigure.errlog, "");
    // The seven board items came in one after the other, each to the
    // front; the bag was emptied before them.
    const WalkthroughResult atBoard = Ran(std::move(board));
    const Json& d = atBoard.dump;
    EXPECT_EQ(d["closeup"], 10037);
    EXPECT_EQ(d["bag"]["items"], Json({10029, 10028, 10027, 10023, 10025, 10024, 10026}));
    EXPECT_EQ(Act1Story(d), (std::vector<std::int32_t>{0, 3, 1}));
    EXPECT_EQ(Act1Objects(d, 10021, 10022)[10021]["shown"].empty(), false);
    EXPECT_EQ(atBoard.errlog, "");
}

class Act1WalkthroughWay : public Act1Walkthrough, public ::testing::WithParamInterface<Way> {};

TEST_P(Act1WalkthroughWay, ReachesActTwo) {
    const Way& w = GetParam();
    const Built b = Build(w);
    ASSERT_FALSE(HasFailure());
    const std::string replay = CheckedInReplay(w.name, b.text);
    const WalkthroughResult end = Ran(Run("Kestrin", replay, b.endMs));
    ExpectHandedOver(end.dump, w.way, end.errlog);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Act1WalkthroughWay,
    ::testing::Values(Way{"A01HappyPathSling", "Act 1 with the loaded sling on the figure in place of the stone.",
                          Act1Way{.sling = true}},
                      Way{"A01HappyPathOptionalKeyword", "Act 1 with the optional keyword chosen first.",
                          Act1Way{.optionalKeyword = true}},
                      Way{"A01HappyPathWrongBoardItem", "Act 1 with a wrong item on the board's second slot first.",
                          Act1Way{.wrongBoardItem = true}},
                      Way{"A01HappyPathDialoguesRunOut", "Act 1 with every dialogue left to run out.",
                          Act1Way{.dialoguesRunOut = true}}),
    [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name).substr(12); });
