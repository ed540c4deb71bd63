// Act 9's world definition run alone on the minimal install: its calls
// counted by kind, what it registers, the state every hot spot and exit
// starts in, the sticks' slots and layers, the dead ends' Escape, the
// sounds' settings and order, and the variables.
#include <gtest/gtest.h>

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
#include "engine/animation/aImageHandle.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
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

// gtest builds a new fixture object for each test, so SetUp() defines the act again every time and
// a test can rely on the starting state. The tests draw on two sources: the trace tells what the
// definition called and in which order, while app and the sound table tell what came of those
// calls.
class Act9 : public ActsTestInstall {
protected:
    // Act 9 alone, as the start-up runs it, with the call trace on.
    void SetUp() override { RunActAlone(9, A09DefinitionTable(), &trace); }

    // The lines the act's definition wrote, up to the registration state
    // set after the last definition.
    Lines ActCalls() const {
        // Cutting the trace at the registration state matters because the counts and the order of
        // the calls are compared exactly; lines written later would raise the totals.
        return ActDefinitionCalls(trace, "A09InitContent()");
    }

    // Gives null for an unknown object instead of dereferencing it, so a missing id shows up as a
    // failed ASSERT_NE in the calling test and not as a crash.
    const aObjectPresentation* Pre(std::int32_t object, std::int32_t index) {
        const aObject* o = app->GetObj(object);
        return o ? o->GetPresentation(index) : nullptr;
    }

    // SetUp() passes its address on, and ActCalls() reads it again from the test body. It
    // therefore has to be a member that lives as long as the test, not a local of SetUp().
    aTrace trace;
};

}  // namespace

// Checks the act from both ends: the number of calls of each kind, then the lists those calls
// filled. The totals have to agree, as with 27 AddPuz calls and 27 entries in the close-up list,
// or 68 SouAdd calls and 68 entries in the sound table.
TEST_F(Act9, RegistersEveryGroupOnceAndEveryCallSucceedsWithoutALine) {
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetSpace(), 9);
    const Lines calls = ActCalls();
    // Has to be fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "SetSpaceSoft(9) -> 1");
    // Looks for a result of exactly 0. A call that returned 10 ends in "-> 10" and passes, since
    // the space before the digit is part of the suffix.
    for (const std::string& line : calls) EXPECT_FALSE(line.ends_with("-> 0")) << line;
    std::map<std::string, int> byName;
    // The call's name is the text before the first bracket, so "SetSpaceSoft(9) -> 1" counts under
    // "SetSpaceSoft". A line without a bracket would count under its whole text, as substr() then
    // takes everything.
    for (const std::string& line : calls) ++byName[line.substr(0, line.find('('))];
    const std::map<std::string, int> expected = {
        {"AddPuz", 27},         {"PuzAddBgrImg", 27},   {"AddRot", 13},         {"SetComBufLen", 13},
        {"RotAddMovToRot", 24}, {"RotSetMovToRot", 24}, {"PuzAddMovToRot", 2},  {"PuzSetMovToRot", 2},
        {"AddObj", 45},         {"ObjSetPuzAccKey", 4}, {"SouAdd", 68},         {"SouSetVol", 6},
        {"RotAddAmbSou", 15},   {"PuzAddAmbSou", 22},   {"VarDefByte", 6},      {"VarDefDwrd", 10},
        {"ObjPreSetAniIdeOnRot", 3},
    };
    // operator[] adds a missing name with the count 0, so a call that was never made fails as 0
    // against the expected number. Kinds that the table leaves out are not compared.
    for (const auto& [name, count] : expected) EXPECT_EQ(byName[name], count) << name;
    // A hot spot is added either on a close-up or on a node, so only the sum is fixed. It is the
    // same 45 that the next test reaches by adding up the hot spots of the objects.
    EXPECT_EQ(byName["ObjAddPuzAcc"] + byName["ObjAddRotAcc"], 45);

    EXPECT_EQ(app->GetPuzList()->count, 27);
    EXPECT_EQ(app->GetObjList()->count, 45);
    EXPECT_EQ(NoiceTable().count, 68);
    // Nodes: levels, exits; node 13 does not exist.
    const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> nodes = {
        {9090201, {2, 1}},  {9090202, {4, 2}},  {9090203, {5, 1}}, {9090204, {2, 1}}, {9090205, {1, 3}},
        {9090206, {1, 1}},  {9090207, {3, 2}},  {9090208, {3, 2}}, {9090209, {3, 3}}, {9090210, {2, 2}},
        {9090211, {3, 2}},  {9090212, {15, 3}}, {9090214, {3, 1}},
    };
    ASSERT_EQ(app->GetRotList()->count, 13);
    // The second numbers add up to 24, the count of RotAddMovToRot calls above, so an exit added
    // to another node changes two entries here even when the call count stays the same.
    for (const auto& [id, levels] : nodes) {
        aRotation* node = app->GetRot(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->GetLevelCount(), levels.first) << id;
        EXPECT_EQ(node->GetMovability()->count, levels.second) << id;
    }
    EXPECT_EQ(app->GetRot(9090213), nullptr);
    // 9090204 leads on only: no exit back to 9090203.
    const aMovability& on = *app->GetRot(9090204)->GetMovability()->Get<aMovability>(0);
    EXPECT_EQ(on.GetTargetId(), 9090205u);

    // The names the bag shows.
    const std::map<std::int32_t, std::pair<const char*, const char*>> items = {
        {94005, {"Parchment", "a09s02_parchmentC"}}, {94060, {"Parchment", "a09s02_parchmentO"}},
        {94006, {"Bucket", "a09s02_bucket"}},        {94007, {"Planks", "a09s02_planks"}},
        {94026, {"Key", "a09s02_key"}},              {94101, {"Ram Fish", "a09s02_stickRF"}},
        {94106, {"Lion Fish", "a09s02_stickLF"}},    {94107, {"Ram Fish Lion", "a09s02_stickRFL"}},
        {94109, {"Modified Ram Fish Lion", "a09s02_stickRFL2"}},
    };
    // 94005 and 94060 share the name "Parchment" and differ in the icon alone, so both texts are
    // compared. EXPECT_STREQ compares characters; comparing the pointers would say nothing about
    // the content.
    for (const auto& [id, names] : items) {
        ASSERT_NE(app->GetObj(id), nullptr) << id;
        EXPECT_STREQ(app->GetObj(id)->GetName(), names.first) << id;
        EXPECT_STREQ(app->GetObj(id)->GetIcon(), names.second) << id;
    }
}

