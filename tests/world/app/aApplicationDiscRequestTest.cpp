// The disc request over the test world's system space: the close-up 90006
// with the "InsertCD" lines, the cancel area and the retry area of the
// episode asked for, and the start point left pending. Then a game jump.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "engine/video/aText.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/support/ScriptTestWorld.h"
#include "tests/world/app/AppFixture.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

namespace W = ScriptTestWorld;

namespace {

class DiscRequest : public AppFixture {
protected:
    void SetUp() override {
        world.WriteGood();
        W::WriteData(p);
        world.WriteFlIni("3\nCDPATH: CDROM\nLANGUAGE: ENG\nCHECKCD: 1\n");
        p.WriteHostFile("ames.ini", "InsertCD\nENG#Please insert disc#Disc %d\n");
        std::filesystem::create_directories(p.HostPath("data"));
        ASSERT_TRUE(Init());
        app->InitSpacesAndCursors();
        app->SetWorldDefinitions(W::ExtendedDefinitions());
        app->InitContent();
        for (int g = 1; g <= aHandlerTable::kGroups; ++g)
            Access::Handlers(*app).start[static_cast<std::size_t>(g - 1)] =
                [this](aApplication&, std::int32_t group, std::int32_t index) { started = group * 100 + index; };
        errors.Clear();
    }
    int started = 0;
};

}  // namespace

TEST_F(DiscRequest, TheWrongDiscShowsTheRequestWithItsLinesAndAreas) {
    p.WriteHostFile("data/cd.ini", "1");
    EXPECT_EQ(app->SetEpizode(3, 7), 0);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(app->GetPendingStart(), 7);
    EXPECT_EQ(app->GetActPuzId(), W::kDiscRequest);
    EXPECT_EQ(app->GetMode(), 2);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetEpizode(), 1);
    aObject* box = app->GetObj(W::kDiscRequestBox);
    ASSERT_NE(box, nullptr);
    aObjectPresentation* pre = box->GetPresentation(0);
    EXPECT_TRUE(pre->IsShown());
    ASSERT_EQ(pre->TextCount(), 2);
    EXPECT_EQ(std::string(pre->GetText(0)->GetText()), "Please insert disc");
    EXPECT_EQ(std::string(pre->GetText(1)->GetText()), "Disc 2");
    EXPECT_EQ(pre->GetText(0)->X(), 235);
    // Cancel (area 0) and episode 3's retry on, every other area off.
    for (int area = 0; area <= 12; ++area)
        EXPECT_EQ(box->GetAccesibility(area)->GetHotSpot()->GetActive(), area == 0 || area == 3 ? 1 : 0) << area;
    // The message with a value logs its unformatted line with the value.
    EXPECT_EQ(errors.Lines(), Lines{"Error 2: Disc %d"});
    errors.Clear();

    // The right disc in: the same episode starts at once.
    p.WriteHostFile("data/cd.ini", "2");
    EXPECT_EQ(app->SetEpizode(3, 7), 1);
    EXPECT_EQ(started, 307);
    EXPECT_EQ(app->GetEpizode(), 3);
    EXPECT_EQ(app->GetActPuzId(), 0);
}

// Asking for another disc stops what plays with code 8, in the space the
// request was made from, before the request's own screen comes up.
TEST_F(DiscRequest, TheWrongDiscStopsWhatPlaysWithCodeEight) {
    NoiceInit(&p.window);
    RecordingHandlerTable handlers;
    handlers.Install(*app);
    app->SetSpace(1);
    // Music of act 1 from the install, registered once the mixer is open.
    constexpr std::uint32_t kMusic = 9401;
    ASSERT_TRUE(app->SouAdd(kMusic, 2, "amb.wav", 2, 2, 9));
    ASSERT_TRUE(app->SouPla(kMusic, 2));
    ASSERT_TRUE(NoiceIdFind(kMusic) && NoiceIdFind(kMusic)->IsPlaying());
    handlers.calls.clear();
    p.WriteHostFile("data/cd.ini", "1");
    EXPECT_EQ(app->SetEpizode(3, 7), 0);
    std::vector<std::vector<std::int32_t>> ends;
    for (const HandlerCall& c : handlers.calls)
        if (c.kind == "mediaEnd") ends.push_back({c.space, c.args[0], c.args[2]});
    EXPECT_EQ(ends, (std::vector<std::vector<std::int32_t>>{{1, static_cast<std::int32_t>(kMusic), 8}}));
    EXPECT_EQ(app->GetActPuzId(), W::kDiscRequest);
    app.reset();
    NoiceRemoveAll();
    NoiceShutdown();
}

TEST_F(DiscRequest, EpisodeTwoOnDiscOneStartsAndAGameJumpStopsTheSounds) {
    p.WriteHostFile("data/cd.ini", "1");
    EXPECT_EQ(app->SetEpizode(2, 0), 1);
    EXPECT_EQ(started, 200);
    EXPECT_TRUE(app->GamJmp(64));
    EXPECT_EQ(app->GetMode(), 4);
    EXPECT_EQ(app->GetJumpCode(), 64);
    EXPECT_EQ(errors.Lines(), Lines{});
}
