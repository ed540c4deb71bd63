// The walkthrough builder's node points on act 1's registered world of the
// placeholder install: each point found is checked by the node's own frame
// step (its turn and its look-up) and the input's hit rule, so that a point
// the builder writes into a replay reaches in the game what it was found for.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScenarioNodePoint.h"
#include "tests/support/StartPointInstall.h"
#include "world/input/aInputHit.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aRotation.h"

namespace {

using Kind = ScenarioTarget::Kind;

ScenarioTarget Area(std::int32_t object, std::int32_t area) { return {Kind::Area, object, area, -1}; }
ScenarioTarget Exit(std::int32_t index) { return {Kind::Exit, 0, 0, index}; }

std::string TargetName(const ScenarioTarget& t) {
    return t.kind == Kind::Exit ? "exit " + std::to_string(t.exit)
                                : std::to_string(t.object) + " area " + std::to_string(t.area);
}

class NodePointOnSampleTree : public StartPointInstall {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree());
        p.random.Script({0, 0});
        app->Epizode02Start(2, 0);
        node = app->GetRot(1010105);
        ASSERT_NE(node, nullptr);
    }

    void Switch(std::int32_t object, std::int32_t area, bool on) {
        aObject* o = app->GetObj(object);
        ASSERT_NE(o, nullptr);
        for (std::int32_t k = 0; k < o->AccesibilityCount(); ++k) {
            aHotSpot* h = o->GetAccesibility(k)->GetHotSpot();
            if (h->GetExtra() != area) continue;
            on ? h->SwitchOn() : h->SwitchOff();
            return;
        }
        FAIL() << object << " has no area " << area;
    }

    // What a click at the screen point reaches in the game: the frame step's
    // turn and look-up with the node's camera at `view` (the view must not
    // move), then the input's rule, accessibilities before exits. The
    // node's panorama must be loaded.
    std::optional<ScenarioTarget> Hit(const ScenarioView& view, plat::Point at) {
        node->SetView(view.yaw, view.pitch, view.fov);
        node->SetUpCamera();
        const aPanoramaCamera before = node->Camera();
        std::int32_t x = at.x, y = at.y;
        node->UpdateView(x, y);
        EXPECT_EQ(node->Camera().yaw, before.yaw) << "the point pans the view";
        EXPECT_EQ(node->Camera().pitch, before.pitch) << "the point pans the view";
        const auto id = static_cast<std::int32_t>(node->Id());
        if (const aInputHit hit = FindAccesibility(*node->GetAccesibility(), id, x, y))
            return Area(hit.objectId, hit.extra);
        if (const aExitMove exit = FindExit(*node->GetMovability(), id, true, x, y)) return Exit(exit.index);
        return std::nullopt;
    }

    aRotation* node = nullptr;
};

bool InBand(plat::Point at) { return at.x >= 160 && at.x <= 480 && at.y >= 120 && at.y <= 360; }

