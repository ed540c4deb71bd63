// Act 6's world definition run alone on the minimal install: its calls
// counted, the order saves rely on, the state every hot spot, exit and
// presentation starts in, the ambience and music by place, the sounds'
// settings and speakers' files, the visit's copies of scene 2 and the
// animation ids the idle pauses wait for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/GameWorldDefinitions.h"
#include "content/PlaceholderNames.h"
#include "content/aDefinitionTables.h"
#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "engine/sound/aSoundItem.h"
#include "tests/support/ActsTestInstall.h"
#include "tests/support/ExpectedSounds.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/script/aVar.h"
#include "world/tools/aTrace.h"

namespace {

using Lines = std::vector<std::string>;
// (sound, volume) of a place's ambient attachments, in order.
using Ambience = std::vector<std::pair<std::uint32_t, std::int32_t>>;

// Keeps a call trace beside the world that the act builds, so a test can check both the calls made
// and the state they left. SetUp fills the trace once for each test, and ActCalls picks the act's
// own lines out of it.
class Act6 : public ActsTestInstall {
protected:
    // Act 6 alone, as the start-up runs it, with the call trace on.
    void SetUp() override { RunActAlone(6, A06DefinitionTable(), &trace); }

    // The lines the act's definition wrote.
    Lines ActCalls() const {
        // The trace also holds lines from the rest of the start-up. Taking those of
        // A06InitContent() alone keeps them out of the counts and positions tested below.
        return ActDefinitionCalls(trace, "A06InitContent()");
    }

    // Turns an attachment list into (id, volume) pairs in list order. An attachment without a
    // sound becomes id 0, so it shows up as a mismatch instead of crashing the test.
    static Ambience AmbienceOf(aPtrArray* list) {
        Ambience out;
        for (std::int32_t i = 0; i < list->count; ++i) {
            const aSoundItem* s = list->Get<aSoundItem>(i);
            out.emplace_back(s->sound ? s->sound->id : 0u, s->volume);
        }
        return out;
    }

    // Lives in the fixture because the run gets its address and the tests read it afterwards.
    aTrace trace;
};

}  // namespace

