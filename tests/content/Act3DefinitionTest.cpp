// Act 3's world definition on the minimal install, after the system space,
// act 1 and act 2 as the start-up runs them: its call trace block by block,
// the places where the registered world must answer in one way, its sounds
// and variables, and what it refuses when it runs alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/GameWorldDefinitions.h"
#include "content/PlaceholderNames.h"
#include "content/aDefinitionTables.h"
#include "engine/animation/aImageHandle.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "engine/sound/aSoundItem.h"
#include "tests/support/ActsTestInstall.h"
#include "tests/support/ExpectedSounds.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aVar.h"
#include "world/tools/aTrace.h"

namespace {

using Lines = std::vector<std::string>;

// SetUp only prepares the install. Each test then calls Register itself, because one of them needs
// the world without the earlier definitions.
class Act3 : public ActsTestInstall {
protected:
    // The system space and acts 1 to 3, each with its sound files.
    void SetUp() override {
        // The sound files of all four tables are installed even for the test that runs act 3
        // alone, so what that test sees refused comes from ids that are not registered, not from
        // absent files.
        const ActsSpaceTable tables[] = {
            {100, SysDefinitionTable()}, {1, A01DefinitionTable()}, {2, A02DefinitionTable()}, {3, A03DefinitionTable()}};
        std::string error;
        ASSERT_TRUE(Prepare(tables, error, kSoundClassFlIni)) << error;
    }
    // Puts together the definitions to run and lets InitContent run them. With earlier false, only
    // act 3 is filled in, and its references to the system space, act 1 and act 2 find nothing.
    // The acts are indexed from 0, so acts[2] is act 3.
    void Register(bool earlier = true) {
        aWorldDefinitions some;
        if (earlier) {
            some.system = GameWorldDefinitions().system;
            some.acts[0] = GameWorldDefinitions().acts[0];
            some.acts[1] = GameWorldDefinitions().acts[1];
        }
        some.acts[2] = GameWorldDefinitions().acts[2];
        app->SetWorldDefinitions(some);
        // The trace is attached for InitContent only. Once it is detached, the switches and
        // variable writes a test makes later add no lines, and the counts taken from the trace
        // stay those of the definitions.
        app->SetTrace(&trace);
        app->InitContent();
        app->SetTrace(nullptr);
    }
    // The trace lines of act 3's definition alone.
    Lines ActThreeCalls() const {
        return ActDefinitionCalls(trace, "A03InitContent()");
    }
    // The index is the exit's position in the node's list, whatever the exit leads to. The result
    // is dereferenced at once, so it must be the index of a registered exit.
    const aMovability& Exit(aRotation& node, std::int32_t index) {
        return *node.GetMovability()->Get<aMovability>(index);
    }