// Walks over everything the act has registered instead of a chosen few, so an object or exit that
// is added later must start on and hidden, or be entered in the tables of exceptions below.
TEST_F(Act9, HotSpotsAndExitsStartAsTheScriptsExpectAndEveryPresentationIsHidden) {
    // Object -> hot-spot indexes that start off.
    const std::map<std::int32_t, std::set<std::int32_t>> off = {
        {94008, {1}}, {94020, {0}}, {94012, {0}}, {94023, {0}}, {94024, {0}}, {94026, {0}}, {94108, {0}},
    };
    std::int32_t hotSpots = 0;
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) {
        const aObject& o = *app->GetObjList()->Get<aObject>(i);
        const auto id = static_cast<std::int32_t>(o.Id());
        // An object without an entry leaves it at end(), which means that all its hot spots are
        // expected on. For 94008 the set holds 1, so index 0 is expected on and index 1 off.
        const auto it = off.find(id);
        for (std::int32_t k = 0; k < o.AccesibilityCount(); ++k) {
            const bool isOff = it != off.end() && it->second.count(k) != 0;
            EXPECT_EQ(o.GetAccesibility(k)->GetHotSpot()->GetActive(), isOff ? 0 : 1) << id << " " << k;
        }
        for (std::int32_t k = 0; k < o.PresentationCount(); ++k)
            EXPECT_FALSE(o.GetPresentation(k)->IsShown()) << id << " " << k;
        hotSpots += o.AccesibilityCount();
    }
    EXPECT_EQ(hotSpots, 45);

    // Pairs of a node and an exit index counted from 0. Each one is the last exit of its node:
    // 9090202 has two exits and index 1 is off, 9090209 and 9090212 have three and index 2 is off.
    const std::set<std::pair<std::int32_t, std::int32_t>> offExits = {{9090202, 1}, {9090209, 2}, {9090212, 2}};
    for (std::int32_t i = 0; i < app->GetRotList()->count; ++i) {
        aRotation& node = *app->GetRotList()->Get<aRotation>(i);
        for (std::int32_t k = 0; k < node.GetMovability()->count; ++k) {
            const aMovability& m = *node.GetMovability()->Get<aMovability>(k);
            const bool isOff = offExits.count({static_cast<std::int32_t>(node.Id()), k}) != 0;
            EXPECT_EQ(m.GetHotSpot()->GetActive(), isOff ? 0 : 1) << node.Id() << " " << k;
        }
    }
    // The way on to 9090203 is off; 94012, over the same rectangle, answers.
    aRotation& road = *app->GetRot(9090202);
    const aMovability& toCrossing = *road.GetMovability()->Get<aMovability>(1);
    EXPECT_EQ(toCrossing.GetTargetId(), 9090203u);
    // The point is expected to give the empty result, which ties the inactive flag checked above
    // to what a click on the road finds: an exit that is off must not be reported.
    EXPECT_EQ(HitExit(road, 3000, 200), ActsExitHit{});
    // The partners' one hot spot is area 1, the bucket's second is area 1.
    for (std::int32_t partner : {94002, 94003, 94004}) {
        ASSERT_EQ(app->GetObj(partner)->AccesibilityCount(), 1) << partner;
        EXPECT_EQ(app->GetObj(partner)->GetAccesibility(0)->GetHotSpot()->GetExtra(), 1) << partner;
    }
    EXPECT_EQ(app->GetObj(94006)->GetAccesibility(1)->GetHotSpot()->GetExtra(), 1);
    // The close-ups' ways back.
    for (const auto& [closeUp, node] : {std::pair{92005, 9090209u}, std::pair{92008, 9090212u}}) {
        ASSERT_EQ(app->GetPuz(closeUp)->GetMovability()->count, 1) << closeUp;
        const aMovability& back = *app->GetPuz(closeUp)->GetMovability()->Get<aMovability>(0);
        EXPECT_EQ(back.GetTargetId(), node);
        EXPECT_FLOAT_EQ(back.GetArriveAlpha(), 133.0F);
    }
}