TEST_F(Act6, RegistersEveryGroupWithoutALine) {
    EXPECT_EQ(errors.Lines(), Lines{});
    const Lines calls = ActCalls();
    // front() and back() are undefined on an empty vector, so an empty trace must stop the test
    // here.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "SetSpaceSoft(6) -> 1");
    // A traced line ends in the call's result, so a trailing 0 marks a call that was refused. The
    // test covers the whole ending, and a result such as 10 would not match it.
    for (const std::string& line : calls) EXPECT_FALSE(line.ends_with("-> 0")) << line;
    std::map<std::string, int> byName;
    // The name is the text before the first bracket: "AddPuz(60002, ..." counts under "AddPuz".
    // Looking up a name that was not called gives 0, which is what the zero expectations below
    // rely on.
    for (const std::string& line : calls) ++byName[line.substr(0, line.find('('))];
    EXPECT_EQ(byName["AddPuz"], 34);
    EXPECT_EQ(byName["PuzAddBgrImg"], 34);
    EXPECT_EQ(byName["AddRot"], 18);
    // 6060102-6060104, 6060201, 6060202, 6060204 and the copies of the last three.
    EXPECT_EQ(byName["SetComBufLen"], 9);
    EXPECT_EQ(byName["RotAddMovToRot"], 41);
    // The same number as the line above, because an exit is first added and then given its
    // settings in a second call. The pair for close-ups, 4 and 4, works the same way.
    EXPECT_EQ(byName["RotSetMovToRot"], 41);
    EXPECT_EQ(byName["RotAddMovToPuz"], 0);
    EXPECT_EQ(byName["PuzAddMovToRot"], 4);
    EXPECT_EQ(byName["PuzSetMovToRot"], 4);
    EXPECT_EQ(byName["AddObj"], 32);
    EXPECT_EQ(byName["ObjAddRotAcc"], 16);
    EXPECT_EQ(byName["ObjAddPuzAcc"], 5);
    // Node presentations 18, the speakers' 48 animations and 28 stills.
    EXPECT_EQ(byName["ObjAddPre"], 94);
    EXPECT_EQ(byName["ObjPreAddAniToPuz"], 48);
    EXPECT_EQ(byName["ObjPreAddImgToPuz"], 28 + 2);
    EXPECT_EQ(byName["ObjPreSetAniIdeOnRot"], 14);
    EXPECT_EQ(byName["ObjPreSetAniIdeOnPuz"], 0);
    EXPECT_EQ(byName["SouAdd"], 1 + 97 + 19 + 4);
    EXPECT_EQ(byName["SouSetVol"], 4);
    // Nodes and close-ups share one total. The ambience test below finds 19 attachments on nodes,
    // which leaves 47 for close-ups.
    EXPECT_EQ(byName["RotAddAmbSou"] + byName["PuzAddAmbSou"], 66);
    EXPECT_EQ(byName["VarDefByte"], 8);

    // The crowd comes first among the sounds, after the last object's hot
    // spot, its attachment right after it, and the volumes follow the tracks.
    const auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].starts_with(prefix)) return static_cast<std::ptrdiff_t>(i);
        return std::ptrdiff_t{-1};
    };
    const std::ptrdiff_t crowd = at("SouAdd(60000,");
    // A missing crowd would give -1, which must not reach the casts to size_t below.
    ASSERT_GE(crowd, 0);
    EXPECT_TRUE(calls[static_cast<std::size_t>(crowd) - 1].starts_with("ObjAddPuzAcc(61019, 60040,"))
        << calls[static_cast<std::size_t>(crowd) - 1];
    EXPECT_TRUE(calls[static_cast<std::size_t>(crowd) + 1].starts_with("RotAddAmbSou(6060201, 60000, 90,"))
        << calls[static_cast<std::size_t>(crowd) + 1];
    EXPECT_TRUE(calls[static_cast<std::size_t>(crowd) + 2].starts_with("SouAdd(62001,"));
    EXPECT_LT(at("SouAdd(69018,"), at("SouAdd(69901,"));
    // The first volume call comes directly after the last of the four tracks is registered, so by
    // then the whole group exists.
    EXPECT_EQ(at("SouSetVol(69901, 100)"), at("SouAdd(69904,") + 1);
    EXPECT_TRUE(calls.back().starts_with("VarDefByte(63118, 0)")) << calls.back();

    // Byte variables in their order, all 0.
    std::vector<std::pair<std::uint32_t, std::int32_t>> bytes;
    // Definition order is kept and is not numeric: 63116 stands between 63103 and 63104. Sorting
    // the definitions by id would fail this test.
    for (const aByte& b : app->GetVarStore()->Bytes()) bytes.emplace_back(b.id, b.value);
    const std::vector<std::pair<std::uint32_t, std::int32_t>> expected = {
        {63101, 0}, {63102, 0}, {63103, 0}, {63116, 0}, {63104, 0}, {63115, 0}, {63117, 0}, {63118, 0}};
    EXPECT_EQ(bytes, expected);
}

// Saves are positional: the close-ups are read down the left column of the
// game's list, then down the right; the nodes and objects in their order.
TEST_F(Act6, CloseUpsNodesAndObjectsKeepTheOrderSavesRelyOn) {
    // The order is not numeric either: 60031 stands between 60005 and 60006. Since a save finds
    // its entry by position, moving one close-up would give the state of every later one to the
    // wrong place.
    const std::vector<std::uint32_t> closeUps = {
        60002, 60003, 60004, 60005, 60031, 60006, 60007, 60008, 60009, 60012, 60013, 60014,
        60015, 60018, 60019, 60020, 60021, 60022, 60032, 60033, 60023, 60035, 60036, 60037,
        60038, 60039, 60040, 60041, 60026, 60027, 60028, 60029, 60034, 60030};
    std::vector<std::uint32_t> got;
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) got.push_back(app->GetPuzList()->Get<aPuzzle>(i)->Id());
    EXPECT_EQ(got, closeUps);

    // Six nodes of scene 1, six of scene 2, then the six copies of scene 2 for the visit. Putting
    // the copies last leaves the positions of the story's nodes alone.
    const std::vector<std::uint32_t> nodes = {6060101, 6060102, 6060103, 6060104, 6060105, 6060106,
                                              6060201, 6060202, 6060203, 6060204, 6060205, 6060206,
                                              6960201, 6960202, 6960203, 6960204, 6960205, 6960206};
    got.clear();
    for (std::int32_t i = 0; i < app->GetRotList()->count; ++i) got.push_back(app->GetRotList()->Get<aRotation>(i)->Id());
    EXPECT_EQ(got, nodes);

    // The 32 objects follow no numeric order, so a new one cannot simply be placed by its id.
    const std::vector<std::uint32_t> objects = {
        61002, 61003, 61004, 61007, 61009, 61013, 61012, 61014, 61016, 61015, 61047, 61041, 61043, 61045, 61025, 61048,
        61042, 61044, 61046, 61026, 61020, 61021, 61008, 61023, 61024, 61040, 61011, 61018, 61022, 61017, 61030, 61019};
    got.clear();
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) got.push_back(app->GetObjList()->Get<aObject>(i)->Id());
    EXPECT_EQ(got, objects);
}

