// The walkthrough builder on act 1's world: the points it clicks reach what
// they name where hot spots overlap, an Escape falls inside the dialogue it
// cuts and after the cinema before it, and a step it cannot carry out fails
// the test by name without writing a line.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "tests/scripts/Act1Scenarios.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioNodePoint.h"
#include "tests/support/ScenarioTimes.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/input/aInputHit.h"

namespace {

class Act1ScenarioBuilder : public StartPointInstall {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree());
        built.emplace(*app);
    }

    // The rectangle of the object's switched-on hot spot with the area on
    // the active close-up.
    const aHotSpot* Spot(std::int32_t object, std::int32_t area) {
        aObject* o = app->GetObj(object);
        for (std::int32_t k = 0; o && k < o->AccesibilityCount(); ++k)
            if (const aAccesibility* a = o->GetAccesibility(k);
                a && a->GetHotSpot() && a->GetHotSpot()->GetActive() && a->GetHotSpot()->GetExtra() == area)
                return a->GetHotSpot();
        return nullptr;
    }
    // Whether some point of the hot spot reaches `other` first.
    bool Covered(aPuzzle& puzzle, const aHotSpot& spot, ActsHit other) {
        for (std::int32_t y = spot.GetTop(); y < spot.GetBottom(); y += 2)
            for (std::int32_t x = spot.GetLeft(); x < spot.GetRight(); x += 2)
                if (HitObject(puzzle, x, y) == other) return true;
        return false;
    }
    void ExpectReached(std::int32_t object, std::int32_t area, ActsHit over) {
        SCOPED_TRACE(std::to_string(object) + " under " + std::to_string(over.object));
        aPuzzle& puzzle = *app->GetActPuz();
        const aHotSpot* spot = Spot(object, area);
        ASSERT_NE(spot, nullptr);
        ASSERT_TRUE(Covered(puzzle, *spot, over)) << "the overlap this case is about is gone";
        const std::optional<plat::Point> p = scenario().PointOf(object, area);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(HitObject(puzzle, p->x, p->y), (ActsHit{object, area}));
    }

    // Made on the application the tree's start gives.
    std::optional<Scenario> built;
    Scenario& scenario() { return *built; }
};

// The times of the replay's lines, from its waits.
std::vector<std::pair<std::uint64_t, std::string>> Timed(const std::string& replay) {
    std::vector<std::pair<std::uint64_t, std::string>> out;
    std::istringstream in(replay);
    std::uint64_t at = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("wait ", 0) == 0) {
            at += std::stoull(line.substr(5));
            continue;
        }
        out.emplace_back(at, line);
    }
    return out;
}

}  // namespace

TEST_F(Act1ScenarioBuilder, PointsOnCloseUpsMissTheHotSpotsRegisteredBeforeThem) {
    Act1ToTheFigure(scenario(), {});
    ASSERT_FALSE(scenario().Failed());
    ASSERT_EQ(app->GetActPuzId(), 10000);
    // The band over the figure, registered first, hides the figure's hot
    // spot whole: no point reaches it until the band is clicked away (the
    // board's steps below do, then use the stone on the figure).
    const aHotSpot* figure = Spot(10005, 0);
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(HitObject(*app->GetActPuz(), Centre(*figure).x, Centre(*figure).y), (ActsHit{10008, 1}));
    EXPECT_FALSE(scenario().PointOf(10005, 0).has_value());
    ASSERT_TRUE(scenario().PointOf(10008, 1).has_value());

    Act1ToTheBoard(scenario(), {});
    ASSERT_FALSE(scenario().Failed());
    ASSERT_EQ(app->GetActPuzId(), 10037);
    // The way back's bottom band, registered first, lies over the lower
    // edge of two slots, each switched on when the one before is filled.
    for (const auto& [slot, said] : {std::pair{10023, 11025}, {10025, 11026}, {10024, 11027}, {10026, 11028}}) {
        scenario().Rand({0});
        scenario().Use(slot, slot, 0);
        scenario().Escape(said);
    }
    ASSERT_FALSE(scenario().Failed());
    for (const std::int32_t slot : {10028, 10029}) {
        ExpectReached(slot, 0, ActsHit{10021, 1});
        scenario().Rand({0});
        scenario().Use(slot, slot, 0);
        ASSERT_FALSE(scenario().Failed());
    }
}

TEST_F(Act1ScenarioBuilder, AnEscapeFallsAfterTheCinemaAndInsideTheDialogue) {
    scenario().NewGame();
    scenario().Escape(10999);
    ASSERT_FALSE(scenario().Failed());
    const auto lines = Timed(scenario().Text());
    ASSERT_EQ(lines.size(), 3u) << scenario().Text();  // the click, the pointer parked, the escape
    EXPECT_EQ(lines[0].second, "click 350 45");
    EXPECT_EQ(lines[2].second, "escape");
    const std::uint64_t after = lines[2].first - lines[0].first;
    const std::uint32_t cinema = CinemaLengthMs(*app, "A01S01_AN001").value_or(0);
    const std::uint32_t dialogue = SoundLengthMs(*app, 10999).value_or(0);
    ASSERT_GT(cinema, 0u);
    ASSERT_GT(dialogue, 0u);
    EXPECT_GT(after, cinema);
    EXPECT_LT(after, cinema + dialogue);
}

