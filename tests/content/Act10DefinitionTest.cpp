// Act 10's world definition run alone on the minimal install: what it
// registers, counted, the rows the scripts and the file names rely on, the
// sounds' settings and order, and the places where the registered world
// must answer in one way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/PlaceholderNames.h"
#include "content/aDefinitionTables.h"
#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/animation/aImageHandle.h"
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

// Runs act 10's definition table by itself before each test; the tests then read the registered
// world through app, the logged lines through errors and the sounds through the global sound
// table. SetUp wraps the call because a fatal failure inside a called function ends only that
// function: the wrapper makes it fatal in SetUp as well, and the test body is then not run on a
// half-built world.
class Act10 : public ActsTestInstall {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(RunActAlone(10, A10DefinitionTable())); }

    // Looks a presentation up by object id and index, and names the pair in the failure when there
    // is none. Callers pass only pairs that the table is meant to register.
    const aObjectPresentation& Pre(std::int32_t object, std::int32_t index) {
        static const aObjectPresentation* none = nullptr;
        const aObject* o = app->GetObj(object);
        const aObjectPresentation* p = o ? o->GetPresentation(index) : none;
        EXPECT_NE(p, nullptr) << object << "/" << index;
        return *p;
    }
    // Whether the close-up holds the image.
    bool On(std::int32_t closeUp, const aImageHandle* image) {
        // Compares pointers, not names: the presentation and the close-up must share one image
        // object, and a second image with the same file name does not count. The close-up itself
        // must exist.
        const aPtrArray& images = app->GetPuz(closeUp)->Images();
        for (std::int32_t i = 0; i < images.count; ++i)
            if (images.Get<aImageHandle>(i) == image) return true;
        return false;
    }
};

}  // namespace

TEST_F(Act10, RegistersEveryElementOnceWithoutALine) {
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetSpace(), 10);
    EXPECT_EQ(app->GetPuzList()->count, 10);
    EXPECT_EQ(app->GetObjList()->count, 23);
    // Nodes with their level counts and exits.
    const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> nodes = {
        {10100101, {5, 2}}, {10100102, {9, 1}}, {10100103, {11, 3}}, {10100104, {9, 2}}};
    // The exact count together with the lookups by id below shows that these four nodes are there
    // and no others.
    ASSERT_EQ(app->GetRotList()->count, 4);
    std::int32_t ambient = 0;
    for (const auto& [id, expected] : nodes) {
        aRotation* node = app->GetRot(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->GetLevelCount(), expected.first) << id;
        EXPECT_EQ(node->GetMovability()->count, expected.second) << id;
        ambient += node->GetAmbientSounds()->count;
    }
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) {
        aPuzzle& puzzle = *app->GetPuzList()->Get<aPuzzle>(i);
        EXPECT_EQ(puzzle.GetMovability()->count, puzzle.Id() == 104012 ? 1 : 0) << puzzle.Id();
        // The music on the first six close-ups only.
        EXPECT_EQ(puzzle.GetAmbientSounds()->count, puzzle.Id() <= 104006 ? 1 : 0) << puzzle.Id();
        ambient += puzzle.GetAmbientSounds()->count;
    }
    // The sum runs over nodes and close-ups together. Six come from the close-ups checked above,
    // which leaves four for the nodes.
    EXPECT_EQ(ambient, 10);

    // Presentations a object; every one hidden, every hot spot on.
    const std::map<std::int32_t, std::int32_t> presentations = {
        {104014, 17}, {101017, 17}, {101024, 11}, {101018, 6}, {101016, 1}, {101020, 1}, {101021, 0}, {101019, 1}};
    std::int32_t hotSpots = 0;
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) {
        const aObject& o = *app->GetObjList()->Get<aObject>(i);
        const auto id = static_cast<std::int32_t>(o.Id());
        const auto it = presentations.find(id);
        // An object that is not in the map must have exactly one presentation, as 101001 to 101015
        // do. 101021 has none: it is only an area to hit, which the last test relies on.
        EXPECT_EQ(o.PresentationCount(), it != presentations.end() ? it->second : 1) << id;
        for (std::int32_t k = 0; k < o.PresentationCount(); ++k) EXPECT_FALSE(o.GetPresentation(k)->IsShown()) << id;
        for (std::int32_t k = 0; k < o.AccesibilityCount(); ++k)
            EXPECT_EQ(o.GetAccesibility(k)->GetHotSpot()->GetActive(), 1) << id;
        hotSpots += o.AccesibilityCount();
    }
    // Three of the six belong to 101019, and 101020 and 101021 have at least one each, as the last
    // test shows.
    EXPECT_EQ(hotSpots, 6);

    std::vector<std::uint32_t> bytes;
    for (const aByte& b : app->GetVarStore()->Bytes()) {
        bytes.push_back(b.id);
        EXPECT_EQ(b.value, 0);
    }
    // Comparing the whole list fixes the order and also fails on a byte too many.
    EXPECT_EQ(bytes, (std::vector<std::uint32_t>{105001, 105002, 105003}));
}

