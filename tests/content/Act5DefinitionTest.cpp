// Act 5's world definition run alone on the minimal install: what it
// registers, counted and in order; the second node set as the first one
// 900000 further on but for one exit; the seam's doubled exits; the box's
// hot spot on the story's node alone; the sounds' settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/PlaceholderNames.h"
#include "content/aDefinitionTables.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "tests/support/ActsTestInstall.h"
#include "tests/support/ExpectedSounds.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aVar.h"

namespace {

using Lines = std::vector<std::string>;

// Runs act 5's table through the install's own start-up before each test and reads the resulting
// world back through app. Exits turns a node's exit list into plain values, so whole lists can be
// compared with one equality.
class Act5 : public ActsTestInstall {
protected:
    // A fatal failure inside RunActAlone fails SetUp as well, and the test body is then skipped
    // instead of reading a half-built world.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(RunActAlone(5, A05DefinitionTable())); }

    // The defaulted equality compares the yaw exactly, with no tolerance. That works for values
    // such as 135.0F, which a float holds without rounding.
    struct Exit {
        std::uint32_t target;
        std::int32_t x1, y1, x2, y2;
        float yaw;
        bool operator==(const Exit&) const = default;
    };
    // Exits come out in list order, so callers can name one by its index. An unknown node gives an
    // empty list, the same as a node without exits, so a caller that compares two nodes has to
    // rule out empty first.
    std::vector<Exit> Exits(std::uint32_t node) {
        std::vector<Exit> out;
        aRotation* r = app->GetRot(node);
        if (!r) return out;
        const aPtrArray& list = *r->GetMovability();
        for (std::int32_t i = 0; i < list.count; ++i) {
            const aMovability* m = list.Get<aMovability>(i);
            const aHotSpot* h = m->GetHotSpot();
            out.push_back({m->GetTargetId(), h->GetLeft(), h->GetTop(), h->GetRight(), h->GetBottom(),
                           m->GetLeaveAlpha()});
        }
        return out;
    }
};

// The node ids of one set in the order given: scenes and their node counts.
std::vector<std::uint32_t> Nodes(std::uint32_t set, std::initializer_list<int> scenes) {
    // Indexed by scene number, with a filler at 0. The five scenes add up to 26 nodes. Set 5,
    // scene 3, node 2 gives 5000000 + 50000 + 300 + 2 = 5050302, and set 95 gives 5950302.
    const int counts[] = {0, 5, 11, 4, 4, 2};
    std::vector<std::uint32_t> out;
    for (const int s : scenes)
        for (int n = 1; n <= counts[s]; ++n) out.push_back(5000000 + set * 10000 + s * 100 + n);
    return out;
}

}  // namespace

TEST_F(Act5, RegistersEveryElementOnceWithoutALine) {
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetSpace(), 5);
    EXPECT_EQ(app->GetPuzList()->count, 2);
    EXPECT_EQ(app->GetObjList()->count, 14);
    EXPECT_EQ(NoiceTable().count, 24);
    const aVar& vars = *app->GetVarStore();
    // The act defines no variables of its own, so each of the four typed stores has to be empty.
    EXPECT_TRUE(vars.Bytes().empty() && vars.Words().empty() && vars.DoubleWords().empty() && vars.Floats().empty());

    // Nodes in the order scenes 1, 3, 2, 4, 5, the story's set first; no
    // levels.
    std::vector<std::uint32_t> order = Nodes(5, {1, 3, 2, 4, 5});
    for (const std::uint32_t id : Nodes(95, {1, 3, 2, 4, 5})) order.push_back(id);
    // 26 nodes in each of the two sets. This is an assertion because the loop below indexes both
    // the list and order up to 51.
    ASSERT_EQ(app->GetRotList()->count, 52);
    std::int32_t exits = 0, ambient = 0;
    for (std::int32_t i = 0; i < 52; ++i) {
        aRotation* r = app->GetRotList()->Get<aRotation>(i);
        EXPECT_EQ(r->Id(), order[i]) << i;
        EXPECT_EQ(r->GetLevelCount(), 0) << r->Id();
        exits += r->GetMovability()->count;
        ambient += r->GetAmbientSounds()->count;
    }
    // Sums over both sets, so each set has 58 exits if the two match, which the next test checks
    // node by node.
    EXPECT_EQ(exits, 116);
    EXPECT_EQ(ambient, 52);
    // Both sets show the same panoramas.
    ASSERT_NE(app->GetRot(5050302), nullptr);
    // Both nodes are asserted first, because the path checks dereference them.
    ASSERT_NE(app->GetRot(5950302), nullptr);
    EXPECT_NE(app->GetRot(5050302)->NodePath().find("A05S03N02R01"), std::string::npos);
    EXPECT_EQ(app->GetRot(5050302)->NodePath(), app->GetRot(5950302)->NodePath());
}

