// Act 2's world definition run alone on the minimal install: what it
// registers, counted, its sounds' settings and order, and the places where
// the registered world must answer in one way.
#include <gtest/gtest.h>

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
#include "tests/support/ExpectedSounds.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/script/aVar.h"

namespace {

using Lines = std::vector<std::string>;

// SetUp runs act 2 without the system space or act 1, so the counts in these tests are act 2's own
// and need no earlier totals taken off.
class Act2 : public ActsTestInstall {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(RunActAlone(2, A02DefinitionTable())); }
};

}  // namespace

TEST_F(Act2, RegistersEveryElementOnceWithoutALine) {
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetSpace(), 2);
    EXPECT_EQ(app->GetPuzList()->count, 7);
    // With no nodes in the act, the loop over the close-ups below covers each ambient list there
    // is.
    EXPECT_EQ(app->GetRotList()->count, 0);
    EXPECT_EQ(app->GetObjList()->count, 6);
    std::int32_t hotSpots = 0, ambient = 0;
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i)
        hotSpots += app->GetObjList()->Get<aObject>(i)->AccesibilityCount();
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i)
        ambient += app->GetPuzList()->Get<aPuzzle>(i)->GetAmbientSounds()->count;
    EXPECT_EQ(hotSpots, 1);
    EXPECT_EQ(ambient, 12);
    const aVar& vars = *app->GetVarStore();
    EXPECT_TRUE(vars.Bytes().empty() && vars.Words().empty() && vars.DoubleWords().empty() && vars.Floats().empty());

    // The animation ids on the animation indexes they name.
    struct Id {
        // The three indexes count from 0 and lead from the outside in: {20000, 2, 2, 22021} is
        // object 20000, its presentation 2, and in that the close-up animation 2, which must carry
        // id 22021.
        std::int32_t object, presentation, animation;
        std::uint32_t id;
    };
    const Id ids[] = {{20000, 0, 0, 22019}, {20000, 1, 0, 22020}, {20000, 2, 2, 22021}, {20000, 3, 1, 22022},
                      {20001, 0, 0, 21001}, {20003, 0, 0, 21000}, {20003, 1, 0, 21004}, {20005, 0, 0, 21003}};
    for (const Id& i : ids) {
        SCOPED_TRACE(i.id);
        ASSERT_NE(app->GetObj(i.object), nullptr);
        const aObjectPresentation* pre = app->GetObj(i.object)->GetPresentation(i.presentation);
        ASSERT_NE(pre, nullptr);
        // The animation is dereferenced on the next line, so its index is checked first.
        // Presentation 2 of 20000, for one, must hold at least three animations for index 2 to
        // exist.
        ASSERT_LT(i.animation, pre->PuzzleAnimationCount());
        EXPECT_EQ(pre->GetPuzzleAnimation(i.animation)->GetID(), i.id);
    }
    // 20002's presentation 0 is there and empty.
    ASSERT_NE(app->GetObj(20002), nullptr);
    const aObject& figure = *app->GetObj(20002);
    // The empty presentation 0 takes up a number, so the two after it are 1 and 2. Stopping on a
    // wrong count also guards the lookups of presentation 0 below.
    ASSERT_EQ(figure.PresentationCount(), 3);
    EXPECT_EQ(figure.GetPresentation(0)->ImageCount(), 0);
    EXPECT_EQ(figure.GetPresentation(0)->PuzzleAnimationCount(), 0);
}

TEST_F(Act2, SoundsTakeTheirClassSettingsAndDialoguesComeColumnByColumn) {
    const aPtrArray& sounds = NoiceTable();
    ASSERT_EQ(sounds.count, 14);
    std::vector<std::uint32_t> order;
    for (std::int32_t i = 0; i < sounds.count; ++i) {
        CNoice* sound = sounds.Get<CNoice>(i);
        order.push_back(sound->id);
        auto* streamed = dynamic_cast<CNoiceS*>(sound);
        ASSERT_NE(streamed, nullptr) << sound->id;
    }
    // The whole sequence is compared, not just the set of ids. 21111 comes last although its
    // number is below 22000, so the table does not follow the numbers.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{20000, 21000, 21001, 21002, 21003, 21004, 21005, 21006, 22000,
                                                 22001, 22002, 22003, 22004, 21111}));
    // Each row gives id, kind, source, chunk and file name. The sounds without a row are held only
    // to the order above and to being streamed.
    const ExpectedSound expected[] = {
        {20000, 2, 2, 5, "a02_crowd.wav"},
        // The background-music source with the ambient-effect chunk.
        {21111, 2, 1, 5, "track07.wav"},
        {21000, 5, 1, 7, KESTRIN_SPEAKER_PARTNER "_Dia048.wav"},
        {21005, 5, 1, 7, KESTRIN_SPEAKER_PLAYER "_Dia053.wav"},
        {22000, 5, 1, 7, KESTRIN_SPEAKER_PLAYER "_dia055.wav"},
        {22004, 5, 1, 7, KESTRIN_SPEAKER_PARTNER "_dia058a.wav"},
    };
    ExpectSoundSettings(expected);
}

TEST_F(Act2, PlacesAnswerAsTheScriptsExpect) {
    // The points test the edges of 20001's strip. Columns 249 and 328 are the first and last
    // inside, which makes it 80 wide, and 219 is its first row. One step out, at x 248, x 329 or y
    // 218, nothing answers.
    struct Case {
        std::int32_t x, y;
        ActsHit expected;
    };
    // The strip of 20001 reaches the screen's bottom edge; x 329 is outside.
    const Case cases[] = {
        {249, 219, {20001, 0}}, {328, 479, {20001, 0}}, {248, 300, {}}, {329, 300, {}}, {300, 218, {}},
    };
    ASSERT_NE(app->GetPuz(22004), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(HitObject(*app->GetPuz(22004), c.x, c.y), c.expected);
    }
    // 22000 carries nothing but its background.
    ASSERT_NE(app->GetPuz(22000), nullptr);
    aPuzzle& empty = *app->GetPuz(22000);
    EXPECT_NE(empty.GetBackground(), nullptr);
    // Areas, images, animated presentations and ambient sounds are kept in separate lists, so each
    // one is checked; a list left out could hold something unseen.
    EXPECT_EQ(empty.GetAccesibility()->count, 0);
    EXPECT_EQ(empty.Images().count, 0);
    EXPECT_EQ(empty.AnimatedPresentations().count, 0);
    EXPECT_EQ(empty.GetAmbientSounds()->count, 0);
}