// Sends keys and clicks through the hit search instead of reading the hot spots, so position,
// order and active state all count. A result names the object and the index of its hot spot; the
// empty braces stand for no hit.
TEST_F(Act9, TheDeadEndsAnswerEscapeAndTheSlotsAnswerClicks) {
    struct Case {
        const char* what;
        bool key;
        std::int32_t place, x, y;  // the key in x
        ActsHit expected;
    };
    // The four dead ends share the object 94122, one hot spot each, so the index tells which
    // close-up answered. Close-up 92006 appears twice because its hot spot has to answer both the
    // key and a click. The two parchment rows at y 430 and 470 lie on either side of the border
    // between 94034 and 94022.
    const Case cases[] = {
        {"Escape on 92010", true, 92010, 27, 0, {94122, 0}},
        {"Escape on 92111", true, 92111, 27, 0, {94122, 1}},
        {"Escape on 92028", true, 92028, 27, 0, {94122, 2}},
        {"Escape on 92006", true, 92006, 27, 0, {94122, 3}},
        {"a click on a dead end", false, 92006, 10, 20, {94122, 3}},
        {"Escape on the sticks finds nothing", true, 92008, 27, 0, {}},
        {"the top left slot", false, 92008, 200, 150, {94101, 0}},
        {"the middle right slot", false, 92008, 450, 250, {94106, 0}},
        {"the bottom slot: the stick's, not the inactive 94108", false, 92008, 320, 380, {94107, 0}},
        {"the right light", false, 92005, 300, 200, {94050, 0}},
        {"the parchment's last line", false, 92009, 300, 430, {94034, 0}},
        {"the parchment's bottom band", false, 92009, 300, 470, {94022, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aPuzzle* puzzle = app->GetPuz(c.place);
        ASSERT_NE(puzzle, nullptr);
        // A key case passes x alone, so its y of 0 has no effect. The place must exist for either
        // branch, hence the fatal check before it.
        EXPECT_EQ(c.key ? PressKey(*puzzle, c.x) : HitObject(*puzzle, c.x, c.y), c.expected);
    }
    for (std::int32_t k = 0; k < 4; ++k) EXPECT_EQ(app->GetObj(94122)->GetAccesibility(k)->GetHotSpot()->GetKey(), 27);
}

// Positions 0 to 6 are pictures in the close-up and 7 is the picture on the node. The sticks 94101
// to 94107 have all eight; 94109 stops at 6 and has no hot spot, so it is also absent from the
// layer map.
TEST_F(Act9, SticksLieAtSevenPositionsAndTheSlotSticksHaveALayerOfTheirOwn) {
    // Presentation 7's node layer, read from the table: 3 to 8, then 10.
    std::map<std::int32_t, std::vector<std::int32_t>> layers;
    // Collecting a vector for each object catches a second picture on presentation 7 as well as a
    // wrong layer, since the whole map is compared: {3} and {3, 3} differ.
    for (const aDefinitionRow& row : A09DefinitionTable())
        if (row.op == Op::ObjPreAddImgToRot && row.index == 7) layers[row.id].push_back(row.level);
    const std::map<std::int32_t, std::vector<std::int32_t>> expected = {
        {94101, {3}}, {94102, {4}}, {94103, {5}}, {94104, {6}}, {94105, {7}}, {94106, {8}}, {94107, {10}}};
    EXPECT_EQ(layers, expected);
    for (std::int32_t stick = 94101; stick <= 94107; ++stick) {
        const aObject& o = *app->GetObj(stick);
        EXPECT_EQ(o.PresentationCount(), 8) << stick;
        ASSERT_EQ(o.AccesibilityCount(), 1) << stick;
        // The table gives presentation 7 a picture on the node, yet zero is expected here, because
        // this count does not take in pictures placed on a node. That is why the layers are read
        // from the table above.
        EXPECT_EQ(o.GetPresentation(7)->ImageCount(), 0) << stick;
    }
    EXPECT_EQ(app->GetObj(94109)->PresentationCount(), 7);
    EXPECT_EQ(app->GetObj(94109)->AccesibilityCount(), 0);

    // The three pictures of a stick, at the positions of its table.
    struct Image {
        std::int32_t stick, position;
        const char* name;
        std::int32_t x, y;
    };
    // In these rows the last digit of the picture follows the column it lies in: x from 157 to 167
    // goes with 1, from 300 to 313 with 2, and from 436 to 448 with 3. A stick put into another
    // column therefore needs another picture, not just another x.
    const Image images[] = {
        {94101, 0, "a09s02n12p01l01rf1.tga", 167, 10},   {94101, 5, "a09s02n12p01l01rf3.tga", 448, 114},
        {94101, 6, "a09s02n12p01l01rf2.tga", 313, 236},  {94104, 3, "a09s02n12p01l01fl1.tga", 157, 108},
        {94107, 1, "a09s02n12p01l01rfl_2.tga", 300, 7},  {94107, 6, "a09s02n12p01l01rfl_2.tga", 300, 231},
        {94109, 6, "a09s02n12p01l01rfl2.tga", 307, 230}, {94109, 2, "a09s02n12p01l01rfl3.tga", 436, 4},
    };
    for (const Image& i : images) {
        SCOPED_TRACE(std::to_string(i.stick) + "/" + std::to_string(i.position));
        const aObjectPresentation* p = Pre(i.stick, i.position);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->ImageCount(), 1);
        EXPECT_STREQ(p->GetImage(0)->GetNameID(), i.name);
        EXPECT_EQ(p->GetImage(0)->GetX(), i.x);
        EXPECT_EQ(p->GetImage(0)->GetY(), i.y);
    }
    // The key's picture sits over the key's picture in the puzzle.
    const aObjectPresentation* key = Pre(94026, 0);
    ASSERT_NE(key, nullptr);
    EXPECT_STREQ(key->GetImage(0)->GetNameID(), "a09s02n12p01l09.tga");

    // Every level a presentation uses lies below its node's level count;
    // 9090212 uses 0-8, 10, 11, 13 and 14.
    std::set<std::int32_t> on212;
    for (const aDefinitionRow& row : A09DefinitionTable()) {
        if (row.op != Op::ObjPreAddImgToRot && row.op != Op::ObjPreAddAniToRot) continue;
        // Levels count from 0, so the comparison is strict: 9090212 has 15 levels and 14 is the
        // highest allowed, which is also the highest one used.
        EXPECT_LT(row.level, app->GetRot(row.to)->GetLevelCount()) << row.id << " on " << row.to;
        // A set, because several presentations may share a level and only the levels in use
        // matter. Levels 9 and 12 of this node stay without a presentation.
        if (row.to == 9090212) on212.insert(row.level);
    }
    EXPECT_EQ(on212, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14}));
}