TEST_F(Act10, TheTellingRowsAndTheSlidesCarryTheirNamesAndPlaces) {
    // The slides: one picture each on 104013, ss0002 to ss0018.
    for (std::int32_t k = 0; k < 17; ++k) {
        const aObjectPresentation& slide = Pre(104014, k);
        ASSERT_EQ(slide.ImageCount(), 1) << k;
        char name[16];
        // The number is the index plus 2, padded to four digits: index 0 gives ss0002.bmp and
        // index 16 gives ss0018.bmp, ten characters that fit the buffer with their terminator.
        std::snprintf(name, sizeof name, "ss%04d.bmp", static_cast<int>(k + 2));
        EXPECT_STREQ(slide.GetImage(0)->GetNameID(), name) << k;
        EXPECT_TRUE(On(104013, slide.GetImage(0))) << k;
    }
    // One row each from 101017, 101024 and 101018 stands for its object's others. Name and
    // position are checked together, so a row that slipped to a neighbouring index shows up.
    const aObjectPresentation& first = Pre(101017, 0);
    ASSERT_EQ(first.PuzzleAnimationCount(), 1);
    EXPECT_STREQ(first.GetPuzzleAnimation(0)->GetName(), "a10s01n03pd01s01");
    EXPECT_EQ(first.GetPuzzleAnimation(0)->GetX(), 401);
    EXPECT_EQ(first.GetPuzzleAnimation(0)->GetY(), 201);
    const aObjectPresentation& still = Pre(101024, 1);
    ASSERT_EQ(still.ImageCount(), 1);
    EXPECT_STREQ(still.GetImage(0)->GetNameID(), "a10s01n03pd01l02.bmp");
    EXPECT_EQ(still.GetImage(0)->GetX(), 394);
    EXPECT_EQ(still.GetImage(0)->GetY(), 152);
    const aObjectPresentation& figure = Pre(101018, 3);
    ASSERT_EQ(figure.PuzzleAnimationCount(), 1);
    EXPECT_STREQ(figure.GetPuzzleAnimation(0)->GetName(), "a10s01n03pd07s01");
    EXPECT_EQ(figure.GetPuzzleAnimation(0)->GetX(), 290);
    EXPECT_EQ(figure.GetPuzzleAnimation(0)->GetY(), 188);

    // The stills the chains show stand on the close-ups they switch to.
    const std::map<std::int32_t, std::int32_t> stills = {{1, 104001}, {3, 104002}, {5, 104003}, {7, 104004}, {8, 104004}};
    // The key is the index in 101024. Stills 7 and 8 share close-up 104004.
    for (const auto& [index, closeUp] : stills)
        EXPECT_TRUE(On(closeUp, Pre(101024, index).GetImage(0))) << index;

    // The nodes' animations: 1010nn carries 1060nn on its first animation,
    // 101013's on node 10100104.
    for (std::int32_t object = 101001; object <= 101015; ++object) {
        const aObjectPresentation& p = Pre(object, 0);
        ASSERT_GE(p.RotationAnimationCount(), 1) << object;
        // Object 101001 expects 106001 and object 101015 expects 106015. Animations after the
        // first must keep id 0, so an id leads to one animation only.
        EXPECT_EQ(p.GetRotationAnimation(0)->GetID(), static_cast<std::uint32_t>(object + 5000)) << object;
        for (std::int32_t k = 1; k < p.RotationAnimationCount(); ++k)
            EXPECT_EQ(p.GetRotationAnimation(k)->GetID(), 0u) << object;
    }
    std::vector<std::int32_t> order;
    // Read from the table's rows, since the check above sees only that the first animation has the
    // id and not which node it is on. The row for 10100104 must come first: with the two swapped,
    // 106013 would sit on 10100103 and the loop above would still pass.
    for (const aDefinitionRow& row : A10DefinitionTable())
        if (row.op == Op::ObjPreAddAniToRot && row.id == 101013) order.push_back(row.to);
    EXPECT_EQ(order, (std::vector<std::int32_t>{10100104, 10100103}));
}

