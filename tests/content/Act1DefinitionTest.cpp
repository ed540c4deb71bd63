// Act 1's world definition run alone on the minimal install: what it
// registers, counted, the settings each sound class takes, and the places
// where the registered world must answer in one way.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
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

// gtest builds a fresh fixture for each TEST_F and runs SetUp before it, so the exits and areas
// that one test switches are registered anew for the next.
class Act1 : public ActsTestInstall {
protected:
    // A fatal ASSERT inside RunActAlone leaves only that helper. The wrapper turns it into a fatal
    // failure of SetUp, after which gtest skips the test body, so the tests can use app without
    // first asking whether the act ran.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(RunActAlone(1, A01DefinitionTable())); }
};

// Adds up, over the presentations of one object, the close-up and node animations whose id is not
// 0. An id of 0 counts as no id, and an object without presentations gives 0.
std::int32_t CountAnimationIds(const aObject& object) {
    std::int32_t n = 0;
    for (std::int32_t p = 0; p < object.PresentationCount(); ++p) {
        const aObjectPresentation& pre = *object.GetPresentation(p);
        // The comparison is a bool that adds 1 or 0: ids 0, 5 and 7 would add 2.
        for (std::int32_t i = 0; i < pre.PuzzleAnimationCount(); ++i) n += pre.GetPuzzleAnimation(i)->GetID() != 0;
        for (std::int32_t i = 0; i < pre.RotationAnimationCount(); ++i)
            n += pre.GetRotationAnimation(i)->GetID() != 0;
    }
    return n;
}

}  // namespace

TEST_F(Act1, RegistersEveryElementOnceWithoutALine) {
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetSpace(), 1);
    EXPECT_EQ(app->GetPuzList()->count, 25);

    // Nodes with their level counts and exits, ambient sounds on every place.
    const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> nodes = {
        {1010101, {2, 3}}, {1010102, {2, 3}}, {1010103, {5, 2}},
        {1010104, {7, 4}}, {1010105, {10, 3}}, {1010106, {7, 2}},
    };
    // With the count at 6 and each of the six ids found below, no further node can be registered,
    // which looking up the ids alone would not show.
    ASSERT_EQ(app->GetRotList()->count, 6);
    std::int32_t ambient = 0;
    for (const auto& [id, expected] : nodes) {
        aRotation* node = app->GetRot(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->GetLevelCount(), expected.first) << id;
        EXPECT_EQ(node->GetMovability()->count, expected.second) << id;
        ambient += node->GetAmbientSounds()->count;
    }
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) {
        aPuzzle* puzzle = app->GetPuzList()->Get<aPuzzle>(i);
        // No close-up of act 1 has an exit, so the act's total is the nodes' 3 + 3 + 2 + 4 + 3 + 2
        // = 17.
        EXPECT_EQ(puzzle->GetMovability()->count, 0) << puzzle->Id();
        ambient += puzzle->GetAmbientSounds()->count;
    }
    // The sum runs over the nodes' lists and the close-ups' lists together. A sound moved from one
    // place to another leaves it at 73; a single lost or doubled attachment does not.
    EXPECT_EQ(ambient, 73);

    // Objects, hot spots, keys and animation ids.
    ASSERT_EQ(app->GetObjList()->count, 32);
    std::int32_t hotSpots = 0, animationIds = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> keys;
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) {
        const aObject& object = *app->GetObjList()->Get<aObject>(i);
        hotSpots += object.AccesibilityCount();
        animationIds += CountAnimationIds(object);
        // A key of -1 means that the area answers to no key. Any other is kept with its object and
        // area number, so the comparison below fails on a key too many as well as on a missing
        // one.
        for (std::int32_t a = 0; a < object.AccesibilityCount(); ++a)
            if (object.GetAccesibility(a)->GetHotSpot()->GetKey() != -1)
                keys.emplace_back(static_cast<std::int32_t>(object.Id()), a);
    }
    EXPECT_EQ(hotSpots, 33);
    EXPECT_EQ(animationIds, 8);
    const std::vector<std::pair<std::int32_t, std::int32_t>> escapeKeys = {{10032, 1}, {10032, 2}};
    EXPECT_EQ(keys, escapeKeys);
    ASSERT_NE(app->GetObj(10010), nullptr);
    EXPECT_EQ(app->GetObj(10010)->GetFlags(), 9);

    // Byte variables 10000 to 10004, each 0, in that order and no other.
    std::vector<std::uint32_t> bytes;
    for (const aByte& b : app->GetVarStore()->Bytes()) {
        bytes.push_back(b.id);
        EXPECT_EQ(b.value, 0) << b.id;
    }
    EXPECT_EQ(bytes, (std::vector<std::uint32_t>{10000, 10001, 10002, 10003, 10004}));
    const aVar& vars = *app->GetVarStore();
    // The other three kinds must be empty, or a further variable defined with another width would
    // go unnoticed beside the five bytes.
    EXPECT_TRUE(vars.Words().empty() && vars.DoubleWords().empty() && vars.Floats().empty());
}

