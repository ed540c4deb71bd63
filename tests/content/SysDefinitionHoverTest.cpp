// The system space's handlers on the game's own system space, through the
// input handling: the pointer over each button of the boxes lights the
// picture drawn over that button, the quit entry of the main menu stays lit
// while byte 99001 is set, the diary's buttons light their pictures and the
// rest of the diary lights none, and a slider takes its drag cursors when it
// is pressed. A test definition would hide a slip in the areas or the
// presentations the definition gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameWorldDefinitions.h"
#include "content/aDefinitionTables.h"
#include "engine/animation/aCursor.h"
#include "engine/animation/aCursorHandler.h"
#include "engine/shell/Shell.h"
#include "tests/support/ActsTestInstall.h"
#include "tools/lib/TgaWriter.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

namespace {

constexpr std::int32_t kHoverOverlay = 1;
constexpr std::int32_t kHoverMainMenu = 90000;
constexpr std::int32_t kDiary = 97000;
constexpr std::int32_t kDiaryObject = 97001;
constexpr std::int32_t kPreferences = 90003;

class SysSpaceHover : public ActsTestInstall {
protected:
    void SetUp() override {
        const ActsSpaceTable tables[] = {{100, SysDefinitionTable()}};
        std::string error;
        ASSERT_TRUE(Prepare(tables, error)) << error;
        aWorldDefinitions only;
        only.system = GameWorldDefinitions().system;
        app->SetWorldDefinitions(only);
        app->InitContent();
        ASSERT_TRUE(app->SetSpaceSoft(100));
    }
    void TearDown() override { Shell.displayBits = 0; }

    aCursor* CursorById(std::int32_t id) {
        aCursorHandler& cursors = *app->GetCurHan();
        for (std::int32_t i = 0; i < cursors.Count(); ++i)
            if (aCursor* c = cursors.Get(i); c && c->GetID() == id) return c;
        return nullptr;
    }
    const aHotSpot& Spot(std::int32_t object, std::int32_t index) {
        return *app->GetObj(object)->GetAccesibility(index)->GetHotSpot();
    }
    void Over(std::int32_t x, std::int32_t y) { app->MouseMoveEvent(x, y, x, y); }
    void OverMiddleOf(std::int32_t object, std::int32_t index) {
        const aHotSpot& h = Spot(object, index);
        Over((h.GetLeft() + h.GetRight()) / 2, (h.GetTop() + h.GetBottom()) / 2);
    }
    // The pictures of the object's shown presentations, from the first.
    std::vector<std::string> Lit(std::int32_t object, std::int32_t from = 0) {
        std::vector<std::string> out;
        const aObject* o = app->GetObj(object);
        for (std::int32_t k = from; k < o->PresentationCount(); ++k) {
            const aObjectPresentation* pre = o->GetPresentation(k);
            if (!pre->IsShown()) continue;
            out.push_back(pre->ImageCount() ? pre->GetImage(0)->GetNameID() : "#" + std::to_string(k));
        }
        return out;
    }
};

using Names = std::vector<std::string>;

}  // namespace

// The right-hand button of every box is its OK picture, the left-hand one
// its cancel picture; the play menu's two entries light their own.
TEST_F(SysSpaceHover, EachBoxButtonLightsThePictureDrawnOverIt) {
    struct Case {
        const char* box;
        std::int32_t object, spot;
        Names lit;  // besides presentation 0
    };
    const auto quit = [this] {
        ASSERT_TRUE(app->PuzSetMod(kHoverOverlay, 2, 2));
        ASSERT_TRUE(app->ObjSetAccRanOn(2, 0, 1));
    };
    const auto play = [this] {
        ASSERT_TRUE(app->PuzSetMod(kHoverOverlay, 2, 5));
        ASSERT_TRUE(app->ObjSetAccOn(5));
    };
    const auto warning = [this] { ASSERT_TRUE(app->MesBoxSho(0)); };
    const auto disc = [this] { app->ShowInsertCD(3); };
    struct Opened {
        std::function<void()> open;
        Case c;
    };
    const Opened cases[] = {
        {quit, {"quit, hot spot 0 (area 1)", 2, 0, {"box_ok.bmp"}}},
        {quit, {"quit, hot spot 1 (area 0)", 2, 1, {"box_cancel.bmp"}}},
        {play, {"play, continue", 5, 0, {"play_cont.bmp"}}},
        {play, {"play, new game", 5, 1, {"play_new.bmp"}}},
        {warning, {"warning", 3, 0, {"box_ok.bmp"}}},
        {disc, {"disc request, cancel (area 1)", 21, 0, {"box_cancel.bmp"}}},
        {disc, {"disc request, retry for episode 3", 21, 3, {"box_ok.bmp"}}},
    };
    for (const Opened& o : cases) {
        SCOPED_TRACE(o.c.box);
        app->PuzSetMod(kHoverOverlay, 1, 0);
        for (std::int32_t box : {2, 3, 4, 5, 21}) app->ObjSetAccOff(box);
        app->PuzSetAct(kHoverMainMenu, 1, 1);
        o.open();
        OverMiddleOf(o.c.object, o.c.spot);
        EXPECT_EQ(Lit(o.c.object, 1), o.c.lit);
        // Away from the buttons the highlight goes.
        Over(2, 2);
        EXPECT_EQ(Lit(o.c.object, 1), Names{});
    }
    // The question box, one pair of buttons at a time.
    for (std::int32_t pair = 0; pair <= 8; pair += 2) {
        SCOPED_TRACE("question, pair " + std::to_string(pair));
        app->PuzSetAct(kHoverMainMenu, 1, 1);
        ASSERT_TRUE(app->QueBoxSho(pair));
        OverMiddleOf(4, pair);
        EXPECT_EQ(Lit(4, 1), Names{"box_ok.bmp"});
        OverMiddleOf(4, pair + 1);
        EXPECT_EQ(Lit(4, 1), Names{"box_cancel.bmp"});
        Over(2, 2);
        EXPECT_EQ(Lit(4, 1), Names{});
        ASSERT_TRUE(app->QueBoxHid(pair));
    }
}

