// The start points and the named fix-ups on the game's whole world: the new
// game's steps against the call trace, the indexes no table handles, which
// start points leave what ran before them running, the order of the steps
// that matter, the worlds acts 1 and 2 begin with, the opening cinema's
// return to the main menu, the fix-ups, the game jumps with their disc
// check, and every start point run on a fresh world against the list of
// those that log until their act exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "scripts/GameHandlerTable.h"
#include "scripts/StartPointOps.h"
#include "tests/scripts/CheckedFlIni.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/MinimalInstall.h"
#include "engine/video/aText.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/tools/StateDump.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::json;

struct StartPointId {
    std::int32_t epizode, index;
    bool operator<(const StartPointId& o) const { return epizode != o.epizode ? epizode < o.epizode : index < o.index; }
    bool operator==(const StartPointId&) const = default;
};

std::string Name(const StartPointId& s) { return "(" + std::to_string(s.epizode) + ", " + std::to_string(s.index) + ")"; }

// The acts whose definitions are not there yet. A start point in one of
// them names elements nobody registers, so it writes lines: the test below
// expects them, and fails for one that stops logging while its act is
// listed. Take an act off when its definition lands.
const std::set<std::int32_t> kActsMissing = {};
// Acts whose files the test's own install does not hold (act 3's cinemas
// and the pictures its dissolves read, the nodes of acts 4, 6, 7, 8 and
// 10): their start points are judged on the placeholder tree alone.
const std::set<std::int32_t> kActsOnTheTreeOnly = {3, 4, 6, 7, 8, 10};

// A start point's act: the space its first opening or space change names;
// 0 for one that only hands over to another start point.
std::int32_t ActOf(aStartPointRows rows) {
    for (const aStartPointRow& r : rows)
        if (r.op == SpOp::Opening || r.op == SpOp::SetSpace) return r.id;
    return 0;
}

// The start points that lie in one of the acts.
std::set<StartPointId> StartPointsIn(const std::set<std::int32_t>& acts) {
    std::set<StartPointId> s;
    for (const std::int32_t e : {12, 2, 3, 4, 5, 6})
        for (const aStartPointEntry& entry : StartPointTable(e))
            if (acts.count(ActOf(entry.rows))) s.insert({e, entry.index});
    return s;
}

const std::set<StartPointId> kOnTheTreeOnly = StartPointsIn(kActsOnTheTreeOnly);
const std::set<StartPointId> kExpectedToLog = StartPointsIn(kActsMissing);

// The fix-up cases that log (by fix-up and value): TWO (305, 3052) and
// THREE (303) play act 3's sounds and cinemas, which this install does not
// hold.
const std::set<std::pair<std::int32_t, std::int32_t>> kUserCallsExpectedToLog = {{2, 305}, {2, 3052}, {3, 303}};

// Every object's shown presentations and switched-on hot spots, from the
// state dump (objects with neither are left out, as there).
struct ObjectState {
    std::set<std::int32_t> shown, areas;
    bool operator==(const ObjectState&) const = default;
};
using Objects = std::map<std::int32_t, ObjectState>;