TEST_F(Act6, HotSpotsExitsAndPresentationsStartAsTheScriptsExpectThem) {
    // The objects whose hot spots start switched off. Every other hot spot has to be on at the
    // start.
    const std::set<std::int32_t> off = {61009, 61012, 61014};
    std::int32_t hotSpots = 0;
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) {
        const aObject& o = *app->GetObjList()->Get<aObject>(i);
        const auto id = static_cast<std::int32_t>(o.Id());
        for (std::int32_t k = 0; k < o.AccesibilityCount(); ++k, ++hotSpots)
            EXPECT_EQ(o.GetAccesibility(k)->GetHotSpot()->GetActive(), off.count(id) ? 0 : 1) << id << " " << k;
        // No presentation is visible after the definition alone; showing one is left to later
        // calls.
        for (std::int32_t k = 0; k < o.PresentationCount(); ++k)
            EXPECT_FALSE(o.GetPresentation(k)->IsShown()) << id << " " << k;
    }
    // The 16 hot spots on nodes and the 5 on close-ups from the call counts. The total also proves
    // that the loop really looked at them.
    EXPECT_EQ(hotSpots, 21);
    for (std::int32_t i = 0; i < app->GetRotList()->count; ++i) {
        aRotation& node = *app->GetRotList()->Get<aRotation>(i);
        for (std::int32_t k = 0; k < node.GetMovability()->count; ++k) {
            // The one node exit that starts off is the fourth of 6060103, which leads to 6060201
            // in scene 2.
            const bool isOff = node.Id() == 6060103u && k == 3;
            EXPECT_EQ(node.GetMovability()->Get<aMovability>(k)->GetHotSpot()->GetActive(), isOff ? 0 : 1)
                << node.Id() << " " << k;
        }
    }
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) {
        aPuzzle& puzzle = *app->GetPuzList()->Get<aPuzzle>(i);
        for (std::int32_t k = 0; k < puzzle.GetMovability()->count; ++k)
            EXPECT_EQ(puzzle.GetMovability()->Get<aMovability>(k)->GetHotSpot()->GetActive(), 1) << puzzle.Id();
    }

    // The exits answer where the player clicks: both halves across a seam,
    // and the way to scene 2 once switched on.
    aRotation& second = *app->GetRot(6060102);
    // A hit holds the exit's index and its target. At x 3500 and x 60 the indexes differ, 0 and 1,
    // but the target is the same node, so a click on either side of the seam goes to one place.
    EXPECT_EQ(HitExit(second, 3500, 0), (ActsExitHit{0, 6060101}));
    EXPECT_EQ(HitExit(second, 60, 0), (ActsExitHit{1, 6060101}));
    EXPECT_EQ(HitExit(second, 1700, 0), (ActsExitHit{3, 6060104}));
    aRotation& third = *app->GetRot(6060103);
    // Has to run before the exit is switched on: the same point gives no hit here and exit 3 two
    // lines down, which shows that the switch makes the difference and not the rectangle.
    EXPECT_EQ(HitExit(third, 300, 200), ActsExitHit{});
    // The range runs from exit 3 to exit 3, so the node's other exits keep their state.
    app->RotSetMovRanOn(6060103, 3, 3);
    EXPECT_EQ(HitExit(third, 300, 200), (ActsExitHit{3, 6060201}));
    const aMovability& toScene2 = *third.GetMovability()->Get<aMovability>(3);
    EXPECT_FLOAT_EQ(toScene2.GetLeaveAlpha(), 0.0F);
    // Exit 0 stands for the settings call here: leaving and arriving angles and the field of view
    // must each land in their own field.
    const aMovability& back = *third.GetMovability()->Get<aMovability>(0);
    EXPECT_FLOAT_EQ(back.GetLeaveAlpha(), 243.0F);
    EXPECT_FLOAT_EQ(back.GetArriveAlpha(), 243.0F);
    EXPECT_FLOAT_EQ(back.GetLeaveBeta(), 0.3F);
    EXPECT_FLOAT_EQ(back.GetArriveFov(), 87.0F);

    // The partners' second screens lead back to their nodes.
    const std::pair<std::uint32_t, std::uint32_t> closeUpExits[] = {
        {60031, 6060102}, {60032, 6060103}, {60033, 6060103}, {60034, 6060202}};
    for (const auto& [closeUp, node] : closeUpExits) {
        aPuzzle& puzzle = *app->GetPuz(static_cast<std::int32_t>(closeUp));
        // Each of these close-ups has exactly one exit, which also makes index 0 valid on the next
        // line. Together they are the four counted as PuzAddMovToRot.
        ASSERT_EQ(puzzle.GetMovability()->count, 1) << closeUp;
        EXPECT_EQ(puzzle.GetMovability()->Get<aMovability>(0)->GetTargetId(), node) << closeUp;
    }

    // The partners answer on their screens; 61022 also at node 6060204.
    struct Case {
        std::int32_t closeUp, x, y;
        ActsHit expected;
    };
    // The last row clicks 60032 at x 400 instead of 200 and expects an empty hit, so the partner's
    // area must not fill the screen.
    const Case cases[] = {
        {60032, 200, 200, {61011, 0}}, {60033, 250, 250, {61018, 0}}, {60034, 200, 200, {61022, 0}},
        {60031, 250, 250, {61017, 0}}, {60040, 200, 200, {61019, 0}}, {60032, 400, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeUp);
        EXPECT_EQ(HitObject(*app->GetPuz(c.closeUp), c.x, c.y), c.expected);
    }
}

