// The walkthrough builder's step for an item taken from the bag on its own,
// on the placeholder tree: the bag opened where the pointer rests, the
// item's slot clicked, the pointer back in the band; in-process the act's
// bag handler answers and, when it does nothing, the item stays in the hand.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct3.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/screens/aList.h"

namespace {

class Act3ScenarioBuilder : public StartPointInstall {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree());
        built.emplace(*app);
        built->NewGame();
        built->Escape(10999);
        ASSERT_FALSE(built->Failed());
    }
    std::optional<Scenario> built;
};

std::vector<std::string> Commands(const std::string& replay) {
    std::vector<std::string> out;
    std::istringstream in(replay);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#' && line.rfind("wait ", 0) != 0) out.push_back(line);
    return out;
}

TEST_F(Act3ScenarioBuilder, AnItemTakenOnItsOwnComesToTheHandAndTheBagCloses) {
    // An item of act 1 that no bag row of the act answers alone.
    app->BagAdd(10004);
    const std::size_t before = Commands(built->Text()).size();
    built->TakeFromBag(10004);
    ASSERT_FALSE(built->Failed());
    const std::vector<std::string> lines = Commands(built->Text());
    ASSERT_EQ(lines.size(), before + 3) << built->Text();
    EXPECT_EQ(lines[before].rfind("rclick ", 0), 0u);
    EXPECT_EQ(lines[before + 1].rfind("click ", 0), 0u);
    EXPECT_EQ(lines[before + 2], "move 320 240");
    EXPECT_EQ(app->BagGetHel(), 10004);
    EXPECT_FALSE(aApplicationTestAccess::Bag(*app)->IsOpen());
}

TEST_F(Act3ScenarioBuilder, AnItemNotInTheBagFailsByName) {
    Scenario s(*app);
    EXPECT_NONFATAL_FAILURE(s.TakeFromBag(30001), "TakeFromBag(30001): the item is not in the bag");
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(s.Text(), "");
}

}  // namespace