TEST_F(Act9, TheFiguresAnimationsAreNamedAfterTheirCloseUpsAndThePartnersRestIds) {
    struct Ani {
        std::int32_t object, presentation;
        const char* name;
        std::int32_t x, y, frames;
    };
    const Ani anis[] = {
        {94001, 0, "a09s02n00pd01s01", 507, 152, 4},  {94001, 3, "a09s02n00pd02s03", 500, 204, 4},
        {94001, 7, "a09s02n00pd04s03", 505, 157, 4},  {94044, 4, "a09s05n01pd05s01", 30, 228, 14},
        {94044, 8, "a09s05n01pd05s05", 581, 272, 14}, {94044, 22, "a09s05n01pd15s01", -1, 108, 13},
        {94044, 24, "a09s05n01pd15s03", 430, 140, 13},
    };
    for (const Ani& a : anis) {
        SCOPED_TRACE(a.name);
        const aObjectPresentation* p = Pre(a.object, a.presentation);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->PuzzleAnimationCount(), 1);
        EXPECT_STREQ(p->GetPuzzleAnimation(0)->GetName(), a.name);
        EXPECT_EQ(p->GetPuzzleAnimation(0)->GetX(), a.x);
        EXPECT_EQ(p->GetPuzzleAnimation(0)->GetY(), a.y);
    }
    // The indexes start at 0, so 7 and 24 in the table above are the last presentations of the two
    // objects. A presentation inserted before them moves the rest and breaks the names as well as
    // these counts.
    EXPECT_EQ(app->GetObj(94001)->PresentationCount(), 8);
    EXPECT_EQ(app->GetObj(94044)->PresentationCount(), 25);
    // Each partner rests on its last animation: 94002 has four, 94003
    // thirteen, 94004 three.
    const std::map<std::int32_t, std::pair<std::int32_t, std::uint32_t>> rests = {
        {94002, {4, 90000}}, {94003, {13, 90001}}, {94004, {3, 90002}}};
    for (const auto& [object, rest] : rests) {
        const aObjectPresentation* p = Pre(object, 0);
        ASSERT_NE(p, nullptr);
        // Fatal, since the next line indexes with the count less one: for 94003 that is index 12
        // of thirteen, which has to carry the id 90001. An animation appended after it would make
        // the partner's last one a different one.
        ASSERT_EQ(p->RotationAnimationCount(), rest.first) << object;
        EXPECT_EQ(p->GetRotationAnimation(rest.first - 1)->GetID(), rest.second) << object;
    }
}