TEST_F(Act6, ScenesCarryTheirAmbienceAndTheVisitsNodesHaveExitsOnly) {
    // The crowd is attached right after it is registered and before the music, so it comes first
    // here. Its volume is 90 at this node and 75 in scene 1.
    EXPECT_EQ(AmbienceOf(app->GetRot(6060201)->GetAmbientSounds()), (Ambience{{60000, 90}, {69903, 80}}));
    // On these nodes the music comes first and the crowd second. The comparison depends on that
    // order, and the scene 1 close-ups below have it the other way round.
    for (std::int32_t node = 6060101; node <= 6060106; ++node)
        EXPECT_EQ(AmbienceOf(app->GetRot(node)->GetAmbientSounds()), (Ambience{{69901, 80}, {60000, 75}})) << node;
    for (std::int32_t node = 6060202; node <= 6060206; ++node)
        EXPECT_EQ(AmbienceOf(app->GetRot(node)->GetAmbientSounds()), (Ambience{{69903, 80}})) << node;
    struct Place {
        std::int32_t closeUp;
        Ambience expected;
    };
    // Samples from each group of close-ups, with each of the four tracks at 80. 60041 is listed
    // with an empty list because it must stay silent.
    const Place places[] = {
        {60002, {{60000, 75}, {69901, 80}}}, {60031, {{60000, 75}, {69901, 80}}}, {60032, {{60000, 75}, {69901, 80}}},
        {60018, {{69902, 80}}},              {60033, {{69902, 80}}},              {60023, {{69902, 80}}},
        {60030, {{69903, 80}}},              {60035, {{69904, 80}}},              {60040, {{69904, 80}}},
        {60026, {{69903, 80}}},              {60034, {{69903, 80}}},              {60041, {}},
    };
    for (const Place& p : places)
        EXPECT_EQ(AmbienceOf(app->GetPuz(p.closeUp)->GetAmbientSounds()), p.expected) << p.closeUp;

    // The copies: the same panoramas and exits among themselves, no levels,
    // no sound, and no object shows or answers on them.
    for (std::int32_t k = 1; k <= 6; ++k) {
        // The copy's id is the story's plus 900000, so 6060204 is paired with 6960204.
        aRotation& story = *app->GetRot(6060200 + k);
        aRotation& visit = *app->GetRot(6960200 + k);
        SCOPED_TRACE(visit.Id());
        EXPECT_EQ(visit.GetLevelCount(), 0);
        EXPECT_EQ(visit.GetAmbientSounds()->count, 0);
        // The counts are asserted equal first, because the loop uses one index for both lists.
        ASSERT_EQ(visit.GetMovability()->count, story.GetMovability()->count);
        // A copy's exit must lead to the copy of the story's target. One left at the story's id
        // would take the player out of the visit and back into the story's nodes.
        for (std::int32_t e = 0; e < visit.GetMovability()->count; ++e)
            EXPECT_EQ(visit.GetMovability()->Get<aMovability>(e)->GetTargetId(),
                      story.GetMovability()->Get<aMovability>(e)->GetTargetId() + 900000);
    }
    // The rows are searched instead of the nodes, because an object's hot spot or picture is
    // stored with the object and a look at the copy would not show each of them.
    for (const aDefinitionRow& row : A06DefinitionTable()) {
        const bool onNode = row.op == Op::ObjAddRotAcc || row.op == Op::ObjPreAddImgToRot ||
                            row.op == Op::ObjPreAddAniToRot || row.op == Op::RotAddAmbSou;
        // The node stands in id for an ambient sound and in to for the object operations. The
        // copies start at 6960201, so an id under 6960000 cannot be one of them.
        if (onNode) EXPECT_LT(row.op == Op::RotAddAmbSou ? row.id : row.to, 6960000) << row.id;
    }
}

