// Act 4's world definition run alone on the minimal install: what it
// registers, counted; the second node set beside the first; the animation
// ids on the animations the scripts wait for; the dialogue and music files
// with their settings; the variables in their order; and the coin tables the
// definition copies from the coins' registered places, on every run.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/PlaceholderNames.h"
#include "content/aDefinitionTables.h"
#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "tests/support/ActsTestInstall.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/script/aVar.h"

namespace {

using Lines = std::vector<std::string>;
using Point = std::pair<std::int32_t, std::int32_t>;

class Act4 : public ActsTestInstall {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(RunActAlone(4, A04DefinitionTable())); }

    std::int16_t Word(std::uint32_t id) { return app->VarGetWord(id); }
    // The coin tables as the words hold them: pairs 1 to 10 from `base`.
    std::vector<Point> Table(std::uint32_t base) {
        std::vector<Point> out;
        for (std::uint32_t k = 1; k <= 10; ++k) out.emplace_back(Word(base + 2 * k), Word(base + 2 * k + 1));
        return out;
    }
};

const std::vector<Point> kGold = {{290, 361}, {363, 322}, {279, 272}, {463, 266}, {370, 251},
                                  {155, 261}, {150, 172}, {220, 133}, {300, 158}, {315, 83}};
const std::vector<Point> kCopper = {{415, 122}, {430, 227}, {218, 356}, {271, 231}, {381, 389},
                                    {0, 0},     {0, 0},     {0, 0},     {0, 0},     {0, 0}};

// The first set's nodes by scene 1 or not.
bool SceneOne(std::uint32_t node) { return (node / 100) % 100 == 1; }

}  // namespace

TEST_F(Act4, RegistersEveryElementOnceWithoutALine) {
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetSpace(), 4);
    EXPECT_EQ(app->GetPuzList()->count, 56);
    ASSERT_EQ(app->GetRotList()->count, 55);

    // Exits: 58 in the first set, 46 in the second, none from the second
    // set's scene 1 and none across the sets.
    std::int32_t firstSet = 0, secondSet = 0, ambient = 0;
    for (std::int32_t i = 0; i < app->GetRotList()->count; ++i) {
        aRotation* node = app->GetRotList()->Get<aRotation>(i);
        const bool second = node->Id() >= 4400000;
        const aPtrArray& exits = *node->GetMovability();
        (second ? secondSet : firstSet) += exits.count;
        if (second) {
            EXPECT_EQ(node->GetLevelCount(), 0) << node->Id();
            if (SceneOne(node->Id())) EXPECT_EQ(exits.count, 0) << node->Id();
        }
        for (std::int32_t e = 0; e < exits.count; ++e)
            EXPECT_EQ(exits.Get<aMovability>(e)->GetTargetId() >= 4400000, second) << node->Id() << " exit " << e;
        ambient += node->GetAmbientSounds()->count;
    }
    EXPECT_EQ(firstSet, 58);
    EXPECT_EQ(secondSet, 46);
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) {
        aPuzzle* puzzle = app->GetPuzList()->Get<aPuzzle>(i);
        EXPECT_EQ(puzzle->GetMovability()->count, 0) << puzzle->Id();
        ambient += puzzle->GetAmbientSounds()->count;
    }
    EXPECT_EQ(ambient, 61 + 48);
    // Neither the game-over node nor its picture has music.
    EXPECT_EQ(app->GetRot(4040107)->GetAmbientSounds()->count, 0);
    EXPECT_EQ(app->GetPuz(41298)->GetAmbientSounds()->count, 0);

    // Objects, their hot spots and presentations.
    ASSERT_EQ(app->GetObjList()->count, 23);
    std::int32_t hotSpots = 0, presentations = 0;
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) {
        const aObject& object = *app->GetObjList()->Get<aObject>(i);
        hotSpots += object.AccesibilityCount();
        presentations += object.PresentationCount();
        EXPECT_EQ(object.GetFlags(), 1) << object.Id();
    }
    EXPECT_EQ(hotSpots, 42);
    EXPECT_EQ(presentations, 83);
    EXPECT_EQ(app->GetObj(44444)->PresentationCount(), 35);
    EXPECT_STREQ(app->GetObj(41012)->GetName(), "Handle");
    EXPECT_STREQ(app->GetObj(41012)->GetIcon(), "a04s01_handle");
    EXPECT_STREQ(app->GetObj(49017)->GetIcon(), "goldcoin");
    EXPECT_STREQ(app->GetObj(49012)->GetIcon(), "coppercoin");

    // Variables in the definition's order, all 0.
    const aVar& vars = *app->GetVarStore();
    std::vector<std::uint32_t> bytes, words;
    for (const aByte& b : vars.Bytes()) {
        bytes.push_back(b.id);
        EXPECT_EQ(b.value, 0) << b.id;
    }
    for (const aWord& w : vars.Words()) words.push_back(w.id);
    EXPECT_EQ(bytes, (std::vector<std::uint32_t>{40036, 40000, 40001, 40002, 40003, 40037, 40031, 40032, 40033, 40034}));
    std::vector<std::uint32_t> expectedWords = {40023, 40026, 40025, 40035};
    for (std::uint32_t id = 40001; id <= 40022; ++id) expectedWords.push_back(id);
    for (std::uint32_t id = 40503; id <= 40522; ++id) expectedWords.push_back(id);
    EXPECT_EQ(words, expectedWords);
    ASSERT_EQ(vars.Floats().size(), 1u);
    EXPECT_EQ(vars.Floats()[0].id, 40030u);
    EXPECT_TRUE(vars.DoubleWords().empty());
}

