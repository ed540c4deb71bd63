// Act 7's world definition run alone on the minimal install: its calls
// counted, what it registers, the sounds' settings, the state every hot
// spot and exit starts in, and the places where the registered world must
// answer in one way.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/GameWorldDefinitions.h"
#include "content/PlaceholderNames.h"
#include "content/aDefinitionTables.h"
#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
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

// gtest builds a new fixture for each test, so SetUp runs the definition again every time and each
// test reads a trace of its own run.
class Act7 : public ActsTestInstall {
protected:
    // Act 7 alone, as the start-up runs it, with the call trace on.
    void SetUp() override { RunActAlone(7, A07DefinitionTable(), &trace); }

    // The lines the act's definition wrote: after its name, up to the
    // registration state set after the last definition.
    Lines ActCalls() const {
        // The act is found in the trace by this text, so it must match the line the trace writes
        // when the act's definition begins.
        return ActDefinitionCalls(trace, "A07InitContent()");
    }

    // The area numbers of the object's hot spots that are on.
    std::set<std::int32_t> On(std::int32_t id) {
        std::set<std::int32_t> out;
        const aObject* o = app->GetObj(id);
        for (std::int32_t k = 0; o && k < o->AccesibilityCount(); ++k)
            if (o->GetAccesibility(k)->GetHotSpot()->GetActive()) out.insert(k);
        return out;
    }

    // SetUp hands out this object's address and ActCalls reads it afterwards, so it has to be a
    // member and not a local of SetUp.
    aTrace trace;
};

}  // namespace

// Compares two views of the same run: the calls as the trace logged them, and what the application
// holds afterwards. A call that is logged but leaves nothing behind shows up as a difference
// between the two.
TEST_F(Act7, RegistersThreeHundredAndNineteenCallsWithoutALine) {
    EXPECT_EQ(errors.Lines(), Lines{});
    const Lines calls = ActCalls();
    // This has to be a fatal check, because front() on an empty vector is undefined. The total
    // also catches a call whose name is not counted one by one below.
    ASSERT_EQ(calls.size(), 319u);
    EXPECT_EQ(calls.front(), "SetSpaceSoft(7) -> 1");
    // Every call succeeded.
    for (const std::string& line : calls) EXPECT_FALSE(line.ends_with("-> 0")) << line;
    // A trace line is a call's name, its arguments in parentheses and its result. Cutting at the
    // first parenthesis turns "SetSpaceSoft(7) -> 1" into "SetSpaceSoft". Looking up a name that
    // was never logged inserts 0, so a missing call reads as a wrong count.
    std::map<std::string, int> byName;
    for (const std::string& line : calls) ++byName[line.substr(0, line.find('('))];
    EXPECT_EQ(byName["AddPuz"], 17);
    EXPECT_EQ(byName["PuzAddBgrImg"], 17);
    EXPECT_EQ(byName["AddRot"], 5);
    EXPECT_EQ(byName["SetComBufLen"], 2);
    // These 8 exits and the 3 below make 11, which is the sum of the exits in the nodes table
    // further down: 1 + 2 + 5 + 2 + 1.
    EXPECT_EQ(byName["RotAddMovToRot"], 8);
    EXPECT_EQ(byName["RotAddMovToPuz"], 3);
    EXPECT_EQ(byName["PuzAddMovToRot"], 9);
    EXPECT_EQ(byName["AddObj"], 40);
    EXPECT_EQ(byName["SouAdd"], 20);
    EXPECT_EQ(byName["SouSetVol"], 2);
    // One sound for each of the 5 nodes and the 17 puzzles makes 22. The nodes' share is checked
    // below and the puzzles' share in the sounds test.
    EXPECT_EQ(byName["RotAddAmbSou"] + byName["PuzAddAmbSou"], 22);
    EXPECT_EQ(byName["VarDefByte"], 9);
    EXPECT_EQ(byName["ObjSetPuzAccKey"], 4);

    // Only act 7 ran, so the whole list belongs to it and its length must equal the number of
    // AddPuz calls. The same holds for the objects and AddObj.
    EXPECT_EQ(app->GetPuzList()->count, 17);
    EXPECT_EQ(app->GetObjList()->count, 40);
    // Maps a node's id to its level count and its number of exits.
    const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> nodes = {
        {7070201, {2, 1}}, {7070202, {5, 2}}, {7070203, {15, 5}}, {7070204, {8, 2}}, {7070301, {4, 1}},
    };
    // The loop visits only the ids in the table, so this count is what rules out a sixth node.
    ASSERT_EQ(app->GetRotList()->count, 5);
    for (const auto& [id, expected] : nodes) {
        aRotation* node = app->GetRot(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->GetLevelCount(), expected.first) << id;
        EXPECT_EQ(node->GetMovability()->count, expected.second) << id;
        EXPECT_EQ(node->GetAmbientSounds()->count, 1) << id;
    }
    // Summed over the objects, because an object may hold several hot spots: 70045 has at least
    // two and 71115 at least four, as the probes in a later test show.
    std::int32_t hotSpots = 0;
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i)
        hotSpots += app->GetObjList()->Get<aObject>(i)->AccesibilityCount();
    EXPECT_EQ(hotSpots, 37);

    // Byte variables 72001 to 72009, all 0 but 72006.
    std::vector<std::pair<std::uint32_t, std::int32_t>> bytes;
    // Copied into pairs so that a single comparison covers ids, values, order and length. An extra
    // variable fails it just as a missing one does.
    for (const aByte& b : app->GetVarStore()->Bytes()) bytes.emplace_back(b.id, b.value);
    const std::vector<std::pair<std::uint32_t, std::int32_t>> expected = {
        {72001, 0}, {72002, 0}, {72003, 0}, {72004, 0}, {72005, 0}, {72006, 1}, {72007, 0}, {72008, 0}, {72009, 0}};
    EXPECT_EQ(bytes, expected);

    // The star key is named by the placeholder table, the other items as given.
    ASSERT_NE(app->GetObj(70009), nullptr);
    EXPECT_STREQ(app->GetObj(70009)->GetName(), "Star Key");
    EXPECT_STREQ(app->GetObj(70009)->GetIcon(), "a07s02s03_keyStar");
    EXPECT_STREQ(app->GetObj(70050)->GetName(), "Nozzle");
    EXPECT_STREQ(app->GetObj(70051)->GetIcon(), "a07s02s03_bellowsNozzle");
}