TEST_F(Act5, TheSecondSetIsTheFirstFurtherOnButForOneExit) {
    for (const std::uint32_t node : Nodes(5, {1, 2, 3, 4, 5})) {
        SCOPED_TRACE(node);
        std::vector<Exit> first = Exits(node);
        // Without this, a node id missing from both sets would compare as two empty lists and
        // pass.
        ASSERT_FALSE(first.empty());
        // The target is the one field that moves with the set: an exit to 5050304 becomes one to
        // 5950304, while rectangle and yaw must stay equal.
        for (Exit& e : first) e.target += 900000;
        // The exception is the second exit of this node. Its rectangle alone is replaced, so its
        // target and yaw are still compared with the first set.
        if (node == 5050303) {
            ASSERT_EQ(first.size(), 2u);
            first[1].x1 = 1800;
            first[1].y1 = -183;
            first[1].x2 = 2181;
            first[1].y2 = 145;
        }
        EXPECT_EQ(Exits(node + 900000), first);
    }
    // The two rectangles as written.
    EXPECT_EQ(Exits(5050303)[1], (Exit{5050304, 1669, -182, 2054, 159, 135.0F}));
    EXPECT_EQ(Exits(5950303)[1], (Exit{5950304, 1800, -183, 2181, 145, 135.0F}));
}

TEST_F(Act5, TheSeamsExitsAreRegisteredTwiceAndTheZeroWidthOneAsWritten) {
    // The same expectations run for both sets, with the offset added to node and target ids alike.
    for (const std::uint32_t off : {0u, 900000u}) {
        SCOPED_TRACE(off);
        const std::vector<Exit> a = Exits(5050203 + off);
        ASSERT_EQ(a.size(), 3u);
        // Left and right are both 3600, so this half covers no width. The next exit has the same
        // target and yaw and covers 0 to 300 on the other side of the seam.
        EXPECT_EQ(a[1], (Exit{5050204 + off, 3600, -150, 3600, 150, 330.0F}));
        EXPECT_EQ(a[2], (Exit{5050204 + off, 0, -150, 300, 150, 330.0F}));
        const std::vector<Exit> b = Exits(5050304 + off);
        ASSERT_EQ(b.size(), 4u);
        // Here the area across the seam is split evenly, 150 wide on each side, and both halves
        // lead to the same node with the same yaw.
        EXPECT_EQ(b[1], (Exit{5050303 + off, 3450, -150, 3600, 150, 315.0F}));
        EXPECT_EQ(b[2], (Exit{5050303 + off, 0, -150, 150, 150, 315.0F}));
        // The first node's ways out.
        EXPECT_EQ(Exits(5050101 + off), (std::vector<Exit>{{5050102 + off, 2000, -150, 2300, 150, 170.0F},
                                                            {5050204 + off, 1100, -178, 1397, 127, 90.0F}}));
    }
}

TEST_F(Act5, TheBoxsHotSpotIsOnTheStorysFirstNodeAlone) {
    aObject* box = app->GetObj(50001);
    ASSERT_NE(box, nullptr);
    // Asserted because the next line takes area 0.
    ASSERT_EQ(box->AccesibilityCount(), 1);
    const aHotSpot* h = box->GetAccesibility(0)->GetHotSpot();
    EXPECT_EQ(app->GetRot(5050101)->GetAccesibility()->count, 1);
    EXPECT_EQ(app->GetRot(5950101)->GetAccesibility()->count, 0);
    // The seven values are compared as one vector, so a failure prints them together.
    EXPECT_EQ((std::vector<std::int32_t>{h->GetLeft(), h->GetTop(), h->GetRight(), h->GetBottom(), h->GetActive(),
                                         h->GetCursorId(), h->GetExtra()}),
              (std::vector<std::int32_t>{2705, -182, 3541, 201, 1, 53, 0}));
}

