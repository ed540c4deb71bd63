// Act 3's world definition on the minimal install, after the system space,
// act 1 and act 2 as the start-up runs them: its call trace block by block,
// and the places where the registered world must answer in one way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameWorldDefinitions.h"
#include "content/PlaceholderNames.h"
#include "content/aDefinitionTables.h"
#include "engine/animation/aImageHandle.h"
#include "tests/support/ActsTestInstall.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/tools/aTrace.h"

namespace {

using Lines = std::vector<std::string>;

class Act3 : public ActsTestInstall {
protected:
    // The system space and acts 1 to 3, each with its sound files.
    void SetUp() override {
        const ActsSpaceTable tables[] = {
            {100, SysDefinitionTable()}, {1, A01DefinitionTable()}, {2, A02DefinitionTable()}, {3, A03DefinitionTable()}};
        std::string error;
        ASSERT_TRUE(Prepare(tables, error, kSoundClassFlIni)) << error;
    }
    void Register(bool earlier = true) {
        aWorldDefinitions some;
        if (earlier) {
            some.system = GameWorldDefinitions().system;
            some.acts[0] = GameWorldDefinitions().acts[0];
            some.acts[1] = GameWorldDefinitions().acts[1];
        }
        some.acts[2] = GameWorldDefinitions().acts[2];
        app->SetWorldDefinitions(some);
        app->SetTrace(&trace);
        app->InitContent();
        app->SetTrace(nullptr);
    }
    // The trace lines of act 3's definition alone.
    Lines ActThreeCalls() const {
        const Lines& all = trace.Lines();
        Lines out;
        bool in = false;
        for (const std::string& line : all) {
            if (line == "A03InitContent()") {
                in = true;
                continue;
            }
            if (in && (line.starts_with("ReadSource") || line.ends_with("InitContent()"))) break;
            if (in) out.push_back(line);
        }
        return out;
    }
    const aMovability& Exit(aRotation& node, std::int32_t index) {
        return *node.GetMovability()->Get<aMovability>(index);
    }

    aTrace trace;
};

// The block a traced call belongs to, by its operation (a dialogue's
// registration, kind 5, is block 7).
int BlockOf(const std::string& line) {
    const std::string op = line.substr(0, line.find('('));
    if (op == "SetSpaceSoft") return 1;
    if (op == "AddPuz" || op == "PuzAddBgrImg") return 2;
    if (op == "AddRot" || op == "SetComBufLen") return 3;
    if (op.find("Mov") != std::string::npos) return 4;
    if (op.starts_with("Obj") || op == "AddObj") return 5;
    if (op == "SouAdd") {
        const std::size_t kind = line.find(", ") + 2;
        return line.substr(kind, line.find(',', kind) - kind) == "5" ? 7 : 6;
    }
    if (op == "SouSetVol" || op.ends_with("AmbSou")) return 6;
    if (op.starts_with("VarDef")) return 8;
    return 0;
}

}  // namespace

TEST_F(Act3, RegistersItsBlocksInOrderWithoutALineAfterTheEarlierDefinitions) {
    Register();
    EXPECT_EQ(errors.Lines(), Lines{});
    const Lines calls = ActThreeCalls();

    struct Block {
        int count;
        const char* first;
        const char* last;
    };
    // Block 5, the objects, is not there yet.
    const Block expected[9] = {
        {},
        {1, "SetSpaceSoft(3) -> 1", "SetSpaceSoft(3) -> 1"},
        {308, "AddPuz(30000)", "PuzAddBgrImg(38307, \"a03s08n03pd01bks.bmp\", 0, 16, 1) -> 1"},
        {37, "AddRot(3030201, \"A03S02N01R01\", 0, 10)", "AddRot(3030813, \"A03S08N03R01N\", 0, 7)"},
        {144, "RotAddMovToRot(3030201, 3030202, \"\", 3050, -150, 3350, 150, 1, 53, 0) -> 1",
         "PuzAddMovToPuz(35008, 35002, \"\", 0, 400, 640, 480, 1, 55, 0) -> 1"},
        {0, "", ""},
        {0, "", ""},
        {0, "", ""},
        {0, "", ""},
    };
    int count[9] = {};
    std::string first[9], last[9];
    int previous = 1;
    for (const std::string& line : calls) {
        const int block = BlockOf(line);
        ASSERT_NE(block, 0) << line;
        // The blocks follow each other without interleaving.
        ASSERT_GE(block, previous) << line;
        previous = block;
        if (count[block]++ == 0) first[block] = line;
        last[block] = line;
        // Every call succeeds.
        EXPECT_FALSE(line.ends_with("-> 0")) << line;
    }
    for (int b = 1; b <= 8; ++b) {
        SCOPED_TRACE("block " + std::to_string(b));
        EXPECT_EQ(count[b], expected[b].count);
        if (expected[b].count == 0) continue;
        EXPECT_EQ(first[b], expected[b].first);
        EXPECT_EQ(last[b], expected[b].last);
    }
    EXPECT_EQ(calls.size(), 490u);

    EXPECT_EQ(app->GetPuzList()->count, 23 + 25 + 7 + 154);
    EXPECT_EQ(app->GetRotList()->count, 6 + 29);
    std::int32_t exits = 0;
    for (std::int32_t i = 0; i < app->GetRotList()->count; ++i)
        exits += app->GetRotList()->Get<aRotation>(i)->GetMovability()->count;
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i)
        exits += app->GetPuzList()->Get<aPuzzle>(i)->GetMovability()->count;
    // Act 1 has 17.
    EXPECT_EQ(exits, 17 + 75);
}

