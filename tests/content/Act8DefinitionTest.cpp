// Act 8's world definition on the minimal install, run after the system
// space (whose overlay close-up holds one of its animations) and act 6
// (whose crowd it plays): its calls counted, what it registers, the state
// every hot spot and exit starts in, the visit's copy of scene 2, the
// presentations the scripts name, the sounds' settings and names and the
// music on every place.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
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
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aVar.h"
#include "world/tools/aTrace.h"

namespace {

using Lines = std::vector<std::string>;

// Unlike act 7, this act cannot be tested alone: one of its presentations sits on puzzle 1 of the
// system space, and its places play sound 60000 of act 6. All three spaces are therefore
// registered before each test.
class Act8 : public ActsTestInstall {
protected:
    // The system space, act 6 and act 8, in the start-up's order, with the
    // call trace on.
    void SetUp() override {
        // Each row pairs a space's number with its definition table. The install is prepared for
        // the same three spaces that are run below.
        const ActsSpaceTable tables[] = {
            {100, SysDefinitionTable()}, {6, A06DefinitionTable()}, {8, A08DefinitionTable()}};
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test's body, so no test runs on an install
        // that was not prepared.
        ASSERT_TRUE(Prepare(tables, error, kSoundClassFlIni)) << error;
        // Only the members assigned here differ from a default object. The acts array counts from
        // 0, so index 5 is act 6 and index 7 is act 8.
        aWorldDefinitions some;
        some.system = GameWorldDefinitions().system;
        some.acts[5] = GameWorldDefinitions().acts[5];
        some.acts[7] = GameWorldDefinitions().acts[7];
        // The definitions and the trace must both be in place before InitContent, which runs the
        // definitions and logs their calls.
        app->SetWorldDefinitions(some);
        app->SetTrace(&trace);
        app->InitContent();
        // Tracing ends here, so calls a test makes later do not join the log.
        app->SetTrace(nullptr);
    }

    // The lines act 8's definition wrote: after its name, up to the
    // registration state set after the last definition.
    Lines ActCalls() const {
        // The trace also holds the calls of the system space and act 6, so the act's own part has
        // to be cut out by its name.
        return ActDefinitionCalls(trace, "A08InitContent()");
    }

    // Gives null for an object that is not registered instead of dereferencing it, so a caller can
    // assert on the result.
    const aObjectPresentation* Pre(std::int32_t object, std::int32_t index) {
        const aObject* o = app->GetObj(object);
        return o ? o->GetPresentation(index) : nullptr;
    }

    // The sounds attached to a place, as (sound, volume), in order.
    static std::vector<std::pair<std::uint32_t, std::int32_t>> Ambient(aPtrArray& list) {
        // Keeps the list's order and length: an entry without a sound is kept as id 0, so it still
        // makes a comparison fail instead of vanishing.
        std::vector<std::pair<std::uint32_t, std::int32_t>> out;
        for (std::int32_t i = 0; i < list.count; ++i) {
            const aSoundItem* a = list.Get<aSoundItem>(i);
            out.emplace_back(a->sound ? a->sound->id : 0u, a->volume);
        }
        return out;
    }

    aTrace trace;
};

constexpr std::int32_t kScene1[] = {8080101, 8080102, 8080103, 8080104};
constexpr std::int32_t kScene2[] = {8080201, 8080202, 8080203, 8080204, 8080205, 8080206};
// Runs parallel to kScene2: the same index gives a node and its copy, and the ids differ by
// 900000, as in 8080203 and 8980203. The comparison of the two scenes relies on this order.
constexpr std::int32_t kVisit[] = {8980201, 8980202, 8980203, 8980204, 8980205, 8980206};

}  // namespace