TEST_F(Act5, ThePuzzlesHaveOneRectangleATurnWithTheFirstOn) {
    struct Case {
        std::int32_t object, closeUp, areas, presentations;
    };
    // The second puzzle has six areas but five presentations, so the two counts are checked
    // separately.
    for (const Case c : {Case{50000, 50000, 6, 6}, Case{50013, 50001, 6, 5}}) {
        SCOPED_TRACE(c.object);
        aObject* o = app->GetObj(c.object);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->AccesibilityCount(), c.areas);
        EXPECT_EQ(o->PresentationCount(), c.presentations);
        for (std::int32_t k = 0; k < c.areas; ++k) {
            const aHotSpot* h = o->GetAccesibility(k)->GetHotSpot();
            // The extra value repeats the area's index, counted from 0, so an area can be told
            // from its neighbours by it.
            EXPECT_EQ(h->GetExtra(), k);
            // Area 0 alone starts active. With two on at the start, the puzzle would accept a
            // click out of turn.
            EXPECT_EQ(h->GetActive(), k == 0 ? 1 : 0) << k;
            EXPECT_EQ(h->GetCursorId(), 61);
        }
    }
    // The dome's last area is the whole screen.
    const aHotSpot* whole = app->GetObj(50013)->GetAccesibility(5)->GetHotSpot();
    EXPECT_EQ((std::vector<std::int32_t>{whole->GetLeft(), whole->GetTop(), whole->GetRight(), whole->GetBottom()}),
              (std::vector<std::int32_t>{0, 0, 640, 480}));
    // The pieces are bag items with icons.
    for (std::int32_t id = 50002; id <= 50012; ++id) EXPECT_NE(app->GetObj(id), nullptr) << id;
}

TEST_F(Act5, SoundsTakeTheirClassSettings) {
    std::vector<std::uint32_t> order;
    for (std::int32_t i = 0; i < NoiceTable().count; ++i) order.push_back(NoiceTable().Get<CNoice>(i)->id);
    std::vector<std::uint32_t> want;
    // Eight effects, fifteen dialogue lines and one music track give the 24 sounds of the first
    // test, in the order they were registered and not by id.
    for (std::uint32_t id = 50000; id <= 50007; ++id) want.push_back(id);
    for (std::uint32_t id = 38309; id <= 38323; ++id) want.push_back(id);
    want.push_back(59000);
    EXPECT_EQ(order, want);
    // kSoundClassFlIni: ambient effects from 2 with chunk 5, dialogue and
    // music from 1, chunks 7 and 3. The name is the file found: the
    // install holds .wav files only.
    const ExpectedSound expected[] = {
        {50000, 3, 2, 5, "A05_footstep01.wav"},
        {50007, 3, 2, 5, "A05_footstep14.wav"},
        {38309, 5, 1, 7, KESTRIN_SPEAKER_A05 "_Dia773.wav"},
        {38317, 5, 1, 7, KESTRIN_SPEAKER_A05 "_Dia781.wav"},
        {38318, 5, 1, 7, KESTRIN_SPEAKER_A05 "_Dia783.wav"},
        {38323, 5, 1, 7, KESTRIN_SPEAKER_A05 "_Dia788.wav"},
        // The background-music source with the ambient-effect chunk.
        {59000, 2, 1, 5, "track20.wav"},
    };
    // The speaker macro is a string literal that the compiler joins to the rest of the file name,
    // so the expected names follow the placeholder when it changes.
    ExpectSoundSettings(expected);
    // One volume, the music's, set right after it is registered.
    std::vector<std::pair<std::int32_t, std::int32_t>> volumes;
    // The table's rows are read directly here because the order of the two operations matters, and
    // the finished sound does not show it.
    const aDefinitionTable rows = A05DefinitionTable();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].op == Op::SouSetVol) {
            volumes.emplace_back(rows[i].id, rows[i].value);
            // The row just before must register the same sound, since a volume can be set only on
            // a sound that exists.
            EXPECT_EQ(rows[i - 1].op, Op::SouAdd);
            EXPECT_EQ(rows[i - 1].id, 59000);
        }
    // Comparing the whole list also proves that no second volume row is in the table.
    EXPECT_EQ(volumes, (std::vector<std::pair<std::int32_t, std::int32_t>>{{59000, 85}}));
    const std::string code = KESTRIN_SPEAKER_A05;
    // The code stands at the front of the dialogue file names above, so its length and first
    // letter are part of what those names must keep.
    EXPECT_EQ(code.size(), 4u);
    EXPECT_EQ(code[0], 'E');
}