// On node 1010105 the hot spots overlap (10010 over 10006, 10007 and 10008;
// 10001 over 10007 but under 10006 and 10008, which come before it); the
// point found reaches the target asked, also with the view a degree off.
TEST_F(NodePointOnSampleTree, OverlappingHotSpotsResolveToTheTargetAsked) {
    struct Case {
        const char* what;
        std::int32_t alsoOn;  // 0, 10006 or 10008 (area 0) switched on as well
        ScenarioView view;
        ScenarioTarget target;
        bool found;
    };
    const Case cases[] = {
        {"10007 beside 10010 and under 10001", 0, {85, 25, 87}, Area(10007, 0), true},
        {"10001 over 10007", 0, {70, 25, 87}, Area(10001, 0), true},
        {"10010 over 10007", 0, {110, 25, 87}, Area(10010, 0), true},
        {"10006 over 10007 and 10001", 10006, {85, 25, 87}, Area(10006, 0), true},
        {"10010 over 10006", 10006, {110, 25, 87}, Area(10010, 0), true},
        {"10001 under 10006: below it only", 10006, {70, 25, 87}, Area(10001, 0), true},
        {"10007 wholly under 10006", 10006, {85, 25, 87}, Area(10007, 0), false},
        {"10010 over 10008", 10008, {110, 25, 87}, Area(10010, 0), true},
        {"10001 under 10008: below it only", 10008, {70, 25, 87}, Area(10001, 0), true},
        {"a hot spot switched off", 0, {85, 25, 87}, Area(10009, 0), false},
        {"an exit", 0, {0, 0.3f, 87}, Exit(0), true},
        {"behind the view", 0, {265, 25, 87}, Area(10007, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.alsoOn) Switch(c.alsoOn, 0, true);
        ASSERT_FALSE(node->IsLoaded());
        const aPanoramaCamera camera = node->Camera();
        const std::optional<plat::Point> at = FindNodePoint(*app, *node, c.view, c.target);
        // The node as it was: not loaded, its camera untouched.
        EXPECT_FALSE(node->IsLoaded());
        EXPECT_EQ(node->Camera().yaw, camera.yaw);
        EXPECT_EQ(node->Camera().pitch, camera.pitch);
        ASSERT_EQ(at.has_value(), c.found);
        if (at) {
            EXPECT_TRUE(InBand(*at)) << at->x << "," << at->y;
            node->LoadPanorama();
            for (const float dy : {0.0f, -1.0f, 1.0f})
                for (const float dp : {0.0f, -1.0f, 1.0f}) {
                    const ScenarioView off{c.view.yaw + dy, c.view.pitch + dp, c.view.fov};
                    const std::optional<ScenarioTarget> hit = Hit(off, *at);
                    ASSERT_TRUE(hit.has_value()) << dy << " " << dp;
                    EXPECT_EQ(TargetName(*hit), TargetName(c.target)) << at->x << "," << at->y << " off by " << dy << " " << dp;
                }
            node->FreePanorama();
        }
        if (c.alsoOn) Switch(c.alsoOn, 0, false);
    }
}

// A target out of sight is brought into the band by holding the pointer
// outside it; the node's own frame steps turn the view to the view planned,
// from which the point found hits, one frame more or less too.
TEST_F(NodePointOnSampleTree, APanBringsATargetOutOfSightIntoView) {
    struct Case {
        const char* what;
        ScenarioView view;
        ScenarioTarget target;
    };
    const Case cases[] = {
        {"behind", {265, 25, 87}, Area(10007, 0)},
        {"below the band", {100, 0.3f, 87}, Area(10001, 0)},
        {"behind and above", {150, 25, 87}, Exit(0)},
        {"to the right", {20, 0.3f, 87}, Exit(2)},
        {"in view already", {85, 25, 87}, Area(10007, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool inView = FindNodePoint(*app, *node, c.view, c.target).has_value();
        const std::optional<ScenarioPan> pan = PlanNodePan(*app, *node, c.view, c.target);
        ASSERT_TRUE(pan.has_value());
        EXPECT_FALSE(node->IsLoaded());
        if (inView) {
            EXPECT_EQ(pan->frames, 0);
            continue;
        }
        EXPECT_GT(pan->frames, 0);
        EXPECT_FALSE(InBand(pan->hold));

        // The game's frame steps with the pointer held there.
        node->LoadPanorama();
        node->SetView(c.view.yaw, c.view.pitch, c.view.fov);
        node->SetUpCamera();
        std::vector<ScenarioView> views;
        for (std::int32_t k = 0; k <= pan->frames + 1; ++k) {
            float yaw = node->Camera().yaw + 135.0f;
            if (yaw >= 360.0f) yaw -= 360.0f;
            views.push_back({yaw, node->Camera().pitch, node->Camera().fov});
            std::int32_t x = pan->hold.x, y = pan->hold.y;
            node->UpdateView(x, y);
        }
        const ScenarioView reached = views[static_cast<std::size_t>(pan->frames)];
        EXPECT_NEAR(reached.yaw, pan->after.yaw, 1e-3);
        EXPECT_NEAR(reached.pitch, pan->after.pitch, 1e-3);

        const std::optional<plat::Point> at = FindNodePoint(*app, *node, pan->after, c.target);
        ASSERT_TRUE(at.has_value());
        for (const std::int32_t k : {pan->frames - 1, pan->frames, pan->frames + 1}) {
            const std::optional<ScenarioTarget> hit = Hit(views[static_cast<std::size_t>(k)], *at);
            ASSERT_TRUE(hit.has_value()) << "after " << k << " frames";
            EXPECT_EQ(TargetName(*hit), TargetName(c.target)) << "after " << k << " frames";
        }
        node->FreePanorama();
    }
}

// No pan where the view cannot turn or the target cannot be hit.
TEST_F(NodePointOnSampleTree, NoPanForAFrozenViewOrAnUnreachableTarget) {
    EXPECT_FALSE(PlanNodePan(*app, *node, {85, 25, 87}, Area(10009, 0)).has_value());
    Switch(10006, 0, true);
    EXPECT_FALSE(PlanNodePan(*app, *node, {265, 25, 87}, Area(10007, 0)).has_value());
    Switch(10006, 0, false);
    node->SetFreeze(1);
    EXPECT_FALSE(PlanNodePan(*app, *node, {265, 25, 87}, Area(10007, 0)).has_value());
    EXPECT_TRUE(PlanNodePan(*app, *node, {85, 25, 87}, Area(10007, 0)).has_value());
}

}  // namespace