TEST_F(Act1, EverySoundIsStreamedWithTheSettingsOfItsClass) {
    const aPtrArray& sounds = NoiceTable();
    ASSERT_EQ(sounds.count, 59);
    std::map<std::uint32_t, int> kinds;
    bool dialogueSeen = false;
    for (std::int32_t i = 0; i < sounds.count; ++i) {
        CNoice* sound = sounds.Get<CNoice>(i);
        SCOPED_TRACE(sound->id);
        ++kinds[sound->kind];
        // The kind-2 sounds all come before the first dialogue.
        if (sound->kind == CNoice::kDialogue) dialogueSeen = true;
        // The flag stays set from the first dialogue on, so a later kind-2 sound fails here.
        // Sounds of kind 3 are not held to this order.
        EXPECT_FALSE(dialogueSeen && sound->kind == 2);
        // 10028 lies outside the range 19001 to 19004 and directly after the steps, yet it takes
        // the music settings, so it is named on its own.
        const bool music = (sound->id >= 19001 && sound->id <= 19004) || sound->id == 10028;
        const bool step = sound->id >= 10020 && sound->id <= 10027;
        struct Class {
            std::uint8_t loadFrom;
            std::int32_t chunk;
        };
        // The kind decides first, then the id: a dialogue gets {1, 7} whatever its number. Of the
        // others, an id such as 19002 gives {1, 3} and one such as 10020 falls through to {2, 5}.
        const Class expected = sound->kind == CNoice::kDialogue ? Class{1, 7} : music ? Class{1, 3} : Class{2, 5};
        // The cast gives null for a sound that is not streamed. Chunk() is called through the
        // result, so the check has to stop the test first.
        auto* streamed = dynamic_cast<CNoiceS*>(sound);
        ASSERT_NE(streamed, nullptr);
        EXPECT_EQ(streamed->Chunk(), expected.chunk);
        EXPECT_EQ(sound->loadFrom, expected.loadFrom);
        // An ambient attachment gives the sound its own volume, so only the
        // steps, which have none, show theirs.
        if (step) EXPECT_EQ(sound->volume, 80);
    }
    // Comparing whole maps also catches a kind that should not be there, since it would add a key.
    // 9 + 8 + 42 gives the 59 sounds counted above.
    EXPECT_EQ(kinds, (std::map<std::uint32_t, int>{{2, 9}, {3, 8}, {5, 42}}));
    // File names: the one dialogue in lower case, the others with the
    // chosen speaker codes.
    EXPECT_STREQ(NoiceIdFind(11000)->name, KESTRIN_SPEAKER_PLAYER_LOWER "_dia002.wav");
    EXPECT_STREQ(NoiceIdFind(10999)->name, KESTRIN_SPEAKER_OPENER "_Dia001.wav");
    EXPECT_STREQ(NoiceIdFind(11005)->name, KESTRIN_SPEAKER_VOICE2 "_Dia010.wav");
    EXPECT_STREQ(NoiceIdFind(10028)->name, "bees.wav");
}

