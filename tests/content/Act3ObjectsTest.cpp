// Act 3's objects (the fifth block of its definition): what the block
// registers, counted; the cases the act spells out; what starts shown and
// switched off; which hot spot takes a click where rectangles are shared;
// the calendar hot spots' dependence on the system space; and the stepping
// puzzle's timing, which must let the crossing be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/A03Blocks.h"
#include "content/A03Placeholders.h"
#include "content/GameWorldDefinitions.h"
#include "content/PlaceholderNames.h"
#include "content/aDefinitionTables.h"
#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/animation/aImageHandle.h"
#include "tests/support/ActsTestInstall.h"
#include "world/input/aInputHit.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/tools/aTrace.h"

namespace {

using Lines = std::vector<std::string>;

// Ids come from the block's AddObj rows, in row order, and not from the world, so a loop over them
// also notices an object that the rows ask for but the world lacks.
std::vector<std::int32_t> ObjectIds() {
    std::vector<std::int32_t> ids;
    for (const aDefinitionRow& r : A03ObjectRows())
        if (r.op == Op::AddObj) ids.push_back(r.id);
    return ids;
}

// Each test calls Register itself, wrapped in ASSERT_NO_FATAL_FAILURE: a failed ASSERT inside a
// helper only returns from that helper, so without the wrapper the test would run on with a
// half-built world.
class Act3Objects : public ActsTestInstall {
protected:
    // The system space's definition (its calendar close-ups carry 38003's hot
    // spots) unless `withSystem` is false, act 3's places, and then the
    // objects' block under the trace.
    void Register(bool withSystem = true) {
        std::string error;
        const ActsSpaceTable system[] = {{100, SysDefinitionTable()}};
        ASSERT_TRUE(Prepare(withSystem ? std::span<const ActsSpaceTable>(system) : std::span<const ActsSpaceTable>{},
                            error))
            << error;
        if (withSystem) {
            // Only the system entry is filled in; the other entries keep their defaults, so
            // InitContent is not handed this act's own definition. The act's places and objects
            // are run by hand below, where they can be traced separately.
            aWorldDefinitions only;
            only.system = GameWorldDefinitions().system;
            app->SetWorldDefinitions(only);
            app->InitContent();
        }
        app->SetSpaceSoft(3);
        const aDefinitionTable places = A03PlaceRows();
        app->RunDefinition(places.data(), places.size());
        // Errors from the system space and the places are dropped here, so the tests can compare
        // the whole error list with what the objects' block alone reports.
        errors.Clear();
        // The trace is attached for the objects' block only, which is what makes the exact line
        // counts in the tests possible.
        app->SetTrace(&trace);
        const aDefinitionTable rows = A03ObjectRows();
        app->RunDefinition(rows.data(), rows.size());
        // Detaching keeps the switching calls that tests make later out of the trace. It also
        // leaves the application with no pointer to `trace`, a member of this class that is
        // destroyed before the base class's members.
        app->SetTrace(nullptr);
    }

    aObject& Object(std::int32_t id) {
        aObject* o = app->GetObj(id);
        EXPECT_NE(o, nullptr) << id;
        return *o;
    }
    aObjectPresentation& Pre(std::int32_t object, std::int32_t index) { return *Object(object).GetPresentation(index); }
    // The index is the hot spot's position in its object's list, not the area number a click
    // reports. For 38003 the two part at index 9, which reports area 11.
    aHotSpot& Spot(std::int32_t object, std::int32_t index) {
        return *Object(object).GetAccesibility(index)->GetHotSpot();
    }

    aTrace trace;
};

// The ids a presentation's animations carry, close-ups first, then nodes; 0
// for none.
std::vector<std::uint32_t> AnimationIds(const aObjectPresentation& pre) {
    // Node animation n ends up at position PuzzleAnimationCount() + n, so back() is the last node
    // animation when there is one and the last close-up animation otherwise. The zeros are kept,
    // so a comparison with a full list also checks how many animations there are.
    std::vector<std::uint32_t> ids;
    for (std::int32_t i = 0; i < pre.PuzzleAnimationCount(); ++i) ids.push_back(pre.GetPuzzleAnimation(i)->GetID());
    for (std::int32_t i = 0; i < pre.RotationAnimationCount(); ++i)
        ids.push_back(pre.GetRotationAnimation(i)->GetID());
    return ids;
}

// A traced call that returned false (AddObj returns nothing).
bool Failed(const std::string& line) { return line.ends_with(" -> 0"); }

}  // namespace