// Goes from the log to the registered world: first the calls by name, then the nodes, buffers,
// variables and bag items those calls must have left.
TEST_F(Act8, RegistersSixHundredAndTwentyOneCallsWithoutALine) {
    EXPECT_EQ(errors.Lines(), Lines{});
    const Lines calls = ActCalls();
    ASSERT_EQ(calls.size(), 621u);
    EXPECT_EQ(calls.front(), "SetSpaceSoft(8) -> 1");
    for (const std::string& line : calls) EXPECT_FALSE(line.ends_with("-> 0")) << line;
    std::map<std::string, int> byName;
    for (const std::string& line : calls) ++byName[line.substr(0, line.find('('))];
    // The whole map is compared, so a call under a name not listed here fails as well. The counts
    // add up to the 621 lines checked above.
    const std::map<std::string, int> expected = {
        {"SetSpaceSoft", 1},     {"AddPuz", 35},           {"PuzAddBgrImg", 35},
        {"AddRot", 16},          {"SetComBufLen", 5},      {"RotAddMovToRot", 50},
        {"RotSetMovToRot", 50},  {"PuzAddMovToRot", 4},    {"PuzSetMovToRot", 4},
        {"AddObj", 36},          {"ObjAddRotAcc", 15},     {"ObjAddPuzAcc", 4},
        {"ObjAddPre", 70},       {"ObjPreAddImgToRot", 14}, {"ObjPreAddImgToPuz", 9},
        {"ObjPreAddAniToRot", 44}, {"ObjPreSetAniIdeOnRot", 22}, {"ObjPreAddAniToPuz", 34},
        {"SouAdd", 102},         {"SouSetVol", 5},         {"RotAddAmbSou", 14},
        {"PuzAddAmbSou", 47},    {"VarDefByte", 5},
    };
    EXPECT_EQ(byName, expected);

    // Node: level count, exits, and the decompression buffer where one is set.
    struct Node {
        std::int32_t id, levels, exits;
    };
    // The exits add up to 50, the number of RotAddMovToRot calls: 30 on the nodes of scenes 1 and
    // 2, and 20 on the copy. The copy's nodes have no levels, as does 8080201.
    const Node nodes[] = {
        {8080101, 12, 2}, {8080102, 12, 2}, {8080103, 12, 4}, {8080104, 5, 1}, {8080201, 0, 2}, {8080202, 3, 4},
        {8080203, 3, 4},  {8080204, 3, 4},  {8080205, 3, 3},  {8080206, 3, 4}, {8980201, 0, 1}, {8980202, 0, 4},
        {8980203, 0, 4},  {8980204, 0, 4},  {8980205, 0, 3},  {8980206, 0, 4},
    };
    for (const Node& n : nodes) {
        aRotation* node = app->GetRot(n.id);
        ASSERT_NE(node, nullptr) << n.id;
        EXPECT_EQ(node->GetLevelCount(), n.levels) << n.id;
        EXPECT_EQ(node->GetMovability()->count, n.exits) << n.id;
    }
    // Compared as an ordered list of calls with their arguments. The loop below cuts each line
    // after the closing parenthesis, because the result was already checked for all calls.
    const std::vector<std::string> buffers = {"SetComBufLen(8080101, 1200000)", "SetComBufLen(8080102, 1800000)",
                                              "SetComBufLen(8080103, 2500000)", "SetComBufLen(8080204, 1700000)",
                                              "SetComBufLen(8980204, 1700000)"};
    std::vector<std::string> seen;
    for (const std::string& line : calls)
        if (line.starts_with("SetComBufLen")) seen.push_back(line.substr(0, line.find(')') + 1));
    EXPECT_EQ(seen, buffers);

    std::vector<std::pair<std::uint32_t, std::int32_t>> bytes;
    // The store also holds variables of the other spaces that ran, so only ids from 80000 to 89999
    // are taken.
    for (const aByte& b : app->GetVarStore()->Bytes())
        if (b.id >= 80000 && b.id < 90000) bytes.emplace_back(b.id, b.value);
    const std::vector<std::pair<std::uint32_t, std::int32_t>> vars = {
        {80000, 0}, {80001, 0}, {80002, 0}, {80003, 0}, {80004, 0}};
    EXPECT_EQ(bytes, vars);

    // The bag items and their icons.
    const std::map<std::int32_t, std::pair<std::string, std::string>> items = {
        {82001, {"Empty water bucket", "a08s01bucket"}}, {82002, {"Rag", "a08s01cloth"}},
        {82003, {"Piece of soap", "a08s01soap"}},        {82006, {"Full water bucket", "a08s01bucketW"}},
        {82007, {"Wet rag", "a08s01cloth"}},             {82008, {"Soaped rag", "a08s01cloth"}},
        {82019, {"Wet soaped rag", "a08s01cloth"}},
    };
    for (const auto& [id, names] : items) {
        const aObject* o = app->GetObj(id);
        ASSERT_NE(o, nullptr) << id;
        EXPECT_EQ(o->GetName(), names.first) << id;
        EXPECT_EQ(o->GetIcon(), names.second) << id;
    }
}

