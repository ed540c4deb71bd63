// Act 2 from its start point to the hand-over to act 3 on the placeholder
// install the sample-data generator writes: every picture, sound, lyrics
// file, cinema and keyword the act uses is there, so nothing reaches the
// error log until act 3, which has no definition yet, begins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/StartPointInstall.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectBox.h"
#include "world/tools/StateDump.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::json;

class Act2OnSampleTree : public StartPointInstall {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOnSampleTree()); }

    Json Dump() { return Json::parse(StateDumpText(app.get())); }
    aVisualObjectBox& Box() { return *dynamic_cast<aVisualObjectBox*>(app->GetPuz(1)->GetVisualObject(6)); }

    // The dialogue ends as it does when it has played out: stopped without
    // a second report, then its end reaches the act.
    void Finish(std::int32_t dialogue) {
        ASSERT_EQ(Dump()["dialogue"], dialogue);
        app->VarSetByte(99901, 1);
        app->SouSto(static_cast<std::uint32_t>(dialogue), 0);
        app->VarSetByte(99901, 0);
        app->MediaEndEvent(dialogue, 5, 4097);
    }
    // The partner clicked with the pointer on it: the keywords offered.
    std::vector<std::int32_t> OpenBox() {
        app->MouseMoveEvent(300, 300, 300, 300);
        app->ObjClickEvent(20001, 0, 22004, 1, 300, 300);
        std::vector<std::int32_t> ids;
        for (const aKeyword& k : Box().Offered()) ids.push_back(k.id);
        return ids;
    }
    void Choose(std::size_t line) {
        const aHotSpot& h = *Box().HotSpots().at(line);
        Box().MouseLeftDownEvent((h.GetLeft() + h.GetRight()) / 2, (h.GetTop() + h.GetBottom()) / 2);
    }
};

}  // namespace

TEST_F(Act2OnSampleTree, TheWholeActPlaysWithoutALineUntilActThreeBegins) {
    app->Epizode02Start(2, 3);
    EXPECT_EQ(Dump()["closeup"], 21002);
    for (std::int32_t dialogue = 21000; dialogue <= 21006; ++dialogue) ASSERT_NO_FATAL_FAILURE(Finish(dialogue));
    EXPECT_EQ(Dump()["closeup"], 22004);

    // The side exchange, then the main keyword, the only one left.
    EXPECT_EQ(OpenBox(), (std::vector<std::int32_t>{22000, 22002}));
    Choose(0);
    EXPECT_EQ(Dump()["closeup"], 22001);
    ASSERT_NO_FATAL_FAILURE(Finish(22000));
    ASSERT_NO_FATAL_FAILURE(Finish(22001));
    EXPECT_EQ(Dump()["closeup"], 22004);
    EXPECT_EQ(OpenBox(), (std::vector<std::int32_t>{22002}));
    Choose(0);
    EXPECT_EQ(Dump()["closeup"], 22002);
    ASSERT_NO_FATAL_FAILURE(Finish(22002));
    ASSERT_NO_FATAL_FAILURE(Finish(22003));
    EXPECT_EQ(Dump()["closeup"], 22003);
    EXPECT_EQ(Take(), Lines{});

    // The generated install asks for no disc: act 3's start point runs
    // at once. Its timers start; what it names of act 3 is logged until
    // act 3 is defined.
    ASSERT_NO_FATAL_FAILURE(Finish(22004));
    const Json d = Dump();
    EXPECT_EQ(d["space"], 3);
    EXPECT_EQ(d["episode"], 3);
    ASSERT_EQ(d["timers"].size(), 2u);
    EXPECT_EQ(d["timers"][0]["id"], 10);
    EXPECT_EQ(d["timers"][1]["id"], 11);
    EXPECT_EQ(d["cinemas"],
              (Json{"a02s02_an016", "A02S02_AN017", "A02S02_AN018", "A02S02_AN018B"}));
    EXPECT_EQ(d["variables"]["byte"]["98017"], 1);
    EXPECT_EQ(d["variables"]["byte"]["95001"], 7);
}
