// Act 3's keywords: each one closes the box and shows the one who answers;
// the scholar's questions and the three topics count, the two topics of
// 38008 switch the travel object's ways once both were chosen, and 100002
// only marks that it was asked.
#include <gtest/gtest.h>

#include <regex>

#include "tests/scripts/Act3ScriptTest.h"

namespace act3 {
namespace {

// "close-up | keywords", the act's table as written; the words in brackets
// say what else a keyword changes.
constexpr const char* kAnswers = R"(
| 31000 | 30214 |
| 31001 | 30213, 30215 |
| 31002 | 30210, 30211, 30216 |
| 33014 | 30221, 30223, 30225, 30227 |
| 32101 | 32004, 32010 |
| 32103 | 32002 |
| 32104 | 32000, 32006, 32008, 32012 |
| 32301 | 32316 |
| 32302 | 32304 |
| 32303 | 32302 |
| 32305 | 32306, 32310 |
| 32310 | 32312 |
| 35107 | 32511, 32513, 32525 |
| 35109 | 32509, 32517, 32523 |
| 33206 | 33212, 33218 |
| 33207 | 33214 |
| 35114 | 35005, 35011 |
| 35116 | 35003, 35013 |
| 35117 | 35001 |
| 35121 | 35007, 35009 |
| 36100 | 36000 |
| 36101 | 36006 |
| 36102 | 36002, 36004 |
| 38300 | 38005 (also 38008 = 38008 or 2) |
| 38301 | 32805, 38003, 38009, 38013, 38019; 32811, 32819, 32823 (these three also 38000 + 1) |
| 38303 | 38001, 38011, 38015, 38007 (38007 also 38008 = 38008 or 1); 32809, 32821 (these two also 38000 + 1) |
| 38306 | 32807; 32813 (also 38000 + 1) |
| 38381 | 38332, 38336 (both also 38005 + 1) |
| 38383 | 38338 (also 38005 + 1), 38342 |
| 38385 | 38340 |
)";

// What each counting keyword changes besides the close-up.
struct Counted {
    std::int32_t keyword, variable, value;  // the variable's value after it, from 0
};
constexpr Counted kCounted[] = {
    {38005, 38008, 2}, {32811, 38000, 1}, {32819, 38000, 1}, {32823, 38000, 1}, {38007, 38008, 1},
    {32809, 38000, 1}, {32821, 38000, 1}, {32813, 38000, 1}, {38332, 38005, 1}, {38336, 38005, 1},
    {38338, 38005, 1},
};

class Act3Keyword : public Act3Script {
protected:
    Lines Choose(std::int32_t keyword) {
        Calls();
        Still();
        const Shown shown = FiguresShown();
        const std::int32_t active = CloseUp();
        app->A03KeywordChosen(keyword);
        return DidLessRests(shown, active);
    }
};

TEST_F(Act3Keyword, EveryKeywordClosesTheBoxAndShowsItsAnswer) {
    const std::string text = kAnswers;
    const std::regex row(R"(\| (\d+) \| ([^|]*) \|)");
    int keywords = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
        const std::string closeUp = (*it)[1];
        // The numbers in brackets are variables, not keywords.
        const std::string list = std::regex_replace(std::string((*it)[2]), std::regex(R"(\([^)]*\))"), "");
        const std::regex number(R"(\d+)");
        for (auto n = std::sregex_iterator(list.begin(), list.end(), number); n != std::sregex_iterator(); ++n) {
            const std::int32_t keyword = std::stoi((*n)[0]);
            SCOPED_TRACE(keyword);
            Reset();
            Lines expected = {"BoxHide(6, 1)", "PuzSetAct(" + closeUp + ", 1, 1)"};
            for (const Counted& c : kCounted)
                if (c.keyword == keyword)
                    expected.push_back("VarSetByte(" + std::to_string(c.variable) + ", " + std::to_string(c.value) + ")");
            EXPECT_EQ(Choose(keyword), expected);
            ++keywords;
        }
    }
    EXPECT_EQ(keywords, 65);
}

TEST_F(Act3Keyword, TheScholarsQuestionsAndTheTopicsCountUp) {
    app->VarSetByte(38000, 4);
    app->VarSetByte(38005, 1);
    EXPECT_EQ(Choose(32821), (Lines{"BoxHide(6, 1)", "PuzSetAct(38303, 1, 1)", "VarSetByte(38000, 5)"}));
    EXPECT_EQ(Choose(38338), (Lines{"BoxHide(6, 1)", "PuzSetAct(38383, 1, 1)", "VarSetByte(38005, 2)"}));
    EXPECT_EQ(Choose(38342), (Lines{"BoxHide(6, 1)", "PuzSetAct(38383, 1, 1)"}));
    EXPECT_EQ(Byte(38000), 5);
    EXPECT_EQ(Byte(38005), 2);
}

TEST_F(Act3Keyword, BothWayTopicsInEitherOrderSwitchTheTravelObject) {
    const Lines switched = {"ObjSetAccRanOff(39996, 4, 4)", "ObjSetAccRanOn(39996, 18, 18)"};
    struct Order {
        std::int32_t first, second;
        const char* firstCloseUp;
        const char* secondCloseUp;
        std::int32_t afterFirst;
    };
    for (const Order& o : {Order{38007, 38005, "38303", "38300", 1}, Order{38005, 38007, "38300", "38303", 2}}) {
        SCOPED_TRACE(o.first);
        Reset();
        EXPECT_EQ(Choose(o.first), (Lines{"BoxHide(6, 1)", std::string("PuzSetAct(") + o.firstCloseUp + ", 1, 1)",
                                          "VarSetByte(38008, " + std::to_string(o.afterFirst) + ")"}));
        Lines expected = {"BoxHide(6, 1)", std::string("PuzSetAct(") + o.secondCloseUp + ", 1, 1)", "VarSetByte(38008, 3)"};
        expected.insert(expected.end(), switched.begin(), switched.end());
        EXPECT_EQ(Choose(o.second), expected);
        // Chosen again, the set stays 3 and switches again.
        EXPECT_EQ(Choose(o.first).size(), 5u);
    }
    // The same topic twice is not both.
    Reset();
    Choose(38007);
    EXPECT_EQ(Choose(38007), (Lines{"BoxHide(6, 1)", "PuzSetAct(38303, 1, 1)", "VarSetByte(38008, 1)"}));
}

TEST_F(Act3Keyword, KeywordHundredThousandTwoOnlyMarksThatItWasAsked) {
    EXPECT_EQ(Choose(100002), (Lines{"BoxHide(6, 1)", "BoxHide(6, 1)", "VarSetByte(33002, 1)"}));
    EXPECT_EQ(Byte(33002), 1);
    EXPECT_EQ(Choose(100003), Lines{"BoxHide(6, 1)"});
    EXPECT_EQ(Choose(38308), Lines{"BoxHide(6, 1)"});
}

}  // namespace
}  // namespace act3