// Compares whole sequences and not sets, so a sound or variable that moves fails even if its id
// and values are right.
TEST_F(Act9, SoundsTakeTheirClassSettingsInTheirOrderAndVariablesComeBytesFirst) {
    const aPtrArray& sounds = NoiceTable();
    ASSERT_EQ(sounds.count, 68);
    std::vector<std::uint32_t> order;
    for (std::int32_t i = 0; i < sounds.count; ++i) order.push_back(sounds.Get<CNoice>(i)->id);
    // Six ids here, 58 from 93001 to 93058 and four from 95111 to 95114 make up the 68 that are
    // asserted above.
    std::vector<std::uint32_t> expectedOrder = {91000, 91001, 90001, 90002, 90003, 90004};
    for (std::uint32_t id = 93001; id <= 93058; ++id) expectedOrder.push_back(id);
    for (std::uint32_t id = 95111; id <= 95114; ++id) expectedOrder.push_back(id);
    EXPECT_EQ(order, expectedOrder);

    // The rows for 93033 and 93034 stand on both sides of the change from one speaker prefix to
    // the other. The prefix macros have to be string literals, as they are joined with the file
    // name at compile time.
    const ExpectedSound expected[] = {
        {91000, 2, 2, 5, "a09_sand.wav", 80},
        // Its 100 is taken over by the last attachment's volume, 80.
        {91001, 2, 2, 5, "a09_fire.wav", 80},
        {90001, 2, 1, 3, "TRACK33.wav", 80},
        {90004, 2, 1, 3, "TRACK27.wav", 80},
        {93001, 5, 1, 7, KESTRIN_SPEAKER_A09_ROAD "_Dia826.wav"},
        {93016, 5, 1, 7, KESTRIN_SPEAKER_A09_ROAD "_Dia818a.wav"},
        {93033, 5, 1, 7, KESTRIN_SPEAKER_A09_ROAD "_Dia830.wav"},
        {93034, 5, 1, 7, KESTRIN_SPEAKER_A09_END "_Dia851.wav"},
        {93058, 5, 1, 7, KESTRIN_SPEAKER_A09_END "_Dia875.wav"},
        {95113, 5, 1, 7, "sent3.wav"},
    };
    ExpectSoundSettings(expected);
    // Each setting's volume follows its registration; the four tracks' after
    // all four.
    Lines volumes;
    for (const std::string& line : ActCalls()) {
        if (line.starts_with("SouSetVol(")) volumes.push_back(line);
        // Twelve characters hold "SouAdd(" and a five-digit id, which drops the file name and the
        // settings. The 93xxx registrations are left out, but a SouSetVol for one of them would
        // still be listed by the line before.
        if (line.starts_with("SouAdd(9") && !line.starts_with("SouAdd(93")) volumes.push_back(line.substr(0, 12));
    }
    // The trace keeps the 100 that the call for 91001 asked for, while the settings table above
    // expects 80 at the end. Both are right, since one records the request and the other the final
    // value.
    EXPECT_EQ(volumes, (Lines{"SouAdd(91000", "SouSetVol(91000, 80) -> 1", "SouAdd(91001", "SouSetVol(91001, 100) -> 1",
                              "SouAdd(90001", "SouAdd(90002", "SouAdd(90003", "SouAdd(90004",
                              "SouSetVol(90001, 80) -> 1", "SouSetVol(90002, 80) -> 1", "SouSetVol(90003, 80) -> 1",
                              "SouSetVol(90004, 80) -> 1", "SouAdd(95111", "SouAdd(95112", "SouAdd(95113",
                              "SouAdd(95114"}));
    // Ambient sounds: 9090203 and 9090204 carry the fire as well; the dead
    // ends and 92007 none.
    std::int32_t ambient = 0;
    // Thirteen nodes with one sound each and a second on two of them make 15. The close-ups add 27
    // less the five silent ones, 22, and together that gives the 37 checked at the end.
    for (std::int32_t i = 0; i < app->GetRotList()->count; ++i) {
        aRotation& node = *app->GetRotList()->Get<aRotation>(i);
        const bool fire = node.Id() == 9090203 || node.Id() == 9090204;
        EXPECT_EQ(node.GetAmbientSounds()->count, fire ? 2 : 1) << node.Id();
        ambient += node.GetAmbientSounds()->count;
    }
    const std::set<std::int32_t> silent = {92006, 92007, 92010, 92111, 92028};
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) {
        aPuzzle& puzzle = *app->GetPuzList()->Get<aPuzzle>(i);
        EXPECT_EQ(puzzle.GetAmbientSounds()->count, silent.count(static_cast<std::int32_t>(puzzle.Id())) ? 0 : 1)
            << puzzle.Id();
        ambient += puzzle.GetAmbientSounds()->count;
    }
    EXPECT_EQ(ambient, 37);

    std::vector<std::uint32_t> bytes;
    for (const aByte& b : app->GetVarStore()->Bytes()) {
        bytes.push_back(b.id);
        EXPECT_EQ(b.value, 0);
    }
    // 90005 is missing from the bytes because it is a double word and heads the other list. Each
    // id has to stay in its own list, and the order is the order of definition, which puts 94109
    // before 94108.
    EXPECT_EQ(bytes, (std::vector<std::uint32_t>{90001, 90002, 90003, 90004, 90006, 90008}));
    std::vector<std::uint32_t> dwords;
    for (const aDoubleWord& d : app->GetVarStore()->DoubleWords()) {
        dwords.push_back(d.id);
        EXPECT_EQ(d.value, 0);
    }
    EXPECT_EQ(dwords, (std::vector<std::uint32_t>{90005, 94101, 94102, 94103, 94104, 94105, 94106, 94107, 94109,
                                                  94108}));
}
