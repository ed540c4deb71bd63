// The walkthrough builder's drag and frame wait: a drag the main menu
// already offers (the music slider of the preferences) built in-process and
// played by the program to the same presentation, a frame wait that ends on
// the frame asked for with the time it took, and the steps that cannot be
// carried out failing by name without a line.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/core/aPtrArray.h"
#include "platform/Platform.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

namespace {

constexpr std::int32_t kAct3MainMenu = 90000;
constexpr std::int32_t kPreferencesEntry = 99005;
constexpr std::int32_t kMusicSlider = 90103;
constexpr std::uint32_t kMenuUpMs = 4200;

class Act3ScenarioDrag : public StartPointInstall {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree());
        built.emplace(*app);
    }
    Scenario& scenario() { return *built; }

    // The preferences opened from the main menu as the program shows it.
    void ToPreferences() {
        app->GoToStartMenu();
        ASSERT_EQ(app->GetActPuzId(), kAct3MainMenu);
        scenario().Wait(kMenuUpMs);
        scenario().Click(kPreferencesEntry, 0);
        ASSERT_FALSE(scenario().Failed());
        ASSERT_EQ(app->GetActPuzId(), 90003);
    }

    std::set<std::int32_t> Shown(std::int32_t object) {
        std::set<std::int32_t> out;
        aObject* o = app->GetObj(object);
        for (std::int32_t k = 0; o && k < o->PresentationCount(); ++k)
            if (const aObjectPresentation* pr = o->GetPresentation(k); pr && pr->IsShown()) out.insert(k);
        return out;
    }

    // An animation the active screen plays, as the builder looks for it.
    const aAnimation* AnyShownAnimation() {
        if (app->IsPuzAct()) {
            const aPtrArray& list = app->GetActPuz()->AnimatedPresentations();
            for (std::int32_t i = 0; i < list.count; ++i) {
                const aObjectPresentation* p = list.Get<aObjectPresentation>(i);
                for (std::int32_t n = 0; p && p->IsShown() && n < p->PuzzleAnimationCount(); ++n)
                    if (const aAnimation* a = p->GetPuzzleAnimation(n); a && a->GetID() != 0) return a;
            }
            return nullptr;
        }
        const aRotation* node = app->GetActRot();
        for (std::int32_t n = 0; node && n < node->LevelAnimationCount(); ++n)
            if (const aAnimation* a = node->GetLevelAnimation(n); a && a->GetID() != 0) return a;
        return nullptr;
    }

    std::optional<Scenario> built;
};

std::vector<std::string> ReplayLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

}  // namespace

TEST_F(Act3ScenarioDrag, ADragIsAPressMovesAFrameApartAndARelease) {
    ASSERT_NO_FATAL_FAILURE(ToPreferences());
    scenario().Drag(kMusicSlider, 0, {{60, 0}, {60, 0}, {-30, 0}});
    ASSERT_FALSE(scenario().Failed());
    const std::vector<std::string> all = ReplayLines(scenario().Text());
    // The press on the slider's hot spot (15, 247 to 423, 279), nearest its
    // centre; each move from the last point, three frames after it.
    const auto press = std::find(all.begin(), all.end(), "press 219 263");
    ASSERT_NE(press, all.end()) << scenario().Text();
    EXPECT_EQ(std::vector<std::string>(press, all.end()),
              (std::vector<std::string>{"press 219 263", "wait 51", "move 279 263", "wait 51", "move 339 263",
                                        "wait 51", "move 309 263", "wait 51", "release 309 263"}));
    // The slider followed the pointer: the position 0.06 a pixel from 15.
    EXPECT_EQ(Shown(kMusicSlider), (std::set<std::int32_t>{static_cast<std::int32_t>((309 - 15.0) * 0.06)}));
}