TEST_F(Act6, SoundsTakeTheirClassSettingsAndTheSpeakersFiles) {
    ASSERT_EQ(NoiceTable().count, 121);
    // The file number is not the id less a constant: 62031 has 350 but 62032 has 356, and 62062
    // has 386 but 62063 has 575. The rows on both sides of such a jump are listed for that reason.
    const ExpectedSound expected[] = {
        // The ambient-effect settings for the crowd.
        {60000, 2, 2, 5, "a06_crowd.wav"},
        // Dialogue numbers by row, the visitor asking each keyword's line.
        {62001, 5, 1, 7, KESTRIN_SPEAKER_A06_FIRST "_Dia320.wav"},
        {62010, 5, 1, 7, KESTRIN_SPEAKER_A06_VISITOR "_Dia329.wav"},
        {62016, 5, 1, 7, KESTRIN_SPEAKER_A06_SECOND "_Dia335.wav"},
        {62031, 5, 1, 7, KESTRIN_SPEAKER_A06_SECOND "_Dia350.wav"},
        {62032, 5, 1, 7, KESTRIN_SPEAKER_A06_FIRST "_Dia356.wav"},
        {62062, 5, 1, 7, KESTRIN_SPEAKER_A06_THIRD "_Dia386.wav"},
        {62063, 5, 1, 7, KESTRIN_SPEAKER_A06_VISITOR "_Dia575.wav"},
        {62097, 5, 1, 7, KESTRIN_SPEAKER_A06_THIRD "_Dia609.wav"},
        // The finale's partner: one underscore in his first file only.
        {69000, 5, 1, 7, KESTRIN_SPEAKER_A06_FINALE "_Dia450.wav"},
        {69003, 5, 1, 7, KESTRIN_SPEAKER_A06_FINALE "__Dia453.wav"},
        {69004, 5, 1, 7, KESTRIN_SPEAKER_A06_FINALE "__Dia456.wav"},
        {69007, 5, 1, 7, KESTRIN_SPEAKER_A06_VISITOR "_Dia459.wav"},
        {69018, 5, 1, 7, KESTRIN_SPEAKER_A06_FINALE "__Dia470.wav"},
        // The background-music settings; this install holds .wav for the stems.
        {69901, 2, 1, 3, "TRACK05.wav"},
        {69902, 2, 1, 3, "TRACK19.wav"},
        {69903, 2, 1, 3, "TRACK22.wav"},
        {69904, 2, 1, 3, "TRACK14.wav"},
    };
    ExpectSoundSettings(expected);
    // Each track's volume is set to 100 after the four are registered.
    const Lines calls = ActCalls();
    // The full line with its result is counted, so a track that was set twice or refused would
    // fail.
    for (const char* line : {"SouSetVol(69901, 100) -> 1", "SouSetVol(69902, 100) -> 1", "SouSetVol(69903, 100) -> 1",
                             "SouSetVol(69904, 100) -> 1"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), line), 1) << line;
    // The ids just outside the dialogue and finale ranges must be unknown, which pins where both
    // ranges begin or end.
    for (const std::uint32_t id : {62000u, 62098u, 69019u}) EXPECT_EQ(NoiceIdFind(id), nullptr) << id;
}