TEST_F(Act4, CopiesTheCoinsPlacesIntoTheirTablesOnEveryRun) {
    EXPECT_EQ(Table(40001), kGold);
    EXPECT_EQ(Table(40501), kCopper);
    // The words beside the tables stay as defined.
    EXPECT_EQ(Word(40001), 0);
    EXPECT_EQ(Word(40002), 0);

    // A played game's tables are thrown away with the world and copied anew.
    app->VarSetWord(40003, 0);
    app->VarSetWord(40004, 0);
    app->VarSetWord(40513, 200);
    app->VarSetWord(40514, 300);
    ASSERT_TRUE(app->ClearWorld());
    app->InitContent();
    EXPECT_EQ(Table(40001), kGold);
    EXPECT_EQ(Table(40501), kCopper);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Act4, CopyRowsLeaveATableWhoseFirstWordIsSet) {
    // The copy alone, run again on the registered world: a table with its
    // first word set is kept whole, the other filled.
    app->VarSetWord(40003, 7);
    app->VarSetWord(40006, 9);
    app->VarSetWord(40504, 5);
    const aDefinitionTable table = A04DefinitionTable();
    ASSERT_GE(table.size(), 2u);
    const aDefinitionRow* last = &table[table.size() - 2];
    ASSERT_EQ(last[0].op, Op::CopyImgCooToWords);
    ASSERT_EQ(last[1].op, Op::CopyImgCooToWords);
    app->RunDefinition(last, 2);
    EXPECT_EQ(Word(40003), 7);
    EXPECT_EQ(Word(40006), 9);
    EXPECT_EQ(Word(40005), kGold[1].first);
    // The copper table's first word (40503) was 415, so nothing changed.
    EXPECT_EQ(Word(40504), 5);
}