TEST_F(Act10, DialoguesComeThePartnersFirstWithTheirNumbersAndTheMusicLast) {
    const aPtrArray& sounds = NoiceTable();
    ASSERT_EQ(sounds.count, 33);
    std::vector<std::uint32_t> order;
    for (std::int32_t i = 0; i < sounds.count; ++i) order.push_back(sounds.Get<CNoice>(i)->id);
    // The speakers mostly take turns, but 103013 and 103014 are both the visitor's and 103027 and
    // 103028 both the partner's, so odd or even does not tell whose line it is and both lists are
    // written out. Together they hold each id from 103001 to 103032 once.
    const std::vector<std::uint32_t> partner = {103002, 103004, 103006, 103008, 103010, 103012, 103015, 103017,
                                                103019, 103021, 103023, 103025, 103027, 103028, 103030, 103032};
    const std::vector<std::uint32_t> visitor = {103001, 103003, 103005, 103007, 103009, 103011, 103013, 103014,
                                                103016, 103018, 103020, 103022, 103024, 103026, 103029, 103031};
    // Sixteen partner lines, sixteen visitor lines and the music make the 33 sounds. The table
    // keeps them grouped by speaker, not in the order of the conversation.
    std::vector<std::uint32_t> expected = partner;
    expected.insert(expected.end(), visitor.begin(), visitor.end());
    expected.push_back(102001);
    EXPECT_EQ(order, expected);
    for (std::uint32_t id = 103001; id <= 103032; ++id) {
        SCOPED_TRACE(id);
        CNoice* sound = NoiceIdFind(id);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->kind, CNoice::kDialogue);
        EXPECT_EQ(sound->loadFrom, 1);
        EXPECT_EQ(dynamic_cast<CNoiceS*>(sound)->Chunk(), 7);
        const bool partners = std::find(partner.begin(), partner.end(), id) != partner.end();
        // The number in the file name runs on with the id whoever speaks: 103001 gives Dia610 and
        // 103032 gives Dia641. Only the speaker's prefix depends on the list the id is in.
        const std::string name = std::string(partners ? KESTRIN_SPEAKER_A10_PARTNER : KESTRIN_SPEAKER_A10_VISITOR) +
                                 "_Dia" + std::to_string(610 + id - 103001) + ".wav";
        EXPECT_EQ(std::string(sound->name), name);
    }
    // The music: background music's source and chunk, volume 70.
    CNoice* music = NoiceIdFind(102001);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->kind, 2u);
    EXPECT_EQ(music->loadFrom, 1);
    EXPECT_EQ(dynamic_cast<CNoiceS*>(music)->Chunk(), 3);
    EXPECT_STREQ(music->name, "Track23.wav");
}

TEST_F(Act10, PlacesAnswerAsTheScriptsExpect) {
    // Node 10100104: back to 10100101 for x 0 to 299, to 10100103 for 300
    // to 599.
    aRotation& node = *app->GetRot(10100104);
    EXPECT_EQ(HitExit(node, 0, 0), (ActsExitHit{0, 10100101}));
    EXPECT_EQ(HitExit(node, 299, 0), (ActsExitHit{0, 10100101}));
    EXPECT_EQ(HitExit(node, 300, 0), (ActsExitHit{1, 10100103}));
    EXPECT_EQ(HitExit(node, 599, 0), (ActsExitHit{1, 10100103}));
    // The first x past the second exit: both ranges leave out their upper end, so 299 and 300 fall
    // to different exits and 600 to none.
    EXPECT_EQ(HitExit(node, 600, 0), ActsExitHit{});
    // The partner on the conversation screen; 104002's band is an object.
    EXPECT_EQ(HitObject(*app->GetPuz(104012), 200, 300), (ActsHit{101020, 0}));
    // 101021 has no presentation, so this hit can come only from its area.
    EXPECT_EQ(HitObject(*app->GetPuz(104002), 320, 460), (ActsHit{101021, 0}));
    // Index 0 is the only exit here; the first test counts one on 104012 and none on the other
    // close-ups.
    const aMovability& back = *app->GetPuz(104012)->GetMovability()->Get<aMovability>(0);
    EXPECT_EQ(back.GetTargetId(), 10100103u);
    EXPECT_FLOAT_EQ(back.GetArriveAlpha(), 0.0F);
    EXPECT_FLOAT_EQ(back.GetArriveBeta(), 0.3F);
    // The way out: one area a node.
    const aObject& out = *app->GetObj(101019);
    ASSERT_EQ(out.AccesibilityCount(), 3);
    // Each area's extra value equals its index, 0 to 2, so adding the areas in another order would
    // change which value an area gives.
    for (std::int32_t k = 0; k < 3; ++k) EXPECT_EQ(out.GetAccesibility(k)->GetHotSpot()->GetExtra(), k);
}