TEST_F(Act6, PresentationsCarryTheirAnimationIdsAndTheSpeakersTheirFiles) {
    // The animation that raises the frame events of each id.
    struct Id {
        // position is the animation's index within the presentation. It matters because the
        // presentation can hold several animations and the id belongs to one of them.
        std::int32_t object, presentation, position;
        std::uint32_t id;
        std::int32_t frames;
    };
    const Id ids[] = {
        {61015, 0, 4, 60001, 15}, {61015, 1, 2, 60002, 15}, {61015, 4, 2, 60005, 15}, {61016, 0, 0, 60007, 15},
        {61016, 1, 0, 60008, 15}, {61012, 1, 0, 60012, 14}, {61014, 0, 4, 60015, 15}, {61014, 1, 4, 60016, 15},
        {61012, 0, 0, 60017, 14}, {61013, 0, 0, 60018, 14}, {61013, 1, 0, 60019, 14}, {61009, 0, 0, 60020, 14},
    };
    for (const Id& i : ids) {
        SCOPED_TRACE(i.id);
        const aObjectPresentation* pre = app->GetObj(i.object)->GetPresentation(i.presentation);
        ASSERT_NE(pre, nullptr);
        // Checks that the position exists before the animation there is read.
        ASSERT_GT(pre->RotationAnimationCount(), i.position);
        // An idle pause waits for this id, so an id on the wrong animation would leave it waiting
        // for frames that do not come.
        EXPECT_EQ(pre->GetRotationAnimation(i.position)->GetID(), i.id);
        EXPECT_EQ(pre->GetRotationAnimation(i.position)->GetFrameCount(), i.frames);
    }
    // 61014's figure: five animations a presentation, 14 frames on 6060103.
    for (std::int32_t p : {0, 1}) {
        const aObjectPresentation* pre = app->GetObj(61014)->GetPresentation(p);
        ASSERT_EQ(pre->RotationAnimationCount(), 5);
        EXPECT_EQ(pre->GetRotationAnimation(2)->GetFrameCount(), 14);
    }

    // The speakers' rows the game gives, and a still of another series.
    const Lines calls = ActCalls();
    // Compares whole lines, so every argument and the result have to match. A single changed
    // coordinate makes the line count as missing.
    const auto has = [&](const std::string& line) {
        for (const std::string& c : calls)
            if (c == line) return true;
        return false;
    };
    EXPECT_TRUE(has("ObjPreAddAniToPuz(61047, 0, 60002, \"a06s01n02pd01s01\", 0, 428, 188, 1, 1000, 4, 12.5, 16) -> 1"));
    EXPECT_TRUE(has("ObjPreAddAniToPuz(61041, 11, 60014, \"a06s01n03pd09s02\", 0, 212, 219, 1, 1100, 14, 12.5, 16) -> 1"));
    EXPECT_TRUE(has("ObjPreAddImgToPuz(61042, 5, 60012, \"a06s01n03pd07l01.bmp\", 375, 123, 1, 1, 1000) -> 1"));
    // Counted by prefix, which leaves the still's coordinates open and fixes just its object,
    // presentation, close-up and file. The count has to be one, so a doubled row fails too.
    std::int32_t onThirtyFive = 0;
    for (const std::string& c : calls)
        if (c.starts_with("ObjPreAddImgToPuz(61046, 1, 60035, \"a06s01n03pd22l01.bmp\"")) ++onThirtyFive;
    EXPECT_EQ(onThirtyFive, 1);
    // The arches on the first partner's screens.
    EXPECT_TRUE(has("ObjPreAddImgToPuz(61002, 0, 60032, \"a06s01n03pd08l01.bmp\", 286, 124, 1, 1, 1010) -> 1"));

    // The arches with hessian: one display name, two stages, two icons.
    EXPECT_STREQ(app->GetObj(61020)->GetName(), "Arches with hessian");
    EXPECT_STREQ(app->GetObj(61021)->GetName(), "Arches with hessian");
    EXPECT_STREQ(app->GetObj(61020)->GetIcon(), "WindTrapA");
    EXPECT_STREQ(app->GetObj(61021)->GetIcon(), "WindTrapB");
    // The comparison is case-sensitive: this icon has a small t, unlike the two above.
    EXPECT_STREQ(app->GetObj(61008)->GetIcon(), "Windtrap");
}

TEST_F(Act6, EveryLevelAPresentationUsesIsBelowItsNodesLevelCount) {
    // Levels count from 0, so a node with three levels can take 0, 1 and 2. The helper returns how
    // many uses it looked at, and the expected 68 keeps the test from passing when it finds
    // nothing to check.
    const std::int32_t checked = ExpectPresentationLevelsBelowNodes(*app, A06DefinitionTable());
    EXPECT_EQ(checked, 68);
}