TEST_F(Act4, SecondNodeSetRepeatsTheFirstOutsideSceneOne) {
    // Every second-set node names its first-set node's file and holds that
    // node's exits, shifted into its own set, with the same rectangles and
    // views; 4040107 has no counterpart.
    std::int32_t compared = 0;
    for (std::int32_t i = 0; i < app->GetRotList()->count; ++i) {
        aRotation* second = app->GetRotList()->Get<aRotation>(i);
        if (second->Id() < 4400000) continue;
        SCOPED_TRACE(second->Id());
        aRotation* first = app->GetRot(second->Id() - 400000);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(second->NodePath(), first->NodePath());
        if (SceneOne(second->Id())) continue;
        const aPtrArray& a = *first->GetMovability();
        const aPtrArray& b = *second->GetMovability();
        ASSERT_EQ(a.count, b.count);
        for (std::int32_t e = 0; e < a.count; ++e) {
            const aMovability& x = *a.Get<aMovability>(e);
            const aMovability& y = *b.Get<aMovability>(e);
            EXPECT_EQ(y.GetTargetId(), x.GetTargetId() + 400000);
            EXPECT_EQ(y.GetHotSpot()->GetLeft(), x.GetHotSpot()->GetLeft());
            EXPECT_EQ(y.GetHotSpot()->GetTop(), x.GetHotSpot()->GetTop());
            EXPECT_EQ(y.GetHotSpot()->GetRight(), x.GetHotSpot()->GetRight());
            EXPECT_EQ(y.GetHotSpot()->GetBottom(), x.GetHotSpot()->GetBottom());
            EXPECT_FLOAT_EQ(y.GetLeaveAlpha(), x.GetLeaveAlpha());
            EXPECT_FLOAT_EQ(y.GetArriveAlpha(), x.GetArriveAlpha());
            ++compared;
        }
    }
    EXPECT_EQ(compared, 46);
    EXPECT_EQ(app->GetRot(4440107), nullptr);

    // 4040107 shows 4040102's panorama under its own id, with its one exit.
    const std::string path = app->GetRot(4040107)->NodePath();
    EXPECT_EQ(path.substr(path.size() - 13), "\\A04S01N02R01") << path;
    EXPECT_EQ(path, app->GetRot(4040102)->NodePath());
    ASSERT_EQ(app->GetRot(4040107)->GetMovability()->count, 1);
    EXPECT_EQ(app->GetRot(4040107)->GetMovability()->Get<aMovability>(0)->GetTargetId(), 4040103u);
    const std::string scene5 = app->GetRot(4040503)->NodePath();
    EXPECT_EQ(scene5.substr(scene5.size() - 13), "\\A04S05N03R01") << scene5;

    // Node 4040103's two ways back share a rectangle, to 4040102 first.
    const aPtrArray& back = *app->GetRot(4040103)->GetMovability();
    ASSERT_EQ(back.count, 2);
    EXPECT_EQ(back.Get<aMovability>(0)->GetTargetId(), 4040102u);
    EXPECT_EQ(back.Get<aMovability>(1)->GetTargetId(), 4040107u);
    EXPECT_FLOAT_EQ(back.Get<aMovability>(1)->GetLeaveAlpha(), 274.0F);
    EXPECT_EQ(back.Get<aMovability>(1)->GetHotSpot()->GetTop(), -138);
}