TEST_F(Act3Objects, TheBlockMakesItsCallsAndEachSucceeds) {
    ASSERT_NO_FATAL_FAILURE(Register());
    EXPECT_EQ(errors.Lines(), Lines{});
    std::map<std::string, std::int32_t> calls;
    for (const std::string& line : trace.Lines()) {
        // The key is the text before the first bracket, so calls are counted by function name
        // whatever their arguments.
        ++calls[line.substr(0, line.find('('))];
        EXPECT_FALSE(Failed(line)) << line;
    }
    // The counts below add up to this total: 95 + 165 + 3 + 437 + 230 + 227 + 34 + 208 + 92 + 2 =
    // 1493. A call of a further kind would therefore break this line even if each named count
    // still held. When rows are added, change both the total and the count concerned.
    EXPECT_EQ(trace.Lines().size(), 1493u);
    EXPECT_EQ(calls["AddObj"], 95);
    EXPECT_EQ(calls["ObjAddPuzAcc"] + calls["ObjAddRotAcc"], 165);
    EXPECT_EQ(calls["ObjSetPuzAccKey"], 3);
    EXPECT_EQ(calls["ObjAddPre"], 437);
    EXPECT_EQ(calls["ObjPreAddImgToPuz"], 230);
    EXPECT_EQ(calls["ObjPreAddAniToPuz"], 227);
    EXPECT_EQ(calls["ObjPreAddImgToRot"], 34);
    EXPECT_EQ(calls["ObjPreAddAniToRot"], 208);
    // These 92 calls must match the 92 non-zero ids found in the world below. If two of them set
    // the same animation, the later id would replace the earlier and the world's count would fall
    // short.
    EXPECT_EQ(calls["ObjPreSetAniIdeOnPuz"] + calls["ObjPreSetAniIdeOnRot"], 92);
    EXPECT_EQ(calls["ObjPreSho"], 2);

    // What the world holds afterwards: the same counts, object by object.
    std::int32_t spots = 0, presentations = 0, ids = 0, named = 0;
    for (const std::int32_t id : ObjectIds()) {
        const aObject& o = Object(id);
        spots += o.AccesibilityCount();
        presentations += o.PresentationCount();
        for (std::int32_t p = 0; p < o.PresentationCount(); ++p)
            for (const std::uint32_t a : AnimationIds(*o.GetPresentation(p))) ids += a != 0;
        // This tests the first character of the name, so an empty name counts as no name.
        named += *o.GetName() != 0;
    }
    EXPECT_EQ(ObjectIds().size(), 95u);
    EXPECT_EQ(spots, 165);
    EXPECT_EQ(presentations, 437);
    EXPECT_EQ(ids, 92);
    // 33 items; the other 62 objects have no name.
    EXPECT_EQ(named, 33);
}

