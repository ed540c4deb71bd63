// The message and question boxes on the overlay close-up 1: the message
// lines in their box, the buttons' hot spots, and a box refused while the
// overlay already shows one.
#include <gtest/gtest.h>

#include <string>

#include "tests/world/app/AppFixture.h"
#include "world/app/aLanguageHandler.h"
#include "world/model/aAccesibility.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

namespace {

// Shows and hides the message box (object 3) and the question box (object 4) on close-up 1 and
// checks text, hot spots and the close-up's mode. SetUp builds both objects alike and fetches the
// "Quit" message, whose two lines the boxes then display. The two boxes share one overlay, so
// whichever is shown first holds it until its own hide call returns the mode from 2 to 1.
class Boxes : public AppFixture {
protected:
    void SetUp() override {
        app->SetInstallPath(WorkDir().c_str());
        Access::LanHan(*app) = std::make_unique<aLanguageHandler>();
        app->AddLanguage(1, "ENG", "ENG", 0);
        app->SetActLanguage("ENG");
        ASSERT_TRUE(Access::InitWorldLists(*app));
        app->AddPuz(1);
        // As the system space registers them: two lines of text, and a hot
        // spot a button.
        for (std::int32_t object : {3, 4}) {
            app->AddObj(object, "", "", aObject::kClick);
            ASSERT_TRUE(app->ObjAddPre(object));
            for (int line = 0; line < 2; ++line)
                ASSERT_TRUE(app->ObjPreAddTxtToPuz(object, 0, 1, "", 0, 0, 1, 255, 255, 255, 0, 0, 0));
            // Four areas side by side: area 2, for example, gets 200, 300, 290, 340, ten short of
            // where area 3 begins.
            for (int area = 0; area < 4; ++area)
                ASSERT_TRUE(app->ObjAddPuzAcc(object, 1, 100 * area, 300, 100 * area + 90, 340, 0, 50, area));
        }
        p.WriteHostFile("ames.ini", "Quit\nENG#Leave the game?#Progress since the last save is lost\n");
        ASSERT_TRUE(app->GetMultiLanMes("Quit"));
        errors.Clear();
    }

    aObjectPresentation& Box(std::int32_t object) { return *app->GetObj(object)->GetPresentation(0); }
    // One digit for each hot spot, area 0 first, so "0010" means that area 2 alone is active.
    std::string Areas(std::int32_t object) {
        std::string on;
        for (std::int32_t i = 0; i < 4; ++i) on += app->GetObj(object)->GetAccesibility(i)->GetHotSpot()->GetActive() ? '1' : '0';
        return on;
    }
    // Both boxes put their lines at x 235 and differ in height: 215 and 230 for the message, 193
    // and 213 for the question.
    void ExpectLines(std::int32_t object, std::int32_t y0, std::int32_t y1) {
        aText* first = Box(object).GetText(0);
        aText* second = Box(object).GetText(1);
        EXPECT_EQ(std::string(first->GetText()), "Leave the game?");
        EXPECT_EQ(std::string(second->GetText()), "Progress since the last save is lost");
        EXPECT_EQ(first->X(), 235);
        EXPECT_EQ(first->Y(), y0);
        EXPECT_EQ(second->X(), 235);
        EXPECT_EQ(second->Y(), y1);
    }
};

TEST_F(Boxes, MessageBoxShowsAndHides) {
    EXPECT_TRUE(app->MesBoxSho(2));
    EXPECT_EQ(app->GetPuz(1)->GetMode(), 2u);
    EXPECT_EQ(app->GetPuz(1)->GetModeObject(), 3u);
    EXPECT_TRUE(Box(3).IsShown());
    ExpectLines(3, 215, 230);
    EXPECT_EQ(Areas(3), "0010");

    // The refusal must leave everything as it was: box 4 hidden with its areas off, and object 3
    // still holding the overlay.
    EXPECT_FALSE(app->QueBoxSho(0)) << "the overlay shows a box already";
    EXPECT_FALSE(Box(4).IsShown());
    EXPECT_EQ(Areas(4), "0000");
    EXPECT_EQ(app->GetPuz(1)->GetModeObject(), 3u);

    EXPECT_TRUE(app->MesBoxHid(2));
    EXPECT_FALSE(Box(3).IsShown());
    EXPECT_EQ(Areas(3), "0000");
    EXPECT_EQ(app->GetPuz(1)->GetMode(), 1u);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Boxes, QuestionBoxHasTwoButtons) {
    EXPECT_TRUE(app->QueBoxSho(1));
    EXPECT_EQ(app->GetPuz(1)->GetModeObject(), 4u);
    EXPECT_TRUE(Box(4).IsShown());
    ExpectLines(4, 193, 213);
    // Areas 1 and 2 are the two buttons; the message box above had area 2 alone.
    EXPECT_EQ(Areas(4), "0110");
    EXPECT_FALSE(app->MesBoxSho(0));
    EXPECT_FALSE(Box(3).IsShown());

    EXPECT_TRUE(app->QueBoxHid(1));
    EXPECT_FALSE(Box(4).IsShown());
    EXPECT_EQ(Areas(4), "0000");
    EXPECT_EQ(app->GetPuz(1)->GetMode(), 1u);
    EXPECT_TRUE(app->MesBoxSho(0)) << "shown again once the overlay is free";
    EXPECT_EQ(errors.Lines(), Lines{});
}

}  // namespace