TEST_F(Act4, HotSpotsAndAnimationsTheScriptsRelyOn) {
    // 41006's third hot spot carries area 99; 41005's two node hot spots
    // start off, the way out of the game on.
    const aObject& visit = *app->GetObj(41006);
    ASSERT_EQ(visit.AccesibilityCount(), 3);
    EXPECT_EQ(visit.GetAccesibility(2)->GetHotSpot()->GetExtra(), 99);
    const aObject& lead = *app->GetObj(41005);
    ASSERT_EQ(lead.AccesibilityCount(), 3);
    EXPECT_EQ(lead.GetAccesibility(0)->GetHotSpot()->GetActive(), 0);
    EXPECT_EQ(lead.GetAccesibility(1)->GetHotSpot()->GetActive(), 0);
    EXPECT_EQ(lead.GetAccesibility(2)->GetHotSpot()->GetActive(), 1);
    EXPECT_EQ(HitObject(*app->GetPuz(41599), 300, 200), (ActsHit{41027, 0}));
    EXPECT_EQ(HitObject(*app->GetPuz(41599), 141, 52), (ActsHit{41027, 0}));
    EXPECT_EQ(HitObject(*app->GetPuz(41599), 520, 435), ActsHit{});
    EXPECT_EQ(HitObject(*app->GetPuz(41599), 300, 460), (ActsHit{41005, 2}));
    EXPECT_EQ(app->GetObj(41001)->AccesibilityCount(), 10);
    EXPECT_EQ(app->GetObj(41002)->AccesibilityCount(), 7);

    // The game-over figure: 70 frames at 10 a second.
    const aObjectPresentation& over = *app->GetObj(41013)->GetPresentation(0);
    ASSERT_EQ(over.RotationAnimationCount(), 1);
    EXPECT_EQ(over.GetRotationAnimation(0)->GetFrameCount(), 70);
    EXPECT_FLOAT_EQ(over.GetRotationAnimation(0)->GetFramesPerSecond(), 10.0F);
    EXPECT_EQ(over.GetRotationAnimation(0)->GetID(), 40000u);

    // Every animation id on the last animation of its kind in its
    // presentation: (object, presentation, on a node, index, id).
    struct Ide {
        std::int32_t object, pre;
        bool node;
        std::int32_t index;
        std::uint32_t id;
    };
    const Ide ids[] = {
        {49999, 0, false, 0, 40003}, {41010, 0, true, 5, 40009},  {41001, 0, true, 3, 40004},
        {41001, 1, true, 1, 40005},  {41001, 2, true, 20, 40006}, {41002, 0, true, 3, 40007},
        {41002, 1, true, 3, 40008},  {44446, 0, false, 13, 41000}, {44446, 1, false, 3, 41001},
        {44446, 2, false, 2, 41002}, {44446, 3, false, 5, 41003}, {44446, 4, false, 8, 41004},
        {44446, 5, false, 2, 41005}, {41003, 0, true, 2, 40001},  {41003, 1, true, 1, 40002},
        {41007, 0, true, 5, 40010},  {41008, 0, false, 0, 41999}, {41011, 0, true, 0, 40011},
        {41011, 1, true, 0, 40012},  {41013, 0, true, 0, 40000},
    };
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) {
        const aObject& object = *app->GetObjList()->Get<aObject>(i);
        for (std::int32_t p = 0; p < object.PresentationCount(); ++p) {
            const aObjectPresentation& pre = *object.GetPresentation(p);
            for (std::int32_t a = 0; a < pre.PuzzleAnimationCount(); ++a) total += pre.GetPuzzleAnimation(a)->GetID() != 0;
            for (std::int32_t a = 0; a < pre.RotationAnimationCount(); ++a)
                total += pre.GetRotationAnimation(a)->GetID() != 0;
        }
    }
    EXPECT_EQ(total, 20);
    for (const Ide& c : ids) {
        SCOPED_TRACE(c.id);
        const aObjectPresentation& pre = *app->GetObj(c.object)->GetPresentation(c.pre);
        const std::int32_t count = c.node ? pre.RotationAnimationCount() : pre.PuzzleAnimationCount();
        EXPECT_EQ(count, c.index + 1);
        if (c.index >= count) continue;
        const std::uint32_t got =
            c.node ? pre.GetRotationAnimation(c.index)->GetID() : pre.GetPuzzleAnimation(c.index)->GetID();
        EXPECT_EQ(got, c.id);
    }

    // The coins in flight: forward loops of targa frames at 20 a second.
    for (const std::int32_t coin : {49012, 49017}) {
        const aObjectPresentation& flight = *app->GetObj(coin)->GetPresentation(0);
        ASSERT_EQ(flight.PuzzleAnimationCount(), 1);
        EXPECT_EQ(flight.GetPuzzleAnimation(0)->GetFrameCount(), 15);
        EXPECT_FLOAT_EQ(flight.GetPuzzleAnimation(0)->GetFramesPerSecond(), 20.0F);
        EXPECT_EQ(flight.GetPuzzleAnimation(0)->GetPlayMode(), 4u);
        EXPECT_EQ(app->GetObj(coin)->PresentationCount(), 11);
    }
}

TEST_F(Act4, EveryLevelAPresentationUsesIsBelowItsNodesLevelCount) {
    const std::int32_t checked = ExpectPresentationLevelsBelowNodes(*app, A04DefinitionTable());
    // 4 images, 55 animations.
    EXPECT_EQ(checked, 59);
}