class StartPoints : public StartPointInstall {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }

    Json Dump() {
        Json d = Json::parse(StateDumpText(app.get()));
        // Every cinema ever started is listed; a start point's own are in
        // the trace.
        d.erase("cinemas");
        return d;
    }
    static Objects ObjectsOf(const Json& dump) {
        Objects out;
        for (const Json& o : dump["objects"]) {
            ObjectState& s = out[o["id"].get<std::int32_t>()];
            for (const Json& v : o["shown"]) s.shown.insert(v.get<std::int32_t>());
            for (const Json& v : o["areas"]) s.areas.insert(v.get<std::int32_t>());
        }
        for (auto it = out.begin(); it != out.end();)
            it = it->second.shown.empty() && it->second.areas.empty() ? out.erase(it) : std::next(it);
        return out;
    }
    void ShowAll(Objects& o, std::int32_t id) {
        for (std::int32_t k = 0; k < app->GetObj(id)->PresentationCount(); ++k) o[id].shown.insert(k);
    }
    // Act 1's objects alone.
    static Objects ActOne(const Objects& o) {
        Objects out;
        for (const auto& [id, state] : o)
            if (id >= 10000 && id < 20000) out[id] = state;
        return out;
    }
    static void Tidy(Objects& o) {
        for (auto it = o.begin(); it != o.end();)
            it = it->second.shown.empty() && it->second.areas.empty() ? o.erase(it) : std::next(it);
    }
    bool Running(const Json& dump, std::int32_t timer) {
        for (const Json& t : dump["timers"])
            if (t["id"] == timer) return true;
        return false;
    }
    static bool Playing(const Json& dump, std::int32_t sound) {
        return std::find(dump["sounds"].begin(), dump["sounds"].end(), sound) != dump["sounds"].end();
    }
    std::int32_t Run(const StartPointId& s) {
        switch (s.epizode) {
            case 2: return app->Epizode02Start(2, s.index);
            case 3: return app->Epizode03Start(3, s.index);
            case 4: return app->Epizode04Start(4, s.index);
            case 5: return app->Epizode05Start(5, s.index);
            case 6: return app->Epizode06Start(6, s.index);
            case 12: return app->Epizode12Start(12, s.index);
            default: return -1;
        }
    }
    // Runs a pending game jump as the frame step does.
    void FinishJump() {
        ASSERT_EQ(app->GetMode(), 4);
        app->LoadGame(app->GetSpace(), app->GetJumpCode());
    }
    std::vector<StartPointId> AllStartPoints() {
        std::vector<StartPointId> all;
        for (const std::int32_t e : {12, 2, 3, 4, 5, 6})
            for (const aStartPointEntry& entry : StartPointTable(e)) all.push_back({e, entry.index});
        return all;
    }
};

}  // namespace

TEST_F(StartPoints, NewGameAgainstItsTraceAndTheWorldItLeaves) {
    // The timers' draws: the lowest gives 0 ms, passed on as it is.
    p.random.Script({0, 32767});
    app->Epizode02Start(2, 0);
    EXPECT_EQ(Calls(), (Lines{
                           "SetSpace(1)",
                           "SouStoAll(1024) -> 1",
                           "TimStoAll() -> 1",
                           "TimSta(16, 0) -> 1",
                           "TimSta(17, 9999) -> 1",
                           "ObjPreSho(10030) -> 1",
                           "ObjPreSho(10002, 0) -> 1",
                           "ObjPreSho(10003, 0) -> 1",
                           "ObjPreSho(10004, 0) -> 1",
                           "ObjPreSho(10001, 0) -> 1",
                           "ObjPreSho(10005, 0) -> 1",
                           "ObjPreSho(10018, 0) -> 1",
                           "ObjPreSho(10020, 0) -> 1",
                           "ObjPreSho(10031, 0) -> 1",
                           "ObjPreHid(10006) -> 1",
                           "ObjPreHid(10008) -> 1",
                           "ObjPreHid(10009) -> 1",
                           "VarSetByte(10000, 0) -> 1",
                           "VarSetByte(10001, 0) -> 1",
                           "VarSetByte(10002, 0) -> 1",
                           "VarSetByte(10003, 0) -> 1",
                           "VarSetByte(10004, 0) -> 1",
                           "SouPla(19000, 2) -> 1",
                           "SouSetVol(19000, 80) -> 1",
                           "CinPla(\"A01S01_AN001\", 0) -> 1",
                           "PuzSetAct(10045, 1, 1) -> 1",
                           "SouPla(10999, 1) -> 1",
                       }));
    EXPECT_EQ(Take(), Lines{});
    const Json d = Dump();
    EXPECT_EQ(d["space"], 1);
    EXPECT_EQ(d["closeup"], 10045);
    EXPECT_EQ(d["bag"]["items"], Json::array());
    for (const char* id : {"10000", "10001", "10002", "10003", "10004"}) EXPECT_EQ(d["variables"]["byte"][id], 0) << id;
    EXPECT_EQ(d["timers"], Json::parse(R"([{"id": 16, "interval": 0}, {"id": 17, "interval": 9999}])"));
    EXPECT_TRUE(Playing(d, 19000));
    EXPECT_TRUE(Playing(d, 10999));

    // The other ends of the formulas.
    struct Draw {
        int draw, interval;
    };
    for (const Draw& c : {Draw{1, 0}, Draw{3, 0}, Draw{4, 1}, Draw{16384, 5000}, Draw{32766, 9999}}) {
        Fresh();
        p.random.Script({c.draw, c.draw});
        app->Epizode02Start(2, 0);
        const Lines calls = Calls();
        ASSERT_GT(calls.size(), 4u);
        EXPECT_EQ(calls[3], "TimSta(16, " + std::to_string(c.interval) + ") -> 1") << c.draw;
    }
}