TEST_F(Act3, PlacesAnswerAsTheScriptsExpect) {
    Register();

    // 33293 is the one full screen; its neighbours lie under the band.
    struct Background {
        std::int32_t closeUp;
        const char* file;
        std::int32_t y;
    };
    const Background backgrounds[] = {
        {33293, KESTRIN_A03_CHARACTER "vbgr.bmp", 0},
        {33290, "a03s03n01p01.bmp", 16},
        {30010, KESTRIN_A03_WRITER1 "sletter.bmp", 16},
        {30012, KESTRIN_A03_WRITER3 "sletter.bmp", 16},
        {33312, "a03s03n03pd09.bmp", 16},
        {33320, "a03s03n03pd01.bmp", 16},
        {33209, "a03s03n02pd10.bmp", 16},
        {35120, "a03s05n01pd09.bmp", 16},
    };
    for (const Background& b : backgrounds) {
        SCOPED_TRACE(b.closeUp);
        ASSERT_NE(app->GetPuz(b.closeUp), nullptr);
        const aImageHandle* image = app->GetPuz(b.closeUp)->GetBackground();
        ASSERT_NE(image, nullptr);
        EXPECT_STREQ(image->GetNameID(), b.file);
        EXPECT_EQ(image->GetX(), 0);
        EXPECT_EQ(image->GetY(), b.y);
    }

    // The alternative scene 8 nodes load the files whose names end in "N".
    for (std::int32_t n = 1; n <= 3; ++n) {
        aRotation* node = app->GetRot(3030810 + n);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->NodePath().ends_with("A03S08N0" + std::to_string(n) + "R01N")) << node->NodePath();
        EXPECT_EQ(node->GetLevelCount(), 7);
    }

    // Node 3030202: exit 1 to 3030203 off, exit 2 to close-up 32301 on over
    // the same rectangle; its leave view kept as registered.
    ASSERT_NE(app->GetRot(3030202), nullptr);
    aRotation& crossing = *app->GetRot(3030202);
    ASSERT_EQ(crossing.GetMovability()->count, 4);
    const aMovability& off = Exit(crossing, 1);
    const aMovability& on = Exit(crossing, 2);
    EXPECT_EQ(off.GetTargetId(), 3030203u);
    EXPECT_EQ(off.GetHotSpot()->GetActive(), 0);
    EXPECT_EQ(on.GetTargetId(), 32301u);
    EXPECT_EQ(on.GetType(), aMovability::kNodeToPuzzle);
    EXPECT_EQ(on.GetHotSpot()->GetActive(), 1);
    for (const aMovability* m : {&off, &on}) {
        EXPECT_EQ(m->GetHotSpot()->GetLeft(), 2440);
        EXPECT_EQ(m->GetHotSpot()->GetTop(), -150);
        EXPECT_EQ(m->GetHotSpot()->GetRight(), 2740);
        EXPECT_EQ(m->GetHotSpot()->GetBottom(), 150);
    }
    EXPECT_EQ(HitExit(crossing, 2500, 0), (ActsExitHit{2, 32301}));
    EXPECT_FLOAT_EQ(on.GetLeaveAlpha(), 180.0F);
    EXPECT_FLOAT_EQ(on.GetLeaveBeta(), 180.0F);
    EXPECT_FLOAT_EQ(on.GetLeaveFov(), 250.0F);
    EXPECT_EQ(on.GetTurnMode(), aMovability::kTurnJump);
    app->RotSetMovRanOff(3030202, 2, 2);
    app->RotSetMovRanOn(3030202, 1, 1);
    EXPECT_EQ(HitExit(crossing, 2500, 0), (ActsExitHit{1, 3030203}));

    // A node-to-close-up exit counts the node's exits before it.
    ASSERT_NE(app->GetRot(3030203), nullptr);
    aRotation& third = *app->GetRot(3030203);
    ASSERT_EQ(third.GetMovability()->count, 3);
    EXPECT_EQ(Exit(third, 1).GetTargetId(), 32309u);
    EXPECT_EQ(Exit(third, 1).GetHotSpot()->GetCursorId(), 61);
    EXPECT_EQ(Exit(third, 2).GetTargetId(), 3030204u);
    ASSERT_NE(app->GetRot(3030501), nullptr);
    aRotation& fifth = *app->GetRot(3030501);
    ASSERT_EQ(fifth.GetMovability()->count, 3);
    EXPECT_EQ(Exit(fifth, 0).GetHotSpot()->GetActive(), 0);
    EXPECT_EQ(Exit(fifth, 1).GetTargetId(), 35001u);
    EXPECT_EQ(Exit(fifth, 1).GetTurnMode(), aMovability::kTurnNone);
    EXPECT_EQ(Exit(fifth, 2).GetTargetId(), 35119u);
    EXPECT_EQ(Exit(fifth, 2).GetHotSpot()->GetActive(), 0);

    // An exit across the seam: twice, one on each side, with equal views.
    struct Seam {
        std::int32_t node, index, target;
        float yaw;
    };
    for (const Seam& s : {Seam{3030702, 0, 3030701, 309.0F}, Seam{3030704, 2, 3030703, 313.0F}}) {
        SCOPED_TRACE(s.node);
        ASSERT_NE(app->GetRot(s.node), nullptr);
        aRotation& node = *app->GetRot(s.node);
        const aMovability& before = Exit(node, s.index);
        const aMovability& after = Exit(node, s.index + 1);
        EXPECT_EQ(before.GetTargetId(), static_cast<std::uint32_t>(s.target));
        EXPECT_EQ(after.GetTargetId(), static_cast<std::uint32_t>(s.target));
        EXPECT_EQ(before.GetHotSpot()->GetRight(), 3600);
        EXPECT_EQ(after.GetHotSpot()->GetLeft(), 0);
        for (const aMovability* m : {&before, &after}) {
            EXPECT_FLOAT_EQ(m->GetLeaveAlpha(), s.yaw);
            EXPECT_FLOAT_EQ(m->GetArriveAlpha(), s.yaw);
            EXPECT_FLOAT_EQ(m->GetLeaveFov(), 87.0F);
            EXPECT_EQ(m->GetTurnMode(), aMovability::kTurnJump);
        }
        EXPECT_EQ(HitExit(node, 3500, 0).target, static_cast<std::uint32_t>(s.target));
        EXPECT_EQ(HitExit(node, 50, 0).target, static_cast<std::uint32_t>(s.target));
    }

    // Close-up 35002 leads to three details and each back; these exits have
    // no views set.
    ASSERT_NE(app->GetPuz(35002), nullptr);
    const aPtrArray& details = *app->GetPuz(35002)->GetMovability();
    ASSERT_EQ(details.count, 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        const aMovability& m = *details.Get<aMovability>(i);
        EXPECT_EQ(m.GetType(), aMovability::kPuzzleToPuzzle);
        EXPECT_EQ(m.GetTargetId(), static_cast<std::uint32_t>(35006 + i));
        EXPECT_EQ(m.GetHotSpot()->GetCursorId(), 59);
        EXPECT_EQ(m.GetTurnMode(), aMovability::kTurnNone);
        const aPtrArray& back = *app->GetPuz(35006 + i)->GetMovability();
        ASSERT_EQ(back.count, 1);
        EXPECT_EQ(back.Get<aMovability>(0)->GetTargetId(), 35002u);
    }
    // The way back from 38386 arrives on the alternative node.
    ASSERT_NE(app->GetPuz(38386), nullptr);
    const aMovability& back = *app->GetPuz(38386)->GetMovability()->Get<aMovability>(0);
    EXPECT_EQ(back.GetTargetId(), 3030813u);
    EXPECT_FLOAT_EQ(back.GetArriveAlpha(), 330.0F);
    EXPECT_FLOAT_EQ(back.GetArriveBeta(), 10.0F);
}