TEST_F(Act1ScenarioBuilder, AStepThatCannotBeCarriedOutFailsByNameAndWritesNothing) {
    scenario().NewGame();
    ASSERT_FALSE(scenario().Failed());
    struct Case {
        const char* message;
        std::function<void(Scenario&)> step;
    };
    const Case cases[] = {
        {"Use(10004 10005 0): the item is not in the bag", [](Scenario& s) { s.Use(10004, 10005, 0); }},
        {"Keyword(11022): the keyword box is not open", [](Scenario& s) { s.Keyword(11022); }},
        {"Escape(11004): dialogue 10999 plays", [](Scenario& s) { s.Escape(11004); }},
        {"WaitSound(11004): the sound is not playing", [](Scenario& s) { s.WaitSound(11004); }},
        {"Click(10005 0): no point of close-up", [](Scenario& s) { s.Click(10005, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Scenario s(*app);
        EXPECT_NONFATAL_FAILURE(c.step(s), c.message);
        EXPECT_TRUE(s.Failed());
        EXPECT_EQ(s.Text(), "");
        // Every later step writes nothing either.
        s.Wait(100);
        s.Escape();
        EXPECT_EQ(s.Text(), "");
    }
}

// A game-over screen left by Escape: the key goes to the screen's hot spot
// that carries it, which the step names; a screen where Escape reaches
// another hot spot, or none, fails the step by name.
TEST_F(Act1ScenarioBuilder, EscapeLeavesAGameOverScreenByItsKeyedHotSpot) {
    for (const auto& [closeUp, area] : {std::pair{10043, 1}, {10044, 2}}) {
        SCOPED_TRACE(closeUp);
        app->SetSpaceSoft(1);
        app->PuzSetAct(closeUp, 1, 1);
        Scenario s(*app);
        EXPECT_NONFATAL_FAILURE(s.EscapeOn(10032, 3 - area), "Escape reaches object 10032 area " + std::to_string(area));
        EXPECT_EQ(s.Text(), "");
        Scenario out(*app);
        out.EscapeOn(10032, area);
        ASSERT_FALSE(out.Failed());
        // The key, then only the wait for the jump and the pointer parked.
        EXPECT_EQ(out.Text().rfind("escape\n", 0), 0u) << out.Text();
        EXPECT_EQ(out.Text().find("click"), std::string::npos) << out.Text();
        // Game jump 303: the main menu.
        EXPECT_EQ(app->GetActPuzId(), 90000);
    }
    Scenario s(*app);
    EXPECT_NONFATAL_FAILURE(s.EscapeOn(10032, 1), "EscapeOn(10032 1): no hot spot of close-up 90000 takes Escape");
}

TEST_F(Act1ScenarioBuilder, APanTurnsTheProgramsViewAsPlanned) {
    // The first node's arrival view has the way on behind it: the builder
    // pans, holding the pointer outside the band for the pan's frames.
    scenario().NewGame();
    scenario().Escape(10999);
    aRotation* node = app->GetActRot();
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->Id(), 1010101u);
    ScenarioTarget exit;
    exit.kind = ScenarioTarget::Kind::Exit;
    exit.exit = 2;
    const ScenarioView from{node->Camera().yaw + 135.0f, node->Camera().pitch, node->Camera().fov};
    const std::optional<ScenarioPan> pan = PlanNodePan(*app, *node, from, exit);
    ASSERT_TRUE(pan.has_value());
    ASSERT_GT(pan->frames, 30);
    scenario().Exit(2);
    ASSERT_FALSE(scenario().Failed());

    // The program at the moment the pointer comes back into the band.
    const std::string hold = "move " + std::to_string(pan->hold.x) + " " + std::to_string(pan->hold.y);
    const auto lines = Timed(scenario().Text());
    std::size_t k = 0;
    while (k < lines.size() && lines[k].second != hold) ++k;
    ASSERT_LT(k + 1, lines.size()) << scenario().Text();
    ASSERT_EQ(lines[k + 1].second, "move 320 240");
    SampleOptions options;
    options.checkCd = 0;
    const std::filesystem::path dir = std::filesystem::path(p.Dir()) / "run";
    std::string error;
    ASSERT_TRUE(CopySampleTree(dir, options, error)) << error;
    const WalkthroughResult r =
        RunWalkthrough("Kestrin", dir, scenario().Text(), static_cast<std::uint32_t>(lines[k + 1].first + 1));
    ASSERT_TRUE(r.Usable()) << r.Why();
    ASSERT_EQ(r.dump["node"]["id"], 1010101);
    // Within two frames' turn of the plan.
    const double turned = r.dump["node"]["yaw"].get<double>() - pan->after.yaw;
    const double off = std::fabs(std::remainder(turned, 360.0));
    const double perFrame = std::fabs(std::remainder(pan->after.yaw - from.yaw, 360.0)) / pan->frames;
    EXPECT_LE(off, 2 * perFrame + 0.01) << "planned " << pan->after.yaw << ", the program turned to "
                                        << r.dump["node"]["yaw"];
}