TEST_F(Act8, HotSpotsAndExitsStartAsTheScriptsExpectThemAndEveryPresentationIsHidden) {
    // As for act 7, an id here means that all hot spots of that object start off.
    const std::set<std::int32_t> off = {82112, 82115, 82116};
    std::int32_t objects = 0;
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) {
        const aObject& o = *app->GetObjList()->Get<aObject>(i);
        const auto id = static_cast<std::int32_t>(o.Id());
        // The list also holds objects of the system space and act 6. Act 8's have ids from 82000
        // to 82999, and the rest are skipped.
        if (id < 82000 || id >= 83000) continue;
        ++objects;
        for (std::int32_t k = 0; k < o.AccesibilityCount(); ++k)
            EXPECT_EQ(o.GetAccesibility(k)->GetHotSpot()->GetActive(), off.count(id) ? 0 : 1) << id << " " << k;
        for (std::int32_t k = 0; k < o.PresentationCount(); ++k)
            EXPECT_FALSE(o.GetPresentation(k)->IsShown()) << id << " " << k;
    }
    // Matches the 36 AddObj calls. Without it, a wrong id range could skip every object and the
    // loop would still pass.
    EXPECT_EQ(objects, 36);

    // Only the way down from 8080103 to scene 2 starts off; close-ups' bands
    // are on.
    for (const std::span<const std::int32_t> group :
         {std::span<const std::int32_t>(kScene1), std::span<const std::int32_t>(kScene2),
          std::span<const std::int32_t>(kVisit)}) {
        for (std::int32_t id : group) {
            aRotation& node = *app->GetRot(id);
            for (std::int32_t k = 0; k < node.GetMovability()->count; ++k) {
                const aMovability& m = *node.GetMovability()->Get<aMovability>(k);
                // 8080103 has four exits, and index 3 is the last of them. It is the one exception
                // among the 50 node exits.
                const bool isOff = id == 8080103 && k == 3;
                EXPECT_EQ(m.GetHotSpot()->GetActive(), isOff ? 0 : 1) << id << " " << k;
            }
        }
    }
    // Pins the exit that starts off by its target and rectangle, so a change in the order of the
    // exits cannot leave the wrong one off unnoticed.
    const aMovability& down = *app->GetRot(8080103)->GetMovability()->Get<aMovability>(3);
    EXPECT_EQ(down.GetTargetId(), 8080201u);
    EXPECT_EQ(down.GetHotSpot()->GetLeft(), 2153);
    EXPECT_EQ(down.GetHotSpot()->GetTop(), -131);
    EXPECT_EQ(down.GetHotSpot()->GetRight(), 2358);
    EXPECT_EQ(down.GetHotSpot()->GetBottom(), 271);
    // These four close-ups account for the four PuzAddMovToRot calls. Each entry gives the
    // close-up and the node its single exit leads to.
    const std::map<std::int32_t, std::uint32_t> bands = {
        {81054, 8080102}, {81055, 8080103}, {81057, 8080103}, {81058, 8080204}};
    for (const auto& [id, target] : bands) {
        aPuzzle& puzzle = *app->GetPuz(id);
        // Fatal, because the next line reads index 0.
        ASSERT_EQ(puzzle.GetMovability()->count, 1) << id;
        const aMovability& m = *puzzle.GetMovability()->Get<aMovability>(0);
        EXPECT_EQ(m.GetTargetId(), target) << id;
        EXPECT_EQ(m.GetHotSpot()->GetActive(), 1) << id;
    }
}