TEST_F(Act7, HotSpotsAndExitsStartAsTheScriptsExpectThemAndEveryPresentationIsHidden) {
    // Listed by object, not by hot spot: if an id is in this set, all of that object's hot spots
    // must start off.
    const std::set<std::int32_t> off = {70005, 70011, 70024, 70030, 70031, 70032, 70036};
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) {
        const aObject& o = *app->GetObjList()->Get<aObject>(i);
        const auto id = static_cast<std::int32_t>(o.Id());
        for (std::int32_t k = 0; k < o.AccesibilityCount(); ++k)
            EXPECT_EQ(o.GetAccesibility(k)->GetHotSpot()->GetActive(), off.count(id) ? 0 : 1) << id << " " << k;
        for (std::int32_t k = 0; k < o.PresentationCount(); ++k)
            EXPECT_FALSE(o.GetPresentation(k)->IsShown()) << id << " " << k;
    }
    // Exits: the way down to 7070301 and the two ways to 71011 are off.
    const std::set<std::pair<std::int32_t, std::int32_t>> offExits = {{7070204, 1}, {7070203, 3}, {7070203, 4}};
    for (std::int32_t i = 0; i < app->GetRotList()->count; ++i) {
        aRotation& node = *app->GetRotList()->Get<aRotation>(i);
        for (std::int32_t k = 0; k < node.GetMovability()->count; ++k) {
            const aMovability& m = *node.GetMovability()->Get<aMovability>(k);
            // Exits are looked up by node and index together, so an entry excuses one exit only.
            // For 7070203, indexes 3 and 4 must be off while 0 to 2 must be on.
            const bool isOff = offExits.count({static_cast<std::int32_t>(node.Id()), k}) != 0;
            EXPECT_EQ(m.GetHotSpot()->GetActive(), isOff ? 0 : 1) << node.Id() << " " << k;
        }
    }
    // The puzzles' exits have no exceptions: every one must start on.
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) {
        aPuzzle& puzzle = *app->GetPuzList()->Get<aPuzzle>(i);
        for (std::int32_t k = 0; k < puzzle.GetMovability()->count; ++k)
            EXPECT_EQ(puzzle.GetMovability()->Get<aMovability>(k)->GetHotSpot()->GetActive(), 1) << puzzle.Id();
    }
    // The two ways to 71011 keep their upside-down rectangles.
    aRotation& node = *app->GetRot(7070203);
    // Top is the larger number here, 495 against 455. Code that sorted the two edges while
    // registering them would swap the values and fail these checks.
    for (std::int32_t k : {3, 4}) {
        const aMovability& m = *node.GetMovability()->Get<aMovability>(k);
        EXPECT_EQ(m.GetType(), aMovability::kNodeToPuzzle);
        EXPECT_EQ(m.GetTargetId(), 71011u);
        EXPECT_EQ(m.GetHotSpot()->GetTop(), 495);
        EXPECT_EQ(m.GetHotSpot()->GetBottom(), 455);
    }
    const aMovability& toLock = *node.GetMovability()->Get<aMovability>(2);
    EXPECT_EQ(toLock.GetTargetId(), 71004u);
    // 85.7 has no exact binary form, so the angles are compared with gtest's small float
    // tolerance.
    EXPECT_FLOAT_EQ(toLock.GetLeaveAlpha(), 330.0F);
    EXPECT_FLOAT_EQ(toLock.GetLeaveFov(), 85.7F);
    EXPECT_EQ(toLock.GetTurnMode(), 2);
}