    aTrace trace;
};

// The block a traced call belongs to, by its operation (a dialogue's
// registration, kind 5, is block 7).
int BlockOf(const std::string& line) {
    // The operation is the text before the first bracket: "AddPuz(30000)" gives "AddPuz".
    const std::string op = line.substr(0, line.find('('));
    if (op == "SetSpaceSoft") return 1;
    if (op == "AddPuz" || op == "PuzAddBgrImg") return 2;
    if (op == "AddRot" || op == "SetComBufLen") return 3;
    // Any other operation with Mov in its name belongs to the exits, so RotAddMovToRot and
    // PuzAddMovToPuz both land in block 4.
    if (op.find("Mov") != std::string::npos) return 4;
    if (op.starts_with("Obj") || op == "AddObj") return 5;
    if (op == "SouAdd") {
        // The kind is the second argument. In "SouAdd(37000, 5, ..." the first ", " ends the id,
        // so the kind starts two characters on and runs to the next comma: "5" gives block 7, any
        // other kind block 6.
        const std::size_t kind = line.find(", ") + 2;
        return line.substr(kind, line.find(',', kind) - kind) == "5" ? 7 : 6;
    }
    if (op == "SouSetVol" || op.ends_with("AmbSou")) return 6;
    if (op.starts_with("VarDef")) return 8;
    // 0 stands for an operation that belongs to no block. The caller stops on it, so a new kind of
    // call has to be given a block here before the test can pass.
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
    // Entry 0 is empty so that the block numbers 1 to 8 serve directly as indexes. The counts add
    // up to the 2625 calls checked below. Block 2's 308 is two calls for each of the 154
    // close-ups, and block 8's 41 is 36 bytes and 5 double words.
    const Block expected[9] = {
        {},
        {1, "SetSpaceSoft(3) -> 1", "SetSpaceSoft(3) -> 1"},
        {308, "AddPuz(30000)", "PuzAddBgrImg(38307, \"a03s08n03pd01bks.bmp\", 0, 16, 1) -> 1"},
        {37, "AddRot(3030201, \"A03S02N01R01\", 0, 10)", "AddRot(3030813, \"A03S08N03R01N\", 0, 7)"},
        {144, "RotAddMovToRot(3030201, 3030202, \"\", 3050, -150, 3350, 150, 1, 53, 0) -> 1",
         "PuzAddMovToPuz(35008, 35002, \"\", 0, 400, 640, 480, 1, 55, 0) -> 1"},
        {1493, "AddObj(30102, \"Date Fruit\", \"a03s03_fruit\", 1)",
         "ObjAddPuzAcc(38003, 38010, 130, 400, 510, 480, 1, 55, 29) -> 1"},
        {288, "PuzAddAmbSou(31000, 20000, 90, 0, 1, 1, 10) -> 1", "PuzAddAmbSou(32309, 31113, 60, 0, 1, 1, 10) -> 1"},
        {313, "SouAdd(37000, 5, \"" KESTRIN_A03_WRITER1 "_letter.wac\", 1, 2, 7) -> 1",
         "SouAdd(32908, 5, \"" KESTRIN_A03_SPEAKER7 "_Dia875.wav\", 1, 2, 7) -> 1"},
        {41, "VarDefByte(30005, 0) -> 1", "VarDefByte(33005, 0) -> 1"},
    };
    int count[9] = {};
    std::string first[9], last[9];
    int previous = 1;
    for (const std::string& line : calls) {
        const int block = BlockOf(line);
        // This has to come before the number is used: a 0 would be counted in the empty entry,
        // which the loop over the blocks below does not look at.
        ASSERT_NE(block, 0) << line;
        // The blocks follow each other without interleaving.
        ASSERT_GE(block, previous) << line;
        previous = block;
        // The count is still 0 for a block's first line only, which is kept in first. last is
        // overwritten by each line and ends up holding the final one.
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
    EXPECT_EQ(calls.size(), 2625u);

    // The parts are the system space, act 1, act 2 and act 3. AddPuz and AddRot lines carry no "->
    // 1" in the trace, so the check for failed calls says nothing about them; these list counts
    // do.
    EXPECT_EQ(app->GetPuzList()->count, 23 + 25 + 7 + 154);
    EXPECT_EQ(app->GetRotList()->count, 6 + 29);
    std::int32_t exits = 0;
    // Exits are kept in the list of the place they leave from, so both nodes and close-ups have to
    // be added up.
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
        // n runs from 1 to 3 and gives nodes 3030811 to 3030813; for n = 1 the path must end in
        // "A03S08N01R01N".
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
    // The names off and on describe the state at registration. Both references stay on the same
    // exits when the switches are changed further down.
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
    // x 2500 lies between 2440 and 2740, inside both rectangles, so only the active flag decides
    // which exit answers. The result holds the exit's index as well as its target.
    EXPECT_EQ(HitExit(crossing, 2500, 0), (ActsExitHit{2, 32301}));
    EXPECT_FLOAT_EQ(on.GetLeaveAlpha(), 180.0F);
    EXPECT_FLOAT_EQ(on.GetLeaveBeta(), 180.0F);
    EXPECT_FLOAT_EQ(on.GetLeaveFov(), 250.0F);
    EXPECT_EQ(on.GetTurnMode(), aMovability::kTurnJump);
    // Once exit 2 is off and exit 1 is on, the same point has to lead to node 3030203.
    app->RotSetMovRanOff(3030202, 2, 2);
    app->RotSetMovRanOn(3030202, 1, 1);
    EXPECT_EQ(HitExit(crossing, 2500, 0), (ActsExitHit{1, 3030203}));

    // A node-to-close-up exit counts the node's exits before it.
    ASSERT_NE(app->GetRot(3030203), nullptr);
    aRotation& third = *app->GetRot(3030203);
    ASSERT_EQ(third.GetMovability()->count, 3);
    EXPECT_EQ(Exit(third, 1).GetTargetId(), 32309u);
    EXPECT_EQ(Exit(third, 1).GetHotSpot()->GetCursorId(), 61);
    // The exit to close-up 32309 takes number 1 in the shared list, which puts this node exit at
    // 2. Range calls such as RotSetMovRanOn use these numbers, so inserting an exit shifts those
    // after it.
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
        // The second half follows directly in the list: exits 0 and 1 on node 3030702, exits 2 and
        // 3 on node 3030704.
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
        // One probe on each side of the seam. Only the target is compared, since the two halves
        // have different indexes but must lead to the same node.
        EXPECT_EQ(HitExit(node, 3500, 0).target, static_cast<std::uint32_t>(s.target));
        EXPECT_EQ(HitExit(node, 50, 0).target, static_cast<std::uint32_t>(s.target));
    }

    // Close-up 35002 leads to three details and each back; these exits have
    // no views set.
    ASSERT_NE(app->GetPuz(35002), nullptr);
    const aPtrArray& details = *app->GetPuz(35002)->GetMovability();
    ASSERT_EQ(details.count, 3);
    // The exits stand in the order of their targets: index 0 leads to 35006, 1 to 35007 and 2 to
    // 35008. Each of those has a single exit, back to 35002.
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

TEST_F(Act3, SoundsTakeTheirClassSettingsAndTheirPlaces) {
    Register();
    ASSERT_EQ(errors.Lines(), Lines{});
    // 342 of act 3 beside the earlier definitions' 84.
    EXPECT_EQ(NoiceTable().count, 11 + 59 + 14 + 342);

    // The names are those the table holds, not those passed in: 37000 is registered as
    // "_letter.wac" and reads back as "_letter.wav". Upper and lower case stay as given. 31025 has
    // music settings although its name is that of an effect, so settings cannot be told from
    // names.
    const ExpectedSound expected[] = {
        {39201, 2, 1, 3, "track16.wav"},
        {39801, 2, 1, 3, "track21.wav"},
        {31025, 2, 1, 3, "A03_fire_burning.wav"},
        {31112, 2, 2, 5, "a03_fire.wav"},
        {31111, 2, 2, 5, "a03_piebald.wav"},
        {31113, 2, 2, 5, "a03_birdz.wav"},
        {31200, 3, 2, 5, "A03_footstep_gravel01.wav"},
        {35998, 3, 2, 5, "Hit_wood1.wav"},
        {31024, 3, 2, 5, "A03_Lock1_move4.wav"},
        {37000, 5, 1, 7, KESTRIN_A03_WRITER1 "_letter.wav"},
        {37002, 5, 1, 7, KESTRIN_A03_WRITER3 "_letter.wav"},
        // Registered as ".waw": the stem rule drops the ending like any other.
        {37003, 5, 1, 7, KESTRIN_A03_SPEAKER1 "_Dia753.wav"},
        {37004, 5, 1, 7, KESTRIN_A03_SPEAKER1 "_Dia754.wav"},
        {30236, 5, 1, 7, KESTRIN_A03_SPEAKER2 "_Dia470sfx.wav"},
        {32000, 5, 1, 7, KESTRIN_A03_SPEAKER3 "_dia089.wav"},
        {32506, 5, 1, 7, KESTRIN_A03_SPEAKER4 "_Dia119.wav"},
        {32509, 5, 1, 7, KESTRIN_A03_SPEAKER4 "_Dia119c.wav"},
        {32809, 5, 1, 7, KESTRIN_A03_SPEAKER5 "_Dia151.wav"},
        {32320, 5, 1, 7, KESTRIN_A03_SPEAKER6 "_Dia197a.wav"},
        {33007, 5, 1, 7, KESTRIN_A03_SPEAKER8 "_Dia229.wav"},
        {38001, 5, 1, 7, KESTRIN_A03_SPEAKER10 "_Dia502.wav"},
        {33902, 5, 1, 7, KESTRIN_A03_SPEAKER13 "_Dia110x.wav"},
        {33322, 5, 1, 7, KESTRIN_A03_SPEAKER1 "_Dia701.wav"},
        {33309, 5, 1, 7, KESTRIN_A03_SPEAKER1 "_Dia711a.wav"},
        {33207, 5, 1, 7, KESTRIN_A03_SPEAKER4 "_Dia762a.wav"},
        {38324, 5, 1, 7, KESTRIN_A03_SPEAKER5 "_Dia789.wav"},
        {33211, 5, 1, 7, KESTRIN_A03_SPEAKER6 "_DIA794.wav"},
        {32908, 5, 1, 7, KESTRIN_A03_SPEAKER7 "_Dia875.wav"},
    };
    ExpectSoundSettings(expected);
    // Ids no definition registers: two in 32500's stretch, act 5's lines.
    for (const std::uint32_t id : {32507u, 32508u, 38309u, 38323u}) EXPECT_EQ(NoiceIdFind(id), nullptr) << id;

    // Every music track is set to 100 but 39801, which keeps the mixer's.
    const Lines& calls = trace.Lines();
    auto volumeCalls = [&calls](std::uint32_t id) {
        return std::count_if(calls.begin(), calls.end(), [id](const std::string& l) {
            // The comma and space after the id keep a longer number that begins with the same
            // digits from matching.
            return l.starts_with("SouSetVol(" + std::to_string(id) + ", ");
        });
    };
    for (const std::uint32_t id : {39201u, 39301u, 39302u, 39401u, 39601u, 39701u, 39702u, 39703u, 39704u})
        EXPECT_EQ(volumeCalls(id), 1) << id;
    EXPECT_EQ(volumeCalls(39801), 0);
    EXPECT_EQ(volumeCalls(31200), 0);
    // Searching for the complete line checks the volume and the success of the call in one go.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SouSetVol(31025, 85) -> 1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SouSetVol(31111, 100) -> 1"), calls.end());

    // The ambient lists: how often each place holds each sound.
    std::map<std::pair<std::int32_t, std::uint32_t>, int> held;
    std::map<std::uint32_t, int> attachments;
    auto collect = [&](std::int32_t place, aPtrArray* list) {
        for (std::int32_t i = 0; i < list->count; ++i) {
            const aSoundItem* item = list->Get<aSoundItem>(i);
            ++held[{place, item->sound->id}];
            ++attachments[item->sound->id];
        }
    };
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) {
        aPuzzle* p = app->GetPuzList()->Get<aPuzzle>(i);
        collect(p->Id(), p->GetAmbientSounds());
    }
    for (std::int32_t i = 0; i < app->GetRotList()->count; ++i) {
        aRotation* r = app->GetRotList()->Get<aRotation>(i);
        collect(static_cast<std::int32_t>(r->Id()), r->GetAmbientSounds());
    }
    // 31111 has its volume set but is attached to no place. count() asks without adding an entry,
    // which the [] operator would do.
    EXPECT_EQ(attachments.count(31111), 0u);
    EXPECT_EQ((held[{30000, 39701}]), 2);
    EXPECT_EQ((held[{30001, 39701}]), 1);
    // Borrowed music: act 2's crowd, act 1's track, the menu's.
    EXPECT_EQ((held[{31707, 20000}]), 1);
    EXPECT_EQ((held[{36105, 19004}]), 1);
    EXPECT_EQ((held[{39998, 95607}]), 1);
    // Birdsong on scene 2's places, a fire on scene 5's, as their music.
    EXPECT_EQ(attachments[31113], attachments[39201]);
    EXPECT_EQ(attachments[31112], attachments[39401]);
    EXPECT_EQ(attachments[31025], 4);
    int actThree = 0;
    for (const auto& [sound, n] : attachments)
        if (sound >= 30000 && sound < 40000) actThree += n;
    // The 4, 3 and 2 are act 3's attachments of the borrowed sounds 20000, 19004 and 95607. They
    // are added as numbers because the totals for those sounds can include other definitions'
    // places. That leaves 237 for act 3's own sounds.
    EXPECT_EQ(actThree + 4 + 3 + 2, 246);
    // Places without any ambient sound.
    for (const std::int32_t id : {33290, 33291, 33292, 33212, 33213, 33214, 31718, 31719, 35122}) {
        ASSERT_NE(app->GetPuz(id), nullptr);
        EXPECT_EQ(app->GetPuz(id)->GetAmbientSounds()->count, 0) << id;
    }
    for (const std::int32_t id : {3030811, 3030812, 3030813}) {
        ASSERT_NE(app->GetRot(id), nullptr);
        EXPECT_EQ(app->GetRot(id)->GetAmbientSounds()->count, 0) << id;
    }

    // One number, several kinds: sound, close-up and variable 33000.
    EXPECT_NE(NoiceIdFind(31000), nullptr);
    EXPECT_NE(app->GetPuz(31000), nullptr);
    EXPECT_EQ(NoiceIdFind(33000)->kind, CNoice::kDialogue);
    EXPECT_NE(app->GetPuz(33000), nullptr);
    EXPECT_EQ(app->VarGetByte(33000), 0);
}

TEST_F(Act3, VariablesAreDefinedInOrderAndOneIdNamesTwoOfThem) {
    Register();
    // The store also holds the earlier definitions' variables, such as act 1's 10000 to 10004, so
    // the lists are cut to the range from 30000 up to, but not including, 40000. The vector words
    // takes the double words.
    std::vector<std::uint32_t> bytes, words;
    for (const aByte& b : app->GetVarStore()->Bytes())
        if (b.id >= 30000 && b.id < 40000) bytes.push_back(b.id);
    for (const auto& d : app->GetVarStore()->DoubleWords())
        if (d.id >= 30000 && d.id < 40000) words.push_back(d.id);
    EXPECT_EQ(bytes, (std::vector<std::uint32_t>{30005, 30006, 30007, 30028, 30029, 30030, 30032, 30038, 30040,
                                                 30041, 35000, 38000, 39999, 39998, 38001, 38003, 39996, 38002,
                                                 38004, 32000, 39997, 39995, 33000, 38005, 33001, 36000, 36001,
                                                 36003, 36002, 39994, 35002, 33002, 38008, 33003, 33004, 33005}));
    EXPECT_EQ(words, (std::vector<std::uint32_t>{30031, 30037, 30039, 32000, 38000}));

    // Byte and double word 32000 (and 38000) are separate variables.
    for (const std::uint32_t id : {32000u, 38000u}) {
        SCOPED_TRACE(id);
        // Each write is followed by a look at the other variable: the double word is still 0 after
        // the byte becomes 5, and the byte is still 5 afterwards. 70000 is too large for a byte or
        // a 16-bit word, so reading it back also proves the width.
        EXPECT_TRUE(app->VarSetByte(id, 5));
        EXPECT_EQ(app->VarGetDwrd(id), 0);
        EXPECT_TRUE(app->VarSetDwrd(id, 70000));
        EXPECT_EQ(app->VarGetByte(id), 5);
        EXPECT_EQ(app->VarGetDwrd(id), 70000);
    }
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Act3, AloneItRefusesOnlyWhatTheEarlierDefinitionsRegister) {
    Register(false);
    // The calendar's 28 hot spots of 38003 lie on the system space's
    // close-ups 38001-38010, and nine attachments name the earlier
    // definitions' sounds.
    Lines expected;
    const std::string hotSpot = "Error 10000: aApplication::ObjAddPuzAcc -> Puzzle ID does not exist -> ";
    // The three loops give 9 + 9 + 10 = 28 lines, in the order of the calls. The areas come before
    // the sounds because block 5 runs before block 6.
    for (std::int32_t id = 38001; id <= 38009; ++id) expected.push_back(hotSpot + std::to_string(id));
    for (std::int32_t id = 38002; id <= 38010; ++id) expected.push_back(hotSpot + std::to_string(id));
    for (std::int32_t id = 38001; id <= 38010; ++id) expected.push_back(hotSpot + std::to_string(id));
    // The lines are compared character by character. This message has two spaces after its last
    // arrow where the one for hot spots has one.
    const std::string line = "Error 10000: aApplication::PuzAddAmbSou -> Sound ID does not exist ->  ";
    for (int i = 0; i < 4; ++i) expected.push_back(line + "20000");
    for (int i = 0; i < 3; ++i) expected.push_back(line + "19004");
    for (int i = 0; i < 2; ++i) expected.push_back(line + "95607");
    EXPECT_EQ(errors.Lines(), expected);
    // Those 37 calls fail; every other registers.
    const Lines calls = ActThreeCalls();
    // A refused call is traced as well, so the number of lines is the same as in the complete run;
    // only the results differ.
    EXPECT_EQ(calls.size(), 2625u);
    Lines failed;
    for (const std::string& l : calls)
        if (l.ends_with("-> 0")) failed.push_back(l);
    ASSERT_EQ(failed.size(), 37u);
    // The prefix stops after "380" so that it fits each of the close-ups 38001 to 38010.
    for (std::size_t i = 0; i < 28; ++i) EXPECT_TRUE(failed[i].starts_with("ObjAddPuzAcc(38003, 380")) << failed[i];
    EXPECT_EQ(failed[28], "PuzAddAmbSou(31000, 20000, 90, 0, 1, 1, 10) -> 0");
    EXPECT_EQ(failed.back(), "PuzAddAmbSou(39998, 95607, 75, 0, 1, 1, 10) -> 0");
    // A refused call leaves nothing behind: the two close-ups have no ambient entry, and 38003 has
    // no area at all, since each of its 28 was refused.
    EXPECT_EQ(app->GetPuz(31000)->GetAmbientSounds()->count, 0);
    EXPECT_EQ(app->GetPuz(39999)->GetAmbientSounds()->count, 0);
    EXPECT_EQ(app->GetObj(38003)->AccesibilityCount(), 0);
}