TEST_F(Act8, TheVisitsCopyOfSceneTwoHasNoWayBackNoFiguresAndNoMusic) {
    // Each copy node's exits lead where scene 2's lead, in the copy, with the
    // same rectangles; the first node's way back to scene 1 is missing, so
    // its way on is index 0 (index 1 in scene 2).
    for (std::size_t n = 0; n < std::size(kVisit); ++n) {
        SCOPED_TRACE(kVisit[n]);
        // A copy and its original are paired by their position in the two arrays.
        aRotation& copy = *app->GetRot(kVisit[n]);
        aRotation& scene2 = *app->GetRot(kScene2[n]);
        // Each exit becomes its target, left and right edge and leaving angle. The vectors keep
        // the exits' order, so the copy must also list them in the same order as scene 2.
        std::vector<std::tuple<std::uint32_t, std::int32_t, std::int32_t, float>> fromScene2, fromCopy;
        for (std::int32_t k = 0; k < scene2.GetMovability()->count; ++k) {
            const aMovability& m = *scene2.GetMovability()->Get<aMovability>(k);
            // Left out because the copy has no way back to scene 1. This shortens the list of
            // 8080201 from two exits to one, which is what 8980201 has.
            if (m.GetTargetId() == 8080103) continue;
            // Adding 900000 turns a target in scene 2 into its counterpart in the copy: 8080202
            // becomes 8980202. The result can then be compared directly with the copy's own
            // target.
            fromScene2.emplace_back(m.GetTargetId() + 900000, m.GetHotSpot()->GetLeft(), m.GetHotSpot()->GetRight(),
                                    m.GetLeaveAlpha());
        }
        for (std::int32_t k = 0; k < copy.GetMovability()->count; ++k) {
            const aMovability& m = *copy.GetMovability()->Get<aMovability>(k);
            fromCopy.emplace_back(m.GetTargetId(), m.GetHotSpot()->GetLeft(), m.GetHotSpot()->GetRight(),
                                  m.GetLeaveAlpha());
        }
        EXPECT_EQ(fromCopy, fromScene2);
        EXPECT_EQ(copy.GetPresentations().count, 0);
        EXPECT_EQ(copy.GetAmbientSounds()->count, 0);
        EXPECT_EQ(copy.GetAccesibility()->count, 0);
    }
    aRotation& first = *app->GetRot(8980201);
    ASSERT_EQ(first.GetMovability()->count, 1);
    EXPECT_EQ(first.GetMovability()->Get<aMovability>(0)->GetTargetId(), 8980202u);
    // The same point, 2200, 0, is tried on both nodes. The copy answers with index 0 and scene 2
    // with index 1, so a script that names this exit by index must know which of the two scenes it
    // is in.
    EXPECT_EQ(HitExit(first, 2200, 0), (ActsExitHit{0, 8980202}));
    EXPECT_EQ(HitExit(first, 400, 0), ActsExitHit{});
    EXPECT_EQ(HitExit(*app->GetRot(8080201), 2200, 0), (ActsExitHit{1, 8080202}));
    // The copy's nodes read scene 2's files.
    for (const std::string& line : ActCalls()) {
        // All six copy nodes have ids that begin with 89802, so this prefix picks exactly their
        // AddRot calls.
        if (!line.starts_with("AddRot(89802")) continue;
        EXPECT_NE(line.find("\"A08S02N0"), std::string::npos) << line;
    }
}