TEST_F(Act4, DialoguesAndMusicTakeTheSettingsOfTheirClass) {
    const aPtrArray& sounds = NoiceTable();
    ASSERT_EQ(sounds.count, 148);
    std::map<std::uint32_t, int> kinds;
    for (std::int32_t i = 0; i < sounds.count; ++i) {
        CNoice* sound = sounds.Get<CNoice>(i);
        SCOPED_TRACE(sound->id);
        ++kinds[sound->kind];
        auto* streamed = dynamic_cast<CNoiceS*>(sound);
        ASSERT_NE(streamed, nullptr);
        // Dialogue from LOADFROM_DIA with SOUNDCHUNCK_DIA, music from
        // LOADFROM_BGRMUS with SOUNDCHUNCK_BGRMUS.
        EXPECT_EQ(streamed->Chunk(), sound->kind == CNoice::kDialogue ? 7 : 3);
        EXPECT_EQ(sound->loadFrom, 1);
        // Every dialogue's file begins with one of the act's speaker codes.
        if (sound->kind == CNoice::kDialogue) EXPECT_EQ(sound->name[0], 'D') << sound->name;
    }
    EXPECT_EQ(kinds, (std::map<std::uint32_t, int>{{2, 2}, {5, 146}}));
    struct Name {
        std::uint32_t id;
        const char* file;
    };
    const Name names[] = {
        {41500, KESTRIN_A04_SPEAKER_N05 "_Dia247.wav"},  {41402, KESTRIN_A04_SPEAKER_N04 "_Dia257.wav"},
        {41518, KESTRIN_A04_SPEAKER_N05 "_Dia276.wav"},  {41519, KESTRIN_A04_SPEAKER_N05 "_Dia276a.wav"},
        {41520, KESTRIN_A04_SPEAKER_N05 "_Dia277.wav"},  {44133, KESTRIN_A04_SPEAKER_S04 "_Dia319.wav"},
        {49000, KESTRIN_A04_SPEAKER_HIDDEN "_Dia450.wav"}, {49001, KESTRIN_A04_SPEAKER_HIDDEN "_Dia451.wav"},
        {49002, KESTRIN_A04_SPEAKER_HIDDEN "__Dia452.wav"}, {49018, KESTRIN_A04_SPEAKER_HIDDEN "__Dia468.wav"},
        {41293, KESTRIN_A04_SPEAKER_N02 "_Dia550.wav"},  {47007, KESTRIN_A04_SPEAKER_N03 "_Dia564.wav"},
        {45319, KESTRIN_A04_SPEAKER_S04 "_Dia661.wav"},  {41317, KESTRIN_A04_SPEAKER_N03 "_Dia700.wav"},
        {49901, "TRACK05.wav"},                          {49902, "TRACK24.wav"},
    };
    for (const Name& n : names) {
        ASSERT_NE(NoiceIdFind(n.id), nullptr) << n.id;
        EXPECT_STREQ(NoiceIdFind(n.id)->name, n.file) << n.id;
    }
}

TEST(PlaceholderNames, ActFourSpeakersAreTheirOwn) {
    // Four capitals from 'D', none another's prefix, each with its role.
    std::set<std::string> codes;
    for (const aPlaceholderSpeaker& s : kPlaceholderSpeakers) {
        const std::string code = s.code;
        if (code.empty() || code[0] != 'D') continue;
        EXPECT_EQ(code.size(), 4u) << s.role;
        for (const char c : code) EXPECT_TRUE(c >= 'A' && c <= 'Z') << code;
        EXPECT_TRUE(codes.insert(code).second) << code;
    }
    EXPECT_EQ(codes.size(), 7u);
    for (const aPlaceholderSpeaker& a : kPlaceholderSpeakers)
        for (const aPlaceholderSpeaker& b : kPlaceholderSpeakers)
            if (&a != &b && (a.code[0] == 'D' || b.code[0] == 'D')) {
                EXPECT_NE(std::string(b.code).rfind(a.code, 0), 0u) << a.code << " / " << b.code;
            }
}