TEST_F(Act1, PlacesAnswerAsTheScriptsExpect) {
    using Setup = void (*)(aApplication&);
    const Setup none = nullptr;
    // What the arrival on close-up 10039 does to node 1010106's exits.
    const Setup swapExits = [](aApplication& a) {
        // The range includes both its ends, so 1, 1 means exit 1 alone. Both changes are needed:
        // the two exits share a rectangle, and the one that is on answers.
        a.RotSetMovRanOff(1010106, 1, 1);
        a.RotSetMovRanOn(1010106, 0, 0);
    };
    const Setup all10021On = [](aApplication& a) { a.ObjSetAccOn(10021); };
    // This has to follow the case that turns all of 10021 on. It takes away area 0 alone, which
    // lets area 2 answer at the same point; on the starting world, where 10021 is off, the probe
    // would hit nothing.
    const Setup area0Off = [](aApplication& a) { a.ObjSetAccRanOff(10021, 0, 0); };
    enum class Probe { Click, Key };
    struct Case {
        const char* what;
        Setup setup;  // applied in turn: later cases see earlier changes
        Probe probe;
        std::int32_t place, x, y;  // the key in x
        // A default ActsHit, written {} in the table, stands for a probe that hits nothing.
        ActsHit expected;
    };
    const Case cases[] = {
        {"10000: the top band is 10008's area 1", none, Probe::Click, 10000, 600, 100, {10008, 1}},
        {"10001: no band of 10008 there", none, Probe::Click, 10001, 600, 100, {}},
        {"10001: the band is 10007's area 2", none, Probe::Click, 10001, 600, 200, {10007, 2}},
        {"10000: no band of 10007 there", none, Probe::Click, 10000, 600, 200, {}},
        {"Escape on 10043", none, Probe::Key, 10043, 27, 0, {10032, 1}},
        {"Escape on 10044", none, Probe::Key, 10044, 27, 0, {10032, 2}},
        {"Escape on 10045", none, Probe::Key, 10045, 27, 0, {}},
        {"10023: 10021 is off at the start", none, Probe::Click, 10023, 280, 220, {}},
        {"10023, all of 10021 on: area 0 lies first", all10021On, Probe::Click, 10023, 280, 220, {10021, 0}},
        {"10023, area 0 off: area 2 answers", area0Off, Probe::Click, 10023, 280, 220, {10021, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setup) c.setup(*app);
        aPuzzle* puzzle = app->GetPuz(c.place);
        ASSERT_NE(puzzle, nullptr);
        // In a key case x carries the key code, 27 for Escape, and y is not used.
        const ActsHit hit = c.probe == Probe::Key ? PressKey(*puzzle, c.x) : HitObject(*puzzle, c.x, c.y);
        EXPECT_EQ(hit.object, c.expected.object);
        EXPECT_EQ(hit.area, c.expected.area);
    }

    // Node 1010106: both exits share one rectangle, one of them on.
    ASSERT_NE(app->GetRot(1010106), nullptr);
    aRotation& node = *app->GetRot(1010106);
    // Exit 1 is on at the start and exit 0 is off. After swapExits the same point must give exit
    // 0, which shows that the answer follows the switches and not the rectangle.
    EXPECT_EQ(HitExit(node, 690, 0), (ActsExitHit{1, 10039}));
    const aMovability& toCloseUp = *node.GetMovability()->Get<aMovability>(1);
    EXPECT_EQ(toCloseUp.GetType(), aMovability::kNodeToPuzzle);
    EXPECT_FLOAT_EQ(toCloseUp.GetLeaveAlpha(), 24.0F);
    EXPECT_FLOAT_EQ(toCloseUp.GetLeaveBeta(), 0.3F);
    EXPECT_FLOAT_EQ(toCloseUp.GetLeaveFov(), 85.7F);
    EXPECT_EQ(toCloseUp.GetTurnMode(), aMovability::kTurnNone);
    swapExits(*app);
    EXPECT_EQ(HitExit(node, 690, 0), (ActsExitHit{0, 1010105}));
    // x 539 lies outside the shared rectangle, so nothing answers although exit 0 is now on.
    EXPECT_EQ(HitExit(node, 539, 0), ActsExitHit{});
}

TEST_F(Act1, EveryLevelAPresentationUsesIsBelowItsNodesLevelCount) {
    // The helper returns how many uses it compared. Checking that number keeps the test from
    // passing when there was nothing to compare.
    const std::int32_t checked = ExpectPresentationLevelsBelowNodes(*app, A01DefinitionTable());
    // 26 levels and 11 level animations.
    EXPECT_EQ(checked, 37);
}

// A plain TEST, since the names are constants and need no registered world. The player's
// lower-case code is a macro of its own because file names are joined from string literals at
// compile time, where no call can lower it; this test keeps the two spellings together.
TEST(PlaceholderNames, CodesHaveTheirLengthsAndThePlayersLowerFormMatches) {
    for (const aPlaceholderSpeaker& s : kPlaceholderSpeakers) EXPECT_EQ(std::string(s.code).size(), 4u) << s.role;
    std::string lower = KESTRIN_SPEAKER_PLAYER;
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative, hence the cast to unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower, KESTRIN_SPEAKER_PLAYER_LOWER);
    EXPECT_EQ(std::string(kPlaceholderPartnerCode).size(), 3u);
    // The ids form a closed range: 10023 to 10026 each give a person with a name, and 10027, the
    // first id past the end, gives null.
    for (std::int32_t id = 10023; id <= 10026; ++id) {
        ASSERT_NE(PlaceholderPerson(id), nullptr) << id;
        EXPECT_NE(std::string(PlaceholderPerson(id)->name), "") << id;
    }
    EXPECT_EQ(PlaceholderPerson(10027), nullptr);
}