TEST_F(Act3Objects, TheActsOwnCasesHold) {
    ASSERT_NO_FATAL_FAILURE(Register());
    // Area numbers: 38003's hot spots 9 to 27 skip 9 and 10; 30002's one
    // hot spot reports 1.
    EXPECT_EQ(Spot(38003, 8).GetExtra(), 8);
    // From index 9 on, the area is the index plus 2: 9 gives 11 and 27 gives 29. Code that handles
    // a click sees the area, while the switching calls take the index, so the two must not be
    // mixed up.
    EXPECT_EQ(Spot(38003, 9).GetExtra(), 11);
    EXPECT_EQ(Spot(38003, 27).GetExtra(), 29);
    EXPECT_EQ(Spot(30002, 0).GetExtra(), 1);
    EXPECT_EQ(Spot(39996, 20).GetExtra(), 20);

    // The dials count down, the slider up.
    struct Image {
        std::int32_t object, presentation;
        const char* name;
    };
    // On a dial, presentation p shows frame 60 - p: 0 shows 0060, 1 shows 0059 and 59 shows 0001.
    // On the slider, presentation p shows frame p + 1: 0 shows 0001 and 9 shows 0010. The first
    // and last presentations are checked because a shift by one would show there.
    for (const Image& c : {Image{30028, 0, "a03s07n02p01s01.0060.tga"}, Image{30028, 59, "a03s07n02p01s01.0001.tga"},
                           Image{30029, 1, "a03s07n02p01s02.0059.tga"}, Image{30030, 59, "a03s07n02p01s03.0001.tga"},
                           Image{30006, 0, "a03s07n02p07s02.0001.tga"}, Image{30006, 9, "a03s07n02p07s02.0010.tga"}}) {
        SCOPED_TRACE(std::to_string(c.object) + " presentation " + std::to_string(c.presentation));
        const aObjectPresentation& pre = Pre(c.object, c.presentation);
        ASSERT_EQ(pre.ImageCount(), 1);
        EXPECT_STREQ(pre.GetImage(0)->GetNameID(), c.name);
        EXPECT_EQ(pre.GetImage(0)->GetLoadOption(), 3);
    }
    EXPECT_EQ(Object(30028).PresentationCount(), 60);
    EXPECT_EQ(Object(30006).PresentationCount(), 10);
    for (const std::int32_t id : {30028, 30029, 30030, 30006}) EXPECT_EQ(Object(id).GetFlags(), 4) << id;
    EXPECT_EQ(Object(36007).GetFlags(), 0);

    // 33003: no id on presentation 3, 33403 on 23, presentation 2's on its
    // animation 1, and presentation 0's fourth animation added last, without.
    using Ids = std::vector<std::uint32_t>;
    // The expected list is as many zeros as the presentation has animations, so this asks only
    // that none carries an id and leaves their number open.
    EXPECT_EQ(AnimationIds(Pre(33003, 3)), Ids(AnimationIds(Pre(33003, 3)).size(), 0));
    EXPECT_EQ(AnimationIds(Pre(33003, 23)).back(), 33403u);
    // Comparing the whole list fixes both the place of the id and the number of animations: three
    // here, with the id on the middle one.
    EXPECT_EQ(AnimationIds(Pre(33003, 2)), (Ids{0, 33402, 0}));
    EXPECT_EQ(AnimationIds(Pre(33003, 0)), (Ids{0, 0, 33400, 0}));
    // 33004's presentations 3 and 4 share one id.
    const Ids ids3 = AnimationIds(Pre(33004, 3)), ids4 = AnimationIds(Pre(33004, 4));
    // The id must occur exactly once in each of the two presentations. An id therefore does not
    // single out one presentation of this object.
    EXPECT_EQ(std::count(ids3.begin(), ids3.end(), 30013u), 1);
    EXPECT_EQ(std::count(ids4.begin(), ids4.end(), 30013u), 1);

    // Both knives, told apart by icon; the letters named after their writers.
    struct Item {
        std::int32_t id;
        const char* name;
        const char* icon;
    };
    // The writer names are macros for string literals, joined to their neighbours at compile time.
    // Each is used in both the name and the icon, so changing a writer's macro changes the two
    // together.
    for (const Item& i : {Item{33000, "Knife", "a03s03_knife"}, Item{35004, "Knife", "a03s04s05_knife"},
                          Item{30023, "Letter from " KESTRIN_A03_WRITER1, KESTRIN_A03_WRITER1 "letter"},
                          Item{30024, "Letter from " KESTRIN_A03_WRITER2, KESTRIN_A03_WRITER2 "letter"},
                          Item{30025, "Letter from " KESTRIN_A03_WRITER3, KESTRIN_A03_WRITER3 "letter"},
                          Item{38000, "Scroll with calendar conversion table", "a03s08_cctable"}}) {
        EXPECT_STREQ(Object(i.id).GetName(), i.name) << i.id;
        EXPECT_STREQ(Object(i.id).GetIcon(), i.icon) << i.id;
    }
}

TEST_F(Act3Objects, OnlyTwoObjectsStartShownAndEveryHotSpotKeepsItsSwitch) {
    ASSERT_NO_FATAL_FAILURE(Register());
    // An object gets an entry only when one of its presentations is found shown. Comparing the
    // whole map therefore also proves that the block's other objects start with nothing shown.
    std::map<std::int32_t, std::set<std::int32_t>> shown;
    for (const std::int32_t id : ObjectIds())
        for (std::int32_t p = 0; p < Object(id).PresentationCount(); ++p)
            if (Pre(id, p).IsShown()) shown[id].insert(p);
    EXPECT_EQ(shown, (std::map<std::int32_t, std::set<std::int32_t>>{{33004, {0, 1, 2, 3, 4}}, {38007, {0, 1}}}));

    // Each hot spot as its row registered it, and the 43 registered off.
    std::map<std::int32_t, std::int32_t> next;
    std::int32_t off = 0;
    for (const aDefinitionRow& r : A03ObjectRows()) {
        if (r.op != Op::ObjAddPuzAcc && r.op != Op::ObjAddRotAcc) continue;
        // The counter starts at 0 for each object and moves on by one per row. Close-up and node
        // rows share it because both kinds go into the object's one list. This relies on every row
        // having succeeded: one failed row would shift the later indexes of its object.
        const aHotSpot& h = Spot(r.id, next[r.id]++);
        EXPECT_EQ(h.GetActive(), r.active) << r.id;
        EXPECT_EQ(h.GetExtra(), r.area) << r.id;
        off += r.active == 0;
    }
    EXPECT_EQ(off, 43);
}