// Scripts name a presentation by its index within the object, so an empty one still matters: it
// keeps its place in the count, and dropping one would move any that follow.
TEST_F(Act8, PresentationsHoldWhatTheScriptsShowAndTheEmptyOnesStayEmpty) {
    // 82033: its first presentation holds two pictures, its last none.
    ASSERT_EQ(app->GetObj(82033)->PresentationCount(), 3);
    EXPECT_EQ(Pre(82033, 0)->ImageCount(), 2);
    EXPECT_EQ(Pre(82033, 1)->ImageCount(), 1);
    EXPECT_EQ(Pre(82033, 2)->ImageCount(), 0);
    EXPECT_EQ(Pre(82033, 2)->PuzzleAnimationCount(), 0);
    // 82137: three node animations, then an empty fourth.
    ASSERT_EQ(app->GetObj(82137)->PresentationCount(), 4);
    for (std::int32_t k = 0; k < 3; ++k) EXPECT_EQ(Pre(82137, k)->RotationAnimationCount(), 1) << k;
    EXPECT_EQ(Pre(82137, 3)->RotationAnimationCount(), 0);
    EXPECT_EQ(Pre(82137, 3)->ImageCount(), 0);

    // 82030's sixth animation is the overlay close-up's; the other five lie
    // on the closing chain's close-ups.
    auto holds = [](aPuzzle* puzzle, const aObjectPresentation* pre) {
        // Compares addresses, so it finds this very presentation on the puzzle and not merely one
        // with the same content.
        const aPtrArray& list = puzzle->AnimatedPresentations();
        for (std::int32_t i = 0; i < list.count; ++i)
            if (list.Get<aObjectPresentation>(i) == pre) return true;
        return false;
    };
    ASSERT_EQ(app->GetObj(82030)->PresentationCount(), 6);
    // Puzzle 1 belongs to the system space, which is why that space has to be registered before
    // act 8.
    EXPECT_TRUE(holds(app->GetPuz(1), Pre(82030, 5)));
    // Entry k is the close-up that holds presentation k of 82030. 81022 appears twice because it
    // holds the first two.
    const std::int32_t closing[] = {81022, 81022, 81023, 81024, 81025};
    for (std::int32_t k = 0; k < 5; ++k) {
        EXPECT_TRUE(holds(app->GetPuz(closing[k]), Pre(82030, k))) << k;
        EXPECT_FALSE(holds(app->GetPuz(1), Pre(82030, k))) << k;
    }

    // The animation ids the idle pauses wait for, each on the element of its
    // presentation that the table names (82138's and 82141's on 8080104).
    struct Id {
        // The element is the index within the presentation's node animations, needed because one
        // presentation can hold several.
        std::int32_t object, presentation, element;
        std::uint32_t id;
    };
    // The 22 rows match the 22 ObjPreSetAniIdeOnRot calls counted in the first test, so each such
    // call has its row.
    const Id ids[] = {
        {82138, 0, 3, 86001}, {82138, 1, 3, 86002}, {82131, 0, 2, 86004}, {82132, 0, 2, 86005},
        {82132, 1, 2, 86006}, {82141, 0, 3, 86009}, {82135, 0, 0, 86011}, {82137, 0, 0, 86012},
        {82137, 1, 0, 86013}, {82136, 0, 0, 86014}, {82136, 1, 0, 86015}, {82136, 2, 0, 86016},
        {82135, 1, 0, 86018}, {82135, 2, 0, 86019}, {82135, 3, 0, 86020}, {82135, 4, 0, 86021},
        {82137, 2, 0, 86022}, {82136, 3, 0, 86025}, {82136, 4, 0, 86026}, {82140, 0, 2, 86030},
        {82140, 1, 2, 86031}, {82142, 0, 3, 86032},
    };
    for (const Id& i : ids) {
        SCOPED_TRACE(i.id);
        const aObjectPresentation* pre = Pre(i.object, i.presentation);
        ASSERT_NE(pre, nullptr);
        // Makes sure the named element exists. The loop below would otherwise never reach it and
        // could pass without seeing the id.
        ASSERT_GT(pre->RotationAnimationCount(), i.element);
        // Checks the other elements as well, which must keep id 0. For 82138's first presentation,
        // element 3 has 86001 and elements 0 to 2 have 0, so an id set on the wrong element fails
        // twice.
        for (std::int32_t k = 0; k < pre->RotationAnimationCount(); ++k)
            EXPECT_EQ(pre->GetRotationAnimation(k)->GetID(), k == i.element ? i.id : 0u) << k;
    }
}

TEST_F(Act8, SoundsTakeTheirClassSettingsAndTheSpeakersCodes) {
    // kSoundClassFlIni gives every class its own chunk: background music 3,
    // ambient effects 5, dialogue 7. The names are the files found for the
    // stems: this install holds .wav.
    const ExpectedSound expected[] = {
        {85000, 2, 1, 3, "a08_write.wav", 100},
        {85001, 2, 1, 3, "a08_turn.wav", 100},
        {83001, 2, 1, 5, "TRACK06.wav"},
        {83002, 2, 1, 5, "TRACK04.wav"},
        {83003, 2, 1, 5, "TRACK19.wav", 100},
        {84012, 5, 1, 7, KESTRIN_A08_SPEAKER4 "_Dia398.wav"},
        {84005, 5, 1, 7, KESTRIN_SPEAKER_A07_KEEPER "_Dia391.wav"},
        {84001, 5, 1, 7, KESTRIN_A08_SPEAKER5 "_Dia387.wav"},
        {84023, 5, 1, 7, KESTRIN_A08_SPEAKER6 "_Dia409.wav"},
        {84020, 5, 1, 7, KESTRIN_A08_SPEAKER7 "_Dia406.wav"},
        {89000, 5, 1, 7, KESTRIN_A08_SPEAKER8 "_Dia450.wav"},
        {89001, 5, 1, 7, KESTRIN_SPEAKER_A07_KEEPER "_Dia451.wav"},
        {89002, 5, 1, 7, KESTRIN_A08_SPEAKER8 "__Dia452.wav"},
        {89018, 5, 1, 7, KESTRIN_A08_SPEAKER8 "__Dia470.wav"},
        {84057, 5, 1, 7, KESTRIN_A08_SPEAKER9 "_Dia661a.wav"},
        {84070, 5, 1, 7, KESTRIN_A08_SPEAKER4 "_dia674.wav"},
        {84078, 5, 1, 7, KESTRIN_A08_SPEAKER4 "_Dia682.wav"},
    };
    ExpectSoundSettings(expected);
    // 97 dialogues: 84001 to 84078 and 89000 to 89018 without any gap.
    std::int32_t dialogues = 0;
    // Each comparison adds 1 when the sound exists and 0 when not. The ranges hold 78 and 19 ids,
    // so 97 means no gap in either. With the five other sounds listed above, that makes the 102
    // SouAdd calls.
    for (std::uint32_t id = 84001; id <= 84078; ++id) dialogues += NoiceIdFind(id) != nullptr;
    for (std::uint32_t id = 89000; id <= 89018; ++id) dialogues += NoiceIdFind(id) != nullptr;
    EXPECT_EQ(dialogues, 97);
    // The ids just outside the first range must be free, so the dialogues begin at 84001 and stop
    // at 84078.
    EXPECT_EQ(NoiceIdFind(84000), nullptr);
    EXPECT_EQ(NoiceIdFind(84079), nullptr);
}