TEST_F(StartPoints, EpisodeThreesTimersDrawWholeSteps) {
    struct Draw {
        int draw, first, second;
    };
    // (draw * 8 / 32768) steps of 1000 and 2000 ms above 600 and 1200.
    for (const Draw& c : {Draw{0, 600, 1200}, Draw{4095, 600, 1200}, Draw{4096, 1600, 3200}, Draw{32767, 7600, 15200}}) {
        Fresh();
        p.random.Script({c.draw, c.draw});
        app->Epizode03Start(3, 0);
        Lines timers;
        for (const std::string& line : Calls())
            if (line.starts_with("TimSta(")) timers.push_back(line);
        EXPECT_EQ(timers, (Lines{"TimSta(10, " + std::to_string(c.first) + ") -> 1",
                                 "TimSta(11, " + std::to_string(c.second) + ") -> 1"}))
            << c.draw;
    }
}

TEST_F(StartPoints, UnhandledIndexesDoNothingAndReturnTheIndex) {
    const StartPointId cases[] = {{12, 5}, {2, 7},  {3, 19}, {3, 98}, {3, 100}, {4, 14}, {4, 30},
                                  {4, 32}, {4, 35}, {5, 6},  {5, 7},  {6, 4},   {6, 9},  {6, 14}};
    app->Epizode02Start(2, 1);
    Take();
    Calls();
    const Json before = Dump();
    for (const StartPointId& c : cases) {
        SCOPED_TRACE(Name(c));
        EXPECT_EQ(Run(c), c.index);
        EXPECT_EQ(Calls(), Lines{});
        EXPECT_EQ(Take(), Lines{});
        EXPECT_EQ(Dump(), before);
    }
    // The system episode has no start points: its dispatch reaches the
    // empty handler alone.
    RecordingHandlerTable handlers;
    handlers.Install(*app);
    app->LoadSave(1, 0);
    EXPECT_EQ(handlers.calls, std::vector<HandlerCall>{});
    EXPECT_EQ(Calls(), Lines{});
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(Dump(), before);
    app->LoadSave(2, 7);
    EXPECT_EQ(handlers.calls, (std::vector<HandlerCall>{{0, "start", {2, 7}}}));
}

TEST_F(StartPoints, SomeChangeTheSpaceAndLeaveWhatRanBeforeRunning) {
    const std::set<StartPointId> keep = {{2, 4}, {3, 6}, {3, 7}, {3, 17}, {3, 18}, {4, 8}, {4, 9}, {6, 1}};
    constexpr std::int32_t kTimer = 77, kSound = 95601;
    for (const StartPointId& s : AllStartPoints()) {
        // (2, 99) stops every sound through its game jump.
        if (s == StartPointId{2, 99}) continue;
        SCOPED_TRACE(Name(s));
        Fresh();
        ASSERT_TRUE(app->TimSta(kTimer, 5000));
        ASSERT_TRUE(app->SouPla(kSound, 2));
        Run(s);
        const Json d = Dump();
        const bool kept = keep.count(s) != 0;
        EXPECT_EQ(Running(d, kTimer), kept);
        EXPECT_EQ(Playing(d, kSound), kept);
    }
}