TEST_F(Act3ScenarioDrag, TheProgramPlaysTheDragAsBuilt) {
    if (kProgramWalkthroughsSkipped) GTEST_SKIP() << kProgramWalkthroughsSkippedWhy;
    ASSERT_NO_FATAL_FAILURE(ToPreferences());
    scenario().Drag(kMusicSlider, 0, {{60, 0}, {60, 0}, {-30, 0}});
    ASSERT_FALSE(scenario().Failed());
    const std::set<std::int32_t> planned = Shown(kMusicSlider);
    ASSERT_EQ(planned.size(), 1u);

    SampleOptions options;
    options.checkCd = 0;
    const std::filesystem::path dir = std::filesystem::path(p.Dir()) / "run";
    std::string error;
    ASSERT_TRUE(CopySampleTree(dir, options, error)) << error;
    const WalkthroughResult r =
        RunWalkthrough("Kestrin", dir, scenario().Text(), static_cast<std::uint32_t>(scenario().Duration() + 500));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["closeup"], 90003) << r.dump.dump();
    bool found = false;
    for (const auto& o : r.dump["objects"])
        if (o["id"] == kMusicSlider) {
            found = true;
            EXPECT_EQ(o["shown"], nlohmann::json::array({*planned.begin()}));
        }
    EXPECT_TRUE(found) << r.dump["objects"].dump();
}

TEST_F(Act3ScenarioDrag, AFrameWaitEndsOnTheFrameAskedFor) {
    scenario().NewGame();
    scenario().Escape(10999);
    ASSERT_FALSE(scenario().Failed());
    // Act 1's figure of close-up 10017, three frames back and forth, which
    // its script rests on the first.
    app->ObjPreSho(10031, 0);
    app->PuzSetAct(10017, 1, 1);
    const aAnimation* a = AnyShownAnimation();
    ASSERT_NE(a, nullptr);
    const auto id = static_cast<std::int32_t>(a->GetID());
    // The first wait replaces the last step's own; the later ones add to it.
    bool first = true;
    std::uint64_t planned = 0;
    std::uint32_t now = plat::TickCount();
    ASSERT_EQ(a->GetID(), 10007u);
    for (const std::int32_t frame : {3, 2, 3}) {
        SCOPED_TRACE(frame);
        const std::size_t lines = ReplayLines(scenario().Text()).size();
        scenario().WaitFrame(id, frame);
        ASSERT_FALSE(scenario().Failed());
        EXPECT_EQ(a->GetLastReported(), frame);
        // No line yet; the replay's time runs on as the clock did here.
        EXPECT_EQ(ReplayLines(scenario().Text()).size(), lines);
        EXPECT_GT(plat::TickCount(), now);
        if (!first) EXPECT_EQ(scenario().Duration() - planned, plat::TickCount() - now);
        first = false;
        planned = scenario().Duration();
        now = plat::TickCount();
    }
}

TEST_F(Act3ScenarioDrag, AnImpossibleDragOrWaitFailsByNameAndWritesNothing) {
    ASSERT_NO_FATAL_FAILURE(ToPreferences());
    struct Case {
        const char* message;
        std::function<void(Scenario&)> step;
    };
    const Case cases[] = {
        {"Drag(99101 0): it takes no drags", [](Scenario& s) { s.Drag(99101, 0, {{5, 0}}); }},
        {"Drag(10005 0): no point of close-up 90003", [](Scenario& s) { s.Drag(10005, 0, {{5, 0}}); }},
        {"Drag(90103 3): no point of close-up 90003", [](Scenario& s) { s.Drag(90103, 3, {{5, 0}}); }},
        {"WaitFrame(36094 6): no shown animation", [](Scenario& s) { s.WaitFrame(36094, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Scenario s(*app);
        EXPECT_NONFATAL_FAILURE(c.step(s), c.message);
        EXPECT_TRUE(s.Failed());
        EXPECT_EQ(s.Text(), "");
        s.Drag(kMusicSlider, 0, {{5, 0}});
        EXPECT_EQ(s.Text(), "");
    }
}