TEST_F(Act8, MusicAndTheCrowdPlayOnTheirPlacesAndNowhereElse) {
    using Attached = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    // Sound 60000 is act 6's crowd, which exists only because SetUp runs act 6 first. The second
    // number of each pair is the volume on that place, and the order is the order of attachment.
    const Attached scene1 = {{83002, 80}, {60000, 75}};
    const Attached scene2 = {{83001, 80}};
    const Attached none = {};
    // Whole lists are compared, so an extra sound fails too. Two sounds on four nodes and one on
    // six make the 14 RotAddAmbSou calls.
    for (std::int32_t id : kScene1) EXPECT_EQ(Ambient(*app->GetRot(id)->GetAmbientSounds()), scene1) << id;
    for (std::int32_t id : kScene2) EXPECT_EQ(Ambient(*app->GetRot(id)->GetAmbientSounds()), scene2) << id;
    for (std::int32_t id : kVisit) EXPECT_EQ(Ambient(*app->GetRot(id)->GetAmbientSounds()), none) << id;

    // 19 places with both scene 1 sounds, eight with scene 2's and 81050 with the music alone give
    // 38 + 8 + 1 = 47, the number of PuzAddAmbSou calls. The other seven must stay silent.
    const std::map<std::int32_t, Attached> puzzles = {
        {81004, scene1}, {81005, scene1}, {81006, scene1}, {81054, scene1}, {81007, scene1}, {81008, scene1},
        {81009, scene1}, {81030, scene1}, {81033, scene1}, {81034, scene1}, {81035, scene1}, {81036, scene1},
        {81037, scene1}, {81038, scene1}, {81055, scene1}, {81027, scene1}, {81028, scene1}, {81029, scene1},
        {81057, scene1}, {81017, scene2}, {81018, scene2}, {81019, scene2}, {81020, scene2}, {81021, scene2},
        {81058, scene2}, {81050, {{83002, 80}}}, {81051, scene2}, {81052, scene2}, {81060, none}, {81022, none},
        {81023, none},  {81024, none},  {81025, none},  {81026, none},  {81056, none},
    };
    // A map silently drops a repeated key, so the size shows that all 35 puzzles of the act are
    // really listed.
    ASSERT_EQ(puzzles.size(), 35u);
    for (const auto& [id, attached] : puzzles) {
        aPuzzle* puzzle = app->GetPuz(id);
        ASSERT_NE(puzzle, nullptr) << id;
        EXPECT_EQ(Ambient(*puzzle->GetAmbientSounds()), attached) << id;
    }
}

TEST_F(Act8, EveryLevelAPresentationUsesIsBelowItsNodesLevelCount) {
    const std::int32_t checked = ExpectPresentationLevelsBelowNodes(*app, A08DefinitionTable());
    // Equals the 14 pictures and 44 animations that the first test counts as added to nodes, so
    // each of these uses was checked. A node with 3 levels allows 0 to 2, and one with no levels
    // allows none.
    EXPECT_EQ(checked, 58);
}