TEST_F(StartPoints, StepsComeInTheirOrder) {
    auto at = [](const Lines& lines, const std::string& prefix) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].starts_with(prefix)) return static_cast<std::ptrdiff_t>(i);
        return std::ptrdiff_t{-1};
    };
    // The fix-up between stopping the sounds and stopping the timers.
    for (const StartPointId& s : {StartPointId{3, 8}, StartPointId{4, 13}}) {
        SCOPED_TRACE(Name(s));
        Fresh();
        Run(s);
        const Lines calls = Calls();
        const auto sounds = at(calls, "SouStoAll(1024)"), fix = at(calls, "GameUserCallTHREE(3053)"),
                   timers = at(calls, "TimStoAll()");
        ASSERT_GE(sounds, 0);
        EXPECT_LT(sounds, fix);
        EXPECT_LT(fix, timers);
    }
    // (3, 13) activates, then dissolves; (3, 15) the other way round. The
    // dissolve reads from the archive when ART_SY is set.
    for (const std::uint8_t artSy : {0, 1}) {
        aApplicationTestAccess::ArtSy(*app) = artSy;
        const std::string source = artSy ? "'f'" : "'e'";
        Fresh();
        Run({3, 13});
        Lines calls = Calls();
        auto dissolve = at(calls, "DisFad(\"black.bmp\", \"a03s06n01pd01.bmp\", 15, 0, 1, " + source + ")");
        ASSERT_GE(dissolve, 0) << source;
        EXPECT_LT(at(calls, "PuzSetAct(36103, 1, 1)"), dissolve);
        EXPECT_EQ(dissolve, static_cast<std::ptrdiff_t>(calls.size()) - 1);
        Fresh();
        Run({3, 15});
        calls = Calls();
        dissolve = at(calls, "DisFad(\"black.bmp\", \"a03s03n02pd06.bmp\", 15, 0, 1, " + source + ")");
        ASSERT_GE(dissolve, 0) << source;
        EXPECT_LT(dissolve, at(calls, "PuzSetAct(33205, 1, 1)"));
    }
    aApplicationTestAccess::ArtSy(*app) = 0;
    // (3, 9) fades out before its opening.
    Fresh();
    Run({3, 9});
    Lines calls = Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_TRUE(calls[0].starts_with("FadOut(15, 0, 0, 0, 0)")) << calls[0];
    EXPECT_EQ(calls[1], "SetSpace(3)");
    // (5, 9) picks its ending by byte 99803.
    struct Branch {
        std::uint8_t value;
        bool node;
    };
    for (const Branch& b : {Branch{3, true}, Branch{2, false}, Branch{0, false}}) {
        SCOPED_TRACE(static_cast<int>(b.value));
        Fresh();
        app->VarSetByte(99803, b.value);
        Calls();
        Run({5, 9});
        calls = Calls();
        const bool node = at(calls, "RotSetAct(8080104, 1, 1)") >= 0;
        const bool closeUp = at(calls, "PuzSetAct(81027, 1, 1)") >= 0;
        EXPECT_EQ(node, b.node);
        EXPECT_EQ(closeUp, !b.node);
        EXPECT_EQ(at(calls, "ObjPreAniSetActFra(82138, 0, 14)") >= 0, b.node);
        EXPECT_EQ(at(calls, "SouPla(84058, 1)") >= 0, b.node);
        EXPECT_EQ(at(calls, "SouPla(84057, 1)") >= 0, !b.node);
        // The branch is the table's last step either way.
        EXPECT_TRUE(calls.back().starts_with(b.node ? "SouPla(84058, 1)" : "SouPla(84057, 1)")) << calls.back();
    }
}