// The quit entry's highlight is put out by the next hover only while the
// new-game byte 99001 is 0.
TEST_F(SysSpaceHover, QuitEntryStaysLitWhileByte99001IsSet) {
    app->PuzSetAct(kHoverMainMenu, 1, 1);
    OverMiddleOf(99007, 0);
    EXPECT_EQ(Lit(99007), Names{"men7_h.bmp"});
    OverMiddleOf(99004, 0);
    EXPECT_EQ(Lit(99004), Names{"menuload.bmp"});
    EXPECT_EQ(Lit(99007), Names{});

    app->VarSetByte(99001, 1);
    OverMiddleOf(99007, 0);
    OverMiddleOf(99004, 0);
    EXPECT_EQ(Lit(99007), Names{"men7_h.bmp"});
    EXPECT_EQ(Lit(99004), Names{"menuload.bmp"});
    // Nor does the menu's background put it out.
    Over(5, 5);
    EXPECT_EQ(Lit(99007), Names{"men7_h.bmp"});
    EXPECT_EQ(Lit(99004), Names{});

    app->VarSetByte(99001, 0);
    Over(5, 5);
    EXPECT_EQ(Lit(99007), Names{});
}

// Back, up and down light their own pictures; the rest of the page, the
// diary's fourth hot spot, lights none of them.
TEST_F(SysSpaceHover, DiaryButtonsLightTheirPicturesAndThePageNone) {
    app->PuzSetAct(kDiary, 1, 1);
    struct Case {
        std::int32_t spot;
        Names lit;
    };
    for (const Case& c : {Case{0, {"diary_back.bmp"}}, Case{1, {"diary_up.bmp"}}, Case{2, {"diary_down.bmp"}}}) {
        SCOPED_TRACE(c.spot);
        OverMiddleOf(kDiaryObject, c.spot);
        EXPECT_EQ(Lit(kDiaryObject, 61), c.lit);
    }
    EXPECT_EQ(Spot(kDiaryObject, 3).GetCursorId(), 56);
    Over(20, 20);
    EXPECT_EQ(Lit(kDiaryObject, 61), Names{});
    Over(600, 460);
    EXPECT_EQ(Lit(kDiaryObject, 61), Names{});
}

// A slider pressed takes the drag cursors its definition describes: the
// passive one held at (14, 14), the active one at the fixed (24, 2); both
// go with the release.
TEST_F(SysSpaceHover, SlidersTakeTheirDragCursorsWhilePressed) {
    // The sliders have no name: their drag cursors are the stand-in's.
    const std::vector<std::uint8_t> pixels(16 * 16 * 4, 0x80);
    const std::vector<std::uint8_t> tga = WriteTga(16, 16, 32, pixels);
    for (const char* name : {"CURSOR/dummy_dp.tga", "CURSOR/dummy_da.tga"})
        p.WriteHostFile(name, std::string(tga.begin(), tga.end()));
    app->PuzSetAct(kPreferences, 1, 1);
    for (const std::int32_t slider : {90103, 90104}) {
        SCOPED_TRACE(slider);
        const aHotSpot& h = Spot(slider, 0);
        const std::int32_t x = (h.GetLeft() + h.GetRight()) / 2, y = (h.GetTop() + h.GetBottom()) / 2;
        app->MouseLeftDownEvent(x, y, x, y);
        aCursor* passive = CursorById(3);
        aCursor* active = CursorById(4);
        ASSERT_NE(passive, nullptr);
        ASSERT_NE(active, nullptr);
        EXPECT_TRUE(std::string(passive->GetName()).ends_with("\\dummy_dp.tga")) << passive->GetName();
        EXPECT_TRUE(std::string(active->GetName()).ends_with("\\dummy_da.tga")) << active->GetName();
        EXPECT_EQ(passive->GetType(), 3);
        EXPECT_EQ(active->GetType(), 3);
        EXPECT_EQ(passive->HotX(), 14);
        EXPECT_EQ(passive->HotY(), 14);
        EXPECT_EQ(active->HotX(), 24);
        EXPECT_EQ(active->HotY(), 2);
        app->MouseLeftUpEvent(x, y, x, y);
        EXPECT_EQ(CursorById(3), nullptr);
        EXPECT_EQ(CursorById(4), nullptr);
    }
}