TEST_F(Act7, PlacesAnswerAsTheScriptsExpect) {
    using Setup = void (*)(aApplication&);
    const Setup none = nullptr;
    // A lambda without captures converts to the plain function pointer that Setup is. Nothing
    // turns 70039 on again, so a case using this must come after those that need the slot.
    const Setup slotOff = [](aApplication& a) { a.ObjSetAccOff(70039); };
    enum class Probe { Click, Key };
    // For a click, x and y are the point on the place. For a key, y is not used. An empty expected
    // value means that nothing answers.
    struct Case {
        const char* what;
        Setup setup;  // applied in turn: later cases see earlier changes
        Probe probe;
        std::int32_t place, x, y;  // the key in x
        ActsHit expected;
    };
    // The first and last rows click the same point, 490, 290. With its hot spot on, 70039 answers;
    // once slotOff has run, 70042 does. In the Escape rows one object, 71115, answers on four
    // places, each through a different hot spot, 0 to 3.
    const Case cases[] = {
        {"the crescent slot, over the keys' picture", none, Probe::Click, 71001, 490, 290, {70039, 0}},
        {"the star slot", none, Probe::Click, 71001, 260, 340, {70038, 0}},
        {"the cross slot", none, Probe::Click, 71001, 400, 310, {70040, 0}},
        {"the way to 71015", none, Probe::Click, 71001, 200, 200, {70047, 0}},
        {"the bottom band is the exit, not an object", none, Probe::Click, 71001, 300, 460, {}},
        {"the prayer mat's second spot", none, Probe::Click, 71015, 400, 200, {70045, 1}},
        {"Escape on 71009", none, Probe::Key, 71009, 27, 0, {71115, 0}},
        {"Escape on 71010", none, Probe::Key, 71010, 27, 0, {71115, 1}},
        {"Escape on 71014", none, Probe::Key, 71014, 27, 0, {71115, 2}},
        {"Escape on 71018", none, Probe::Key, 71018, 27, 0, {71115, 3}},
        {"Escape on the slots finds nothing", none, Probe::Key, 71001, 27, 0, {}},
        {"the slot off: the keys' picture answers beneath it", slotOff, Probe::Click, 71001, 490, 290, {70042, 0}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure message, which would otherwise not tell which
        // row failed.
        SCOPED_TRACE(c.what);
        if (c.setup) c.setup(*app);
        aPuzzle* puzzle = app->GetPuz(c.place);
        ASSERT_NE(puzzle, nullptr);
        const ActsHit hit = c.probe == Probe::Key ? PressKey(*puzzle, c.x) : HitObject(*puzzle, c.x, c.y);
        EXPECT_EQ(hit, c.expected);
    }
    // The way down from 7070204 lies between its two other spots.
    aRotation& node = *app->GetRot(7070204);
    // Exit 1 starts off, as the test of starting states checks, so it must be turned on before a
    // hit can find it.
    app->RotSetMovRanOn(7070204, 1, 1);
    EXPECT_EQ(HitExit(node, 1300, 0), (ActsExitHit{1, 7070301}));
    EXPECT_EQ(HitExit(node, 2400, 0), (ActsExitHit{0, 7070203}));
    EXPECT_EQ(HitExit(node, 1100, 0), ActsExitHit{});
}

TEST_F(Act7, SoundsTakeTheirClassSettingsAndTheSpeakersCodes) {
    const aPtrArray& sounds = NoiceTable();
    // One entry for each of the 20 SouAdd calls counted in the first test.
    ASSERT_EQ(sounds.count, 20);
    // The speaker macros expand to string literals, which the compiler joins with the literal that
    // follows, so each row ends in one complete file name.
    const ExpectedSound expected[] = {
        // The background-music source with the ambient-effect chunk. The
        // name is the file found for the stem: this install holds .wav.
        {70000, 2, 1, 5, "TRACK14.wav"},
        {70001, 2, 1, 5, "TRACK31.wav"},
        {73001, 5, 1, 7, KESTRIN_SPEAKER_A07_SEEKER "_Dia551.wav"},
        {73007, 5, 1, 7, KESTRIN_SPEAKER_A07_KEEPER "_Dia568.wav"},
        {73014, 5, 1, 7, KESTRIN_SPEAKER_A07_KEEPER "_Dia574.wav"},
        {73017, 5, 1, 7, KESTRIN_SPEAKER_A07_KEEPER "_Dia549.wav"},
        {73018, 5, 1, 7, KESTRIN_SPEAKER_A07_CALLER "_Dia550.wav"},
        {73019, 5, 1, 7, KESTRIN_SPEAKER_A07_SEEKER "_Dia556.wav"},
    };
    ExpectSoundSettings(expected);
    // No 73013; 70000 plays nowhere, 70001 on every place of the act.
    EXPECT_EQ(NoiceIdFind(73013), nullptr);
    EXPECT_EQ(NoiceIdFind(70000)->volume, 70);
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) {
        aPuzzle& puzzle = *app->GetPuzList()->Get<aPuzzle>(i);
        EXPECT_EQ(puzzle.GetAmbientSounds()->count, 1) << puzzle.Id();
    }

    // The animation ids the idle pauses wait for, on the presentations they
    // pause.
    struct Id {
        // The presentation is an index within the object. onNode picks which of its two animation
        // lists is read, the node's or the puzzle's.
        std::int32_t object, presentation;
        bool onNode;
        std::uint32_t id;
    };
    const Id ids[] = {{71048, 3, false, 70001}, {71048, 4, false, 70002}, {70011, 0, true, 70003},
                      {70011, 1, true, 70004},  {70011, 2, true, 70005}};
    for (const Id& i : ids) {
        SCOPED_TRACE(i.id);
        const aObjectPresentation* pre = app->GetObj(i.object)->GetPresentation(i.presentation);
        ASSERT_NE(pre, nullptr);
        if (i.onNode) {
            // Exactly one animation is required, so index 0 is the only element that could carry
            // the id.
            ASSERT_EQ(pre->RotationAnimationCount(), 1);
            EXPECT_EQ(pre->GetRotationAnimation(0)->GetID(), i.id);
        } else {
            ASSERT_EQ(pre->PuzzleAnimationCount(), 1);
            EXPECT_EQ(pre->GetPuzzleAnimation(0)->GetID(), i.id);
        }
    }
}

TEST_F(Act7, EveryLevelAPresentationUsesIsBelowItsNodesLevelCount) {
    const std::int32_t checked = ExpectPresentationLevelsBelowNodes(*app, A07DefinitionTable());
    // Levels count from 0, so a node with 5 levels, such as 7070202, allows 0 to 4. The number of
    // checked uses is compared too, since a check that found nothing to look at would otherwise
    // pass.
    EXPECT_EQ(checked, 36);
}