TEST_F(StartPoints, ActOnesLaterStartsBeginWithTheirOwnWorld) {
    const Json fresh = Dump();
    // (2, 1): the fix-up's presentations, on close-up 10023.
    Objects expected = ObjectsOf(fresh);
    expected[10018].shown.insert(0);
    expected[10020].shown.insert(0);
    ShowAll(expected, 10015);
    expected[10014].shown.insert(2);
    ShowAll(expected, 10030);
    app->Epizode02Start(2, 1);
    Json d = Dump();
    EXPECT_EQ(d["space"], 1);
    EXPECT_EQ(d["closeup"], 10023);
    EXPECT_EQ(ObjectsOf(d), expected);
    EXPECT_EQ(d["bag"]["items"], Json::array());
    EXPECT_EQ(Take(), Lines{});

    // (2, 2): the courtyard with the hand's two items, on close-up 10000.
    Fresh();
    expected = ObjectsOf(fresh);
    expected[10009] = {};
    ShowAll(expected, 10008);
    expected[10008].areas.insert(1);
    expected[10007].areas.clear();
    ShowAll(expected, 10012);
    ShowAll(expected, 10013);
    expected[10005].shown.clear();
    Tidy(expected);
    app->Epizode02Start(2, 2);
    d = Dump();
    EXPECT_EQ(d["space"], 1);
    EXPECT_EQ(d["closeup"], 10000);
    EXPECT_EQ(ObjectsOf(d), expected);
    // Newest first, as the bag lists them: 10003 went in first.
    EXPECT_EQ(d["bag"]["items"], Json::parse("[10017, 10003]"));
    EXPECT_EQ(Take(), Lines{});

    // (2, 3) and (3, 1) give the same world, with the same draws for act
    // 2's handlers.
    const auto draws = [this] {
        p.random.ClearScript();
        p.random.Script({1000, 9000, 17000, 25000, 31000, 4000, 12000, 20000});
    };
    Fresh();
    draws();
    app->Epizode02Start(2, 3);
    const Json a = Dump();
    const Lines callsA = Calls();
    Fresh();
    draws();
    app->Epizode03Start(3, 1);
    EXPECT_EQ(Dump(), a);
    EXPECT_EQ(Calls(), callsA);
    EXPECT_EQ(a["space"], 2);
    EXPECT_EQ(a["closeup"], 21002);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(StartPoints, TheOpeningCinemaReturnsToTheMainMenuWithNothingOfAct1Left) {
    const Objects registered = ActOne(ObjectsOf(Dump()));
    // The jump stops every sound; act 1's media-end handler hears it.
    std::vector<std::vector<std::int32_t>> ends;
    aHandlerTable table = GameHandlerTable();
    auto original = table.acts[0].mediaEnd;
    table.acts[0].mediaEnd = [&ends, original](aApplication& a, std::int32_t id, std::int32_t kind, std::int32_t code,
                                               std::int32_t bit) {
        ends.push_back({id, code});
        if (original) original(a, id, kind, code, bit);
    };
    app->SetHandlers(table);
    ASSERT_TRUE(app->TimSta(77, 5000));
    app->Epizode02Start(2, 99);
    EXPECT_EQ(Calls(), (Lines{"SetSpace(1)", "SouPla(19000, 2) -> 1", "CinPla(\"A01S01_AN001\", 0) -> 1",
                              "GamJmp(304) -> 1"}));
    EXPECT_EQ(app->GetSpace(), 1);
    EXPECT_TRUE(std::find(ends.begin(), ends.end(), std::vector<std::int32_t>{19000, 64}) != ends.end());
    ASSERT_NO_FATAL_FAILURE(FinishJump());
    const Json d = Dump();
    EXPECT_EQ(d["space"], 100);
    EXPECT_EQ(d["closeup"], 90000);
    EXPECT_EQ(d["timers"], Json::array());
    EXPECT_FALSE(Playing(d, 19000));
    EXPECT_EQ(ActOne(ObjectsOf(d)), registered);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(StartPoints, FixUps) {
    constexpr std::int32_t kTimer = 77, kSound = 95601;
    // ONE (101) stops the timers and keeps the sounds.
    ASSERT_TRUE(app->TimSta(kTimer, 5000));
    ASSERT_TRUE(app->SouPla(kSound, 2));
    app->GameUserCallONE(101);
    Json d = Dump();
    EXPECT_FALSE(Running(d, kTimer));
    EXPECT_TRUE(Playing(d, kSound));
    EXPECT_EQ(d["space"], 1);
    EXPECT_EQ(Take(), Lines{});

    // TWO (302) changes no space and stops nothing.
    Fresh();
    app->SetSpaceSoft(2);
    ASSERT_TRUE(app->TimSta(kTimer, 5000));
    ASSERT_TRUE(app->SouPla(kSound, 2));
    Calls();
    app->GameUserCallTWO(302);
    d = Dump();
    EXPECT_EQ(d["space"], 2);
    EXPECT_TRUE(Running(d, kTimer));
    EXPECT_TRUE(Playing(d, kSound));
    EXPECT_EQ(Calls(), (Lines{"ObjPreSho(32000) -> 1", "ObjPreSho(32001) -> 1", "ObjPreSho(39998, 1) -> 1"}));

    // An unhandled value writes its one line and changes nothing.
    struct Unhandled {
        std::int32_t which;
        const char* line;
    };
    const Unhandled unhandled[] = {
        {1, "Error 0: GameUserCallONE - > unhandled value: 999"},
        {2, "Error 0: GameUserCallTWO - > unhandled value: 999"},
        {3, "Error 0: GameUserCallTHREE - > unhandled value: 999"},
        {4, "Error 0: GameUserCallFOUR - > unhandled value: 999"},
    };
    Fresh();
    app->Epizode02Start(2, 2);
    Take();
    Calls();
    const Json before = Dump();
    for (const Unhandled& u : unhandled) {
        SCOPED_TRACE(u.which);
        const bool done = u.which == 1   ? app->GameUserCallONE(999)
                          : u.which == 2 ? app->GameUserCallTWO(999)
                          : u.which == 3 ? app->GameUserCallTHREE(999)
                                         : app->GameUserCallFOUR(999);
        EXPECT_FALSE(done);
        EXPECT_EQ(Take(), Lines{u.line});
        EXPECT_EQ(Calls(), Lines{});
        EXPECT_EQ(Dump(), before);
    }

    // FOUR (402): hot spots 5, 6, 7 and 9 of 41001 on, 8 off.
    Fresh();
    app->GameUserCallFOUR(402);
    if (app->GetObj(41001)) {
        const Objects o = ObjectsOf(Dump());
        EXPECT_EQ(o.count(41001) ? o.at(41001).areas : std::set<std::int32_t>{}, (std::set<std::int32_t>{5, 6, 7, 9}));
    }
    // Every case logs exactly while its act is missing.
    for (std::int32_t which = 1; which <= 4; ++which)
        for (const aUserCallEntry& e : UserCallTable(which)) {
            SCOPED_TRACE(std::to_string(which) + ": " + std::to_string(e.value));
            Fresh();
            which == 1   ? app->GameUserCallONE(e.value)
            : which == 2 ? app->GameUserCallTWO(e.value)
            : which == 3 ? app->GameUserCallTHREE(e.value)
                         : app->GameUserCallFOUR(e.value);
            EXPECT_EQ(!Take().empty(), kUserCallsExpectedToLog.count({which, e.value}) != 0);
        }
}

TEST_F(StartPoints, EveryStartPointLogsOnlyWhileItsActIsMissing) {
    for (const StartPointId& s : AllStartPoints()) {
        SCOPED_TRACE(Name(s));
        Fresh();
        // Through the start-point dispatch, as SetEpizode calls it.
        app->LoadSave(s.epizode, s.index);
        const Lines lines = Take();
        if (kOnTheTreeOnly.count(s)) continue;
        if (kExpectedToLog.count(s)) {
            EXPECT_FALSE(lines.empty()) << "logs no more: take it off the list";
        } else {
            EXPECT_EQ(lines, Lines{});
        }
    }
    // (3, 1) lies in act 2; act 4's start points: (4, 0), (4, 4), (4, 10),
    // (4, 33), (5, 2), (5, 3), (5, 4) and (6, 16); act 6's (4, 5), (4, 12),
    // (4, 34), (5, 8) and (6, 17); act 7's (5, 0) and act 10's (5, 1).
    EXPECT_EQ(StartPointsIn({4, 6, 7, 10}),
              (std::set<StartPointId>{{4, 0}, {4, 4}, {4, 5}, {4, 10}, {4, 12}, {4, 33}, {4, 34}, {5, 0}, {5, 1}, {5, 2},
                                      {5, 3}, {5, 4}, {5, 8}, {6, 16}, {6, 17}}));
    EXPECT_EQ(kExpectedToLog.count({3, 1}), 0u);
    // Episode 3 has 20 start points.
    EXPECT_EQ(StartPointTable(3).size(), 20u);
    EXPECT_EQ(StartPointTable(4).size(), 17u);
    EXPECT_EQ(StartPointTable(5).size(), 8u);
    EXPECT_EQ(StartPointTable(6).size(), 13u);
}

// The same on the placeholder tree, which holds every file the definitions
// name.
class StartPointsOnSampleTree : public StartPoints {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOnSampleTree()); }
};