TEST_F(Act3Objects, TheFirstSwitchedOnHotSpotInListOrderTakesTheClick) {
    ASSERT_NO_FATAL_FAILURE(Register());
    using Setup = std::function<void(aApplication&)>;
    // The inner lambda captures by value because it is stored in a case and runs after this call
    // has returned. The range starts and ends at i, so one hot spot is switched.
    const auto off = [](std::int32_t o, std::int32_t i) { return [=](aApplication& a) { a.ObjSetAccRanOff(o, i, i); }; };
    const auto on = [](std::int32_t o, std::int32_t i) { return [=](aApplication& a) { a.ObjSetAccRanOn(o, i, i); }; };
    const Setup none;
    struct Case {
        const char* what;
        Setup setup;  // applied in turn: later cases see earlier changes
        std::int32_t place, x, y;
        std::int32_t object, area;  // object 0: nothing
    };
    // The midpoint is worked out from the shared rectangle, so these cases follow it if its
    // coordinates change.
    const auto centre = [](const aA03Rect& r) { return std::pair{(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; };
    const auto [coalX, coalY] = centre(kA03CoalSpot);
    const auto [trayX, trayY] = centre(kA03TraySpot);
    const auto [wallX, wallY] = centre(kA03WallSpot);
    const auto [tableX, tableY] = centre(kA03TableSpot);
    const auto [knifeX, knifeY] = centre(kA03KnifeSpot);
    const auto [endX, endY] = centre(kA03EndSpot);
    // The cases share one world and are never reset, so moving or inserting one can change the
    // results after it. In the coal cases 30010 wins, then nothing once it is off, then 30011 once
    // that is on. Switching on 30014 changes nothing until 30011 goes off, and 30010 wins again
    // when it is back on. The list order is thus 30010, 30011, 30014, whatever the order of
    // switching.
    const Case cases[] = {
        // Close-up 30008: the coal container's three states.
        {"30008 coal: the empty container", none, 30008, coalX, coalY, 30010, 0},
        {"30008 coal: it off, the others still off", off(30010, 0), 30008, coalX, coalY, 0, -1},
        {"30008 coal: the full one on", on(30011, 0), 30008, coalX, coalY, 30011, 0},
        {"30008 coal: 30014 on lies later", on(30014, 0), 30008, coalX, coalY, 30011, 0},
        {"30008 coal: the full one off", off(30011, 0), 30008, coalX, coalY, 30014, 0},
        {"30008 coal: the empty one back", on(30010, 0), 30008, coalX, coalY, 30010, 0},
        // Close-up 30008: the tray.
        {"30008 tray: 30031", none, 30008, trayX, trayY, 30031, 0},
        {"30008 tray: 30022 on lies later", on(30022, 0), 30008, trayX, trayY, 30031, 0},
        {"30008 tray: 30031 off", off(30031, 0), 30008, trayX, trayY, 30022, 0},
        {"30008 tray: 30021 on lies before 30022", on(30021, 0), 30008, trayX, trayY, 30021, 0},
        {"30008 tray: 30020 on lies last", on(30020, 0), 30008, trayX, trayY, 30021, 0},
        {"30008: the back band", none, 30008, 320, 470, 30032, 1},
        {"30008: above the back band", none, 30008, 320, 450, 0, -1},
        // Close-up 36199: the two end actions at foothold 9, and a foothold.
        {"36199: the first end action", none, 36199, endX, endY, 36003, 10},
        {"36199: the second end action once the first is off", [&](aApplication& a) { off(36003, 10)(a); on(36003, 11)(a); },
         36199, endX, endY, 36003, 11},
        {"36199: foothold 9", none, 36199, kA03FootholdLeft + 9 * kA03FootholdPitch + 1, kA03FootholdTop, 36003, 9},
        {"36199: between footholds 0 and 1", none, 36199, kA03FootholdLeft + kA03FootholdWidth, kA03FootholdTop, 0,
         -1},
        // Close-up 35004: the knife, then the knife to take.
        {"35004: the knife", none, 35004, knifeX, knifeY, 35005, 1},
        {"35004: hot spot 7 under a switched-off 1", [&](aApplication& a) { off(35005, 1)(a); on(35005, 7)(a); },
         35004, knifeX, knifeY, 35005, 7},
        // Close-up 38307: the third row over the back band.
        {"38307: the third row", none, 38307, 300, 445, 38002, 5},
        {"38307: the band beside the rows", none, 38307, 20, 445, 38002, 6},
        // The calendar close-ups of the system space.
        {"38001: the corner", none, 38001, 600, 400, 38003, 0},
        {"38009: the corner", none, 38009, 600, 400, 38003, 8},
        {"38010: no corner", none, 38010, 600, 400, 0, -1},
        {"38002: the left edge", none, 38002, 50, 200, 38003, 11},
        {"38010: the left edge", none, 38010, 50, 200, 38003, 19},
        {"38001: no left edge", none, 38001, 50, 200, 0, -1},
        {"38001: back", none, 38001, 300, 450, 38003, 20},
        {"38010: back", none, 38010, 300, 450, 38003, 29},
        // The failure screens and the slider's way back.
        {"36105: anywhere", none, 36105, 5, 5, 32005, 1},
        {"30001: the back band reports area 1", none, 30001, 320, 450, 30002, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases marked `none` hold an empty std::function, and calling one throws, hence the
        // test.
        if (c.setup) c.setup(*app);
        aPuzzle* puzzle = app->GetPuz(c.place);
        ASSERT_NE(puzzle, nullptr);
        const aInputHit hit = FindAccesibility(*puzzle->GetAccesibility(), c.place, c.x, c.y);
        EXPECT_EQ(hit.objectId, c.object);
        // The area is compared only on a hit, so the -1 in the cases that expect nothing is never
        // checked; there the object id 0 decides.
        if (hit) {
            EXPECT_EQ(hit.extra, c.area);
        }
    }

    // Node 3030501: 39997's hot spots 4 and 5 under its hot spot 0, and
    // 35005's switched-off hot spot 0 over 35009's.
    aRotation* node = app->GetRot(3030501);
    ASSERT_NE(node, nullptr);
    // The same lookup as in the cases, but on a node's list. A miss gives {0, -1}, so one
    // comparison covers both outcomes.
    const auto at = [&](std::int32_t x, std::int32_t y) {
        const aInputHit hit = FindAccesibility(*node->GetAccesibility(), 3030501, x, y);
        return std::pair{hit.objectId, hit ? hit.extra : -1};
    };
    using Hit = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(at(wallX, wallY), (Hit{39997, 0}));
    app->ObjSetAccRanOff(39997, 0, 0);
    EXPECT_EQ(at(wallX, wallY), (Hit{0, -1}));
    // Hot spot 5 is switched on before 4 on purpose: when 4 then takes the click, it is the
    // position in the list that decides and not which was switched on first.
    app->ObjSetAccRanOn(39997, 5, 5);
    EXPECT_EQ(at(wallX, wallY), (Hit{39997, 5}));
    app->ObjSetAccRanOn(39997, 4, 4);
    EXPECT_EQ(at(wallX, wallY), (Hit{39997, 4}));
    EXPECT_EQ(at(tableX, tableY), (Hit{35009, 0}));
    // Nothing is switched off on 35009, so the change of winner shows that 35005 comes earlier in
    // the node's list.
    app->ObjSetAccRanOn(35005, 0, 0);
    EXPECT_EQ(at(tableX, tableY), (Hit{35005, 0}));

    // Escape on each failure screen clicks its hot spot.
    for (const std::int32_t screen : {36104, 36105, 36106}) {
        const aHotSpot* key = FindKey(*app->GetPuz(screen)->GetAccesibility(), 27);
        ASSERT_NE(key, nullptr) << screen;
        // The three screens report areas 0, 1 and 2 in order of their ids; 36105 gives 1, the same
        // area as a click on it in the cases above.
        EXPECT_EQ(key->GetExtra(), screen - 36104) << screen;
    }
}

TEST_F(Act3Objects, WithoutTheSystemSpaceOnlyTheCalendarHotSpotsFail) {
    ASSERT_NO_FATAL_FAILURE(Register(false));
    // The errors are compared as a sequence, so the expected lines must be built in the order in
    // which the rows run.
    Lines expected;
    const auto line = [&](std::int32_t id) {
        expected.push_back("Error 10000: aApplication::ObjAddPuzAcc -> Puzzle ID does not exist -> " +
                           std::to_string(id));
    };
    // The three runs are 38003's three groups of hot spots. 38001 to 38009 give indexes 0 to 8,
    // the corners; 38002 to 38010 give 9 to 17, the left edges with areas 11 to 19; 38001 to 38010
    // give 18 to 27, the ways back with areas 20 to 29.
    for (std::int32_t id = 38001; id <= 38009; ++id) line(id);
    for (std::int32_t id = 38002; id <= 38010; ++id) line(id);
    for (std::int32_t id = 38001; id <= 38010; ++id) line(id);
    EXPECT_EQ(errors.Lines(), expected);
    // With none of its hot spots registered, each one 38003 has depends on a close-up of the
    // system space.
    EXPECT_EQ(Object(38003).AccesibilityCount(), 0);
    std::int32_t failed = 0;
    for (const std::string& l : trace.Lines()) failed += Failed(l);
    // 9 + 9 + 10 failures, one for each error line. Together with the error list this shows that
    // the block carries on after a failed row and that no later call fails because of it.
    EXPECT_EQ(failed, 28);
}

TEST_F(Act3Objects, EveryLevelAPresentationUsesIsBelowItsNodesLevelCount) {
    ASSERT_NO_FATAL_FAILURE(Register());
    const std::int32_t checked = ExpectPresentationLevelsBelowNodes(*app, A03ObjectRows());
    // The 34 images and 208 animations that the block puts on nodes, as counted in the first test.
    // Without this the test could pass with nothing checked.
    EXPECT_EQ(checked, 34 + 208);
}

TEST_F(Act3Objects, TheSteppingPuzzlePlaysItsTimingTable) {
    ASSERT_NO_FATAL_FAILURE(Register());
    struct Figure {
        std::int32_t id, presentations;
    };
    for (const Figure& o : {Figure{36007, 9}, Figure{36005, 15}, Figure{36004, 13}, Figure{36006, 9}, Figure{36002, 12}}) {
        // The count is asserted before the loop because the loop fetches presentations by index up
        // to it.
        ASSERT_EQ(Object(o.id).PresentationCount(), o.presentations) << o.id;
        for (std::int32_t p = 0; p < o.presentations; ++p) {
            SCOPED_TRACE(std::to_string(o.id) + " presentation " + std::to_string(p));
            const aA03SteppingAnimation* want = A03SteppingAnimation(o.id, p);
            // Each presentation needs its own entry in the timing table, so adding a presentation
            // means adding an entry too. A null result ends the test here, before the entry is
            // read.
            ASSERT_NE(want, nullptr);
            const aObjectPresentation& pre = Pre(o.id, p);
            ASSERT_EQ(pre.PuzzleAnimationCount(), 1);
            const aAnimationImage& a = *pre.GetPuzzleAnimation(0);
            // Name, frame count and speed are compared together because the time a step lasts is
            // its frames divided by its frames per second; a change to either one changes the
            // puzzle's timing.
            EXPECT_STREQ(a.GetName(), want->name);
            EXPECT_EQ(a.GetFrameCount(), want->frames);
            EXPECT_FLOAT_EQ(a.GetFramesPerSecond(), want->fps);
            EXPECT_EQ(a.GetDrawingOrder(), static_cast<std::uint32_t>(want->order));
            EXPECT_EQ(a.GetFormat(), 1);
        }
    }
}

// The act's definition holds the block whole, between its places and its
// sounds, in the block's own order.
TEST(Act3Definition, JoinsTheObjectsBetweenThePlacesAndTheSounds) {
    // This test needs no world or fixture: it compares the tables themselves, without running a
    // row.
    const aDefinitionTable all = A03DefinitionTable(), places = A03PlaceRows(), objects = A03ObjectRows();
    // With the sizes adding up and the objects' rows found right after the places, the room left
    // at the end is exactly the number of sound and variable rows. The contents of those rows and
    // of the places are not compared.
    ASSERT_EQ(all.size(), places.size() + objects.size() + A03SoundAndVariableRows().size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const aDefinitionRow &joined = all[places.size() + i], &own = objects[i];
        // Row i of the block must be row places.size() + i of the whole. Only these four fields
        // are compared, so a difference in another field, such as a hot spot's area, would not
        // show here.
        ASSERT_TRUE(joined.op == own.op && joined.id == own.id && joined.to == own.to && joined.index == own.index)
            << "row " << i;
    }
}