TEST_F(StartPointsOnSampleTree, EveryStartPointLogsOnlyWhileItsActIsMissing) {
    for (const StartPointId& s : AllStartPoints()) {
        SCOPED_TRACE(Name(s));
        Fresh();
        app->LoadSave(s.epizode, s.index);
        const Lines lines = Take();
        if (kExpectedToLog.count(s))
            EXPECT_FALSE(lines.empty()) << "logs no more: take it off the list";
        else
            EXPECT_EQ(lines, Lines{});
    }
    // Act 8's: the tour map's two ways in, the return with the Prayer Mat
    // and the visit.
    EXPECT_EQ(StartPointsIn({8}), (std::set<StartPointId>{{4, 6}, {4, 11}, {5, 9}, {6, 18}}));
}

namespace {

class StartPointJumps : public StartPoints {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(CheckedFlIni())); }
    void Disc(const char* number) {
        const std::string path = app->GetCDPath() + "data\\cd.ini";
        const std::string text = std::string(number) + "\r\n";
        ASSERT_TRUE(plat::Files().AtomicReplace(path, std::vector<std::uint8_t>(text.begin(), text.end())));
    }
    void Jump(std::int32_t code) {
        ASSERT_TRUE(app->GamJmp(code));
        ASSERT_EQ(app->GetMode(), 4);
        app->LoadGame(app->GetSpace(), app->GetJumpCode());
    }
};

}  // namespace

TEST_F(StartPointJumps, NewGameFromAHalfPlayedActAsksForTheFirstDiscOnAFreshWorld) {
    const Objects registered = ActOne(ObjectsOf(Dump()));
    // Act 1 half played: items in the bag, a byte set, timers running.
    Disc("1");
    p.random.Script({100, 200});
    app->Epizode02Start(2, 2);
    app->VarSetByte(10000, 3);
    ASSERT_TRUE(app->TimSta(16, 400));
    Calls();
    Disc("2");
    ASSERT_NO_FATAL_FAILURE(Jump(50));
    Json d = Dump();
    EXPECT_EQ(d["space"], 100);
    EXPECT_EQ(d["closeup"], 90006);
    // For disc 1, with the cancel and episode 2's retry buttons, and (2, 0)
    // waiting.
    const Objects objects = ObjectsOf(d);
    ASSERT_EQ(objects.count(21), 1u);
    EXPECT_EQ(objects.at(21).areas, (std::set<std::int32_t>{0, 2}));
    EXPECT_EQ(std::string(app->GetObj(21)->GetPresentation(0)->GetText(1)->GetText()), "Disc 1");
    EXPECT_EQ(app->GetPendingStart(), 0);
    EXPECT_EQ(d["bag"]["items"], Json::array());
    EXPECT_EQ(d["timers"], Json::array());
    EXPECT_EQ(d["variables"]["byte"]["10000"], 0);
    EXPECT_EQ(ActOne(ObjectsOf(d)), registered);
    // Nothing of act 1 ran.
    for (const std::string& line : Calls()) EXPECT_FALSE(line.starts_with("SetSpace(1)")) << line;
    // The request notes the message's form with the disc asked for.
    EXPECT_EQ(Take(), Lines{"Error 1: Disc %d"});

    // The right disc, and the retry button of episode 2 runs (2, 0).
    Disc("1");
    p.random.Script({0, 0});
    app->SysObjClick(21, 2, 0, 1, 0, 0);
    d = Dump();
    EXPECT_EQ(d["space"], 1);
    EXPECT_EQ(d["closeup"], 10045);
    EXPECT_EQ(app->GetEpizode(), 2);
    const Lines calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "SetSpace(1)");
    EXPECT_EQ(calls.back(), "SouPla(10999, 1) -> 1");
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(StartPointJumps, JumpsRunTheirStartPointsOnTheDiscTheyNeed) {
    struct Case {
        std::int32_t code;
        StartPointId start;
        const char* disc;
        bool visit;
    };
    const Case cases[] = {
        {101, {2, 0}, "1", false},  {302, {3, 0}, "2", false},  {307, {3, 11}, "2", false},
        {1001, {5, 1}, "2", false}, {599, {6, 15}, "2", true},  {499, {6, 16}, "2", true},
        {699, {6, 17}, "2", true},  {899, {6, 18}, "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The start point's own steps on a fresh world, for comparison.
        // The draws after the start point's own two are 0 in both runs, so
        // that the rests of the figures it shows come out alike.
        Fresh();
        p.random.ClearScript();
        p.random.Script({5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        app->LoadSave(c.start.epizode, c.start.index);
        const Lines own = Calls();
        ASSERT_FALSE(own.empty());
        // The jump from a fresh world too, so that no sound of the run
        // before reaches the act's handlers when the jump stops it.
        Fresh();

        Disc(c.disc);
        p.random.ClearScript();
        p.random.Script({5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_NO_FATAL_FAILURE(Jump(c.code));
        const Lines calls = Calls();
        ASSERT_GE(calls.size(), own.size());
        EXPECT_EQ(Lines(calls.end() - static_cast<std::ptrdiff_t>(own.size()), calls.end()), own);
        EXPECT_EQ(app->GetEpizode(), c.start.epizode);
        const Json d = Dump();
        EXPECT_EQ(d["variables"]["byte"]["99806"], c.visit ? 1 : 0);
        bool marker = false;
        for (const Json& o : d["objects"])
            if (o["id"] == 1) marker = std::find(o["shown"].begin(), o["shown"].end(), 62) != o["shown"].end();
        EXPECT_EQ(marker, c.visit);
        const Lines lines = Take();
        if (c.code == 101) EXPECT_EQ(lines, Lines{});
    }
}
