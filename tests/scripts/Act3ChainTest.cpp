// Act 3's conversations: every plain link and every end of a conversation,
// read from their lists as written, whatever code ended the line; the lines
// that move the story on, with the counters they keep: the trial's three
// questions, the counter questions on the in-game menu, the explanations,
// the scene 5 marks and the answer that waits for three topics.
#include <gtest/gtest.h>

#include <regex>

#include "tests/scripts/Act3ScriptTest.h"

namespace act3 {
namespace {

// The plain links, "ended: close-up", as the act's lists give them.
constexpr const char* kLinkLists = R"(
30214: 31001, 30215: 31002, 30216: 31002, 30218: 31716, 30219: 31717, 30221: 33014, 30223: 33014, 30225: 33014, 30227: 33014, 30229: 33014, 30230: 33014, 30231: 31717, 30232: 33014, 30233: 31717, 30234: 33014, 33322: 31001.
32000: 32100, 32002: 32102, 32004: 32105, 32006: 32100, 32008: 32102, 32010: 32105, 32012: 32105, 32013: 32103, 32014: 32102, 32016: 32107, 32017: 32108, 32300: 32304, 32302: 32306, 32306: 32304, 32307: 32303, 32308: 32302, 32310: 32306, 32313: 32305, 32314: 32306, 32316: 32304, 32900: 32002, 32901: 32005, 32902: 32004, 32903: 32009, 32904: 32014, 32905: 32013, 32906: 32014, 32907: 32015.
33000: 33002, 33003: 33004, 33005: 33014, 33007: 33311, 33008: 33311, 33009: 33311, 33200: 33212, 33201: 33214, 33202: 33214, 33203: 33212, 33205: 33214, 33206: 33213, 33207: 33213, 33210: 33293, 33214: 33207, 33215: 33204, 33216: 33209, 33218: 33207, 33219: 33206, 33300: 33318, 33301: 33318, 33302: 33315, 33303: 33316, 33304: 33313, 33305: 33294, 33307: 33318, 33308: 33312, 33309: 33314, 33310: 33314, 33311: 33316, 33313: 33319, 33314: 33319, 33315: 33319, 33316: 33320, 33317: 33319, 33318: 33320, 33319: 33319, 33320: 33320.
32502: 35103, 32503: 35101, 32504: 35100, 32509: 35108, 32511: 35110, 32513: 35108, 32515: 35106, 32517: 35110, 32519: 35106, 32521: 35106, 32523: 35110, 32525: 35106, 33012: 35108, 33014: 35106, 33034: 35109, 33035: 35106, 33036: 35107, 35001: 35117, 35003: 35115, 35005: 35114, 35007: 35117, 35009: 35117, 35011: 35115, 35013: 35122, 35015: 35111, 35025: 33007, 35026: 33006, 35309: 35106, 35310: 35107, 35311: 35108, 35312: 35109, 35313: 35106.
36000: 36100, 36002: 36101, 36004: 36100, 36006: 36101.
32800: 38100, 32801: 38100, 32802: 38101, 32803: 38100, 32805: 38305, 32807: 38302, 32809: 38300, 32811: 38305, 32813: 38305, 32814: 38303, 32815: 38304, 32816: 38303, 32817: 38300, 32819: 38305, 32821: 38305, 32823: 38305, 38001: 38305, 38003: 38304, 38005: 38300, 38007: 38302, 38009: 38305, 38011: 38302, 38013: 38305, 38015: 38304, 38016: 38303, 38017: 38302, 38019: 38305, 38300: 38385, 38301: 38381, 38302: 38384, 38303: 38381, 38304: 38382, 38305: 38383, 38306: 38385, 38324: 38383, 38325: 38385, 38326: 38381, 38330: 38381, 38332: 38382, 38333: 38383, 38334: 38385, 38336: 38384, 38338: 38382, 38340: 38384, 38342: 38382, 38343: 38381, 38344: 38382, 38345: 38383, 38346: 38385, 38347: 38383.
)";

// The ends of a conversation: "ended, ended | close-up C" or "| node N".
constexpr const char* kEndLists = R"(
| 30210 | close-up 31707 |
| 30220, 30222, 30224, 30226 | close-up 31718 |
| 32001, 32003, 32005, 32009, 32011, 32015 | close-up 32109 |
| 32301, 32303, 32305, 32309, 32311 | close-up 32309 |
| 32506, 32510, 32512, 32514, 32518, 32524 | close-up 35120 |
| 32516, 32520, 35020 | close-up 35002 |
| 32528 | close-up 35001 |
| 35002, 35004, 35006, 35008, 35010, 35012, 35016 | close-up 35119 |
| 32806, 32808, 32810, 32812, 32818, 32820, 38002, 38004, 38006, 38008, 38010, 38012, 38014, 38018, 38020 | close-up 38398 |
| 32831 | close-up 38307 |
| 32833, 32834, 32835 | close-up 39999 |
| 33204 | close-up 33210 |
| 38331, 38341 | close-up 38386 |
| 30236, 35027 | node 3030304 |
| 32318 | node 3030203 |
| 32526, 33013, 33015, 33037 | node 3030501 |
| 32804 | node 3030801 |
)";

// The codes a line can end with, as the dispatcher receives them: played
// out, cut short, replaced, stopped by a game jump, by a cinema, by a
// script.
constexpr std::int32_t kCodes[] = {4097, 4098, 32, 64, 256, 1024};

// Feeds line endings straight to the script dispatcher and compares the calls it makes, without
// playing any sound through. After works on whatever world the test has built up and does not
// reset it. A test that needs a fresh start calls Reset itself, while one about a counter relies
// on the value left by its earlier After calls.
class Act3Chain : public Act3Script {
protected:
    // The calls one ended line makes, on the world as it is, the rests of
    // the figures on the close-ups it makes active checked and left out.
    Lines After(std::int32_t sound, std::int32_t code = 4097) {
        Quiet();
        Still();
        // The figures and the active close-up are read before the line ends, because ending it may
        // show another close-up. DidLessRests needs this earlier state to tell which close-ups the
        // line made active. Taken after Ended, both values would already describe the new place.
        const Shown shown = FiguresShown();
        const std::int32_t active = CloseUp();
        Ended(sound, code);
        return DidLessRests(shown, active);
    }
};

// In a plain link the next line is always the ended one plus one, so the list gives only the
// close-up. The entry "30214: 31001" must make PuzSetAct(31001, 1, 1) and then SouPla(30215, 1),
// in that order and with nothing else. A line that skips an id or does something extra belongs in
// the table of TheLinesThatDoMore.
TEST_F(Act3Chain, EveryPlainLinkShowsItsCloseUpAndPlaysTheNextLineWhateverEndedIt) {
    const std::string text = kLinkLists;
    const std::regex pair(R"((\d+): (\d+))");
    int links = 0;
    // The iterator keeps pointers into the text and to the pattern, so both must be named locals
    // that outlive the loop. Only "number: number" is matched, which lets the commas, full stops
    // and line breaks of the lists pass unread.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator(); ++it) {
        const std::int32_t ended = std::stoi((*it)[1]);
        const std::string closeUp = (*it)[2];
        SCOPED_TRACE(ended);
        const Lines expected = {"PuzSetAct(" + closeUp + ", 1, 1)", "SouPla(" + std::to_string(ended + 1) + ", 1)"};
        // The six codes run one after another on the same world. A link therefore has to give the
        // same two calls again even when its close-up is already the active one.
        for (std::int32_t code : kCodes) EXPECT_EQ(After(ended, code), expected) << code;
        ++links;
    }
    // The count guards the parsing: a pattern that matched nothing, or an entry mistyped so that
    // it no longer matches, would otherwise let the test pass with fewer links checked. Adding or
    // removing a link means changing this number too.
    EXPECT_EQ(links, 168);
}

// An end makes one call and starts no further line. The row "30236, 35027 | node 3030304" means
// that either line, on ending, must make just RotSetAct(3030304, 1, 1).
TEST_F(Act3Chain, EveryConversationEndLeavesThePlayerOnItsPlace) {
    const std::string text = kEndLists;
    // The three groups are the list of ended lines, the kind of place and its id. Each match uses
    // up the closing bar of its row, so every row needs an opening bar of its own.
    const std::regex row(R"(\| ([\d, ]+) \| (close-up|node) (\d+) \|)");
    int ends = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
        // The kind of place decides the call: a node is shown with RotSetAct, a close-up with
        // PuzSetAct. Both take the same two trailing arguments.
        const std::string where =
            std::string((*it)[2] == "node" ? "RotSetAct(" : "PuzSetAct(") + std::string((*it)[3]) + ", 1, 1)";
        // The group is copied into a named string because the inner iterator points into it for
        // the whole loop. Iterating over a temporary would leave it reading freed memory.
        const std::string ids = (*it)[1];
        const std::regex number(R"(\d+)");
        for (auto n = std::sregex_iterator(ids.begin(), ids.end(), number); n != std::sregex_iterator(); ++n) {
            const std::int32_t ended = std::stoi((*n)[0]);
            SCOPED_TRACE(ended);
            EXPECT_EQ(After(ended), Lines{where});
            // The second run, with the code of a line cut short, shows that skipping the last line
            // leaves the player in the same place as hearing it out.
            EXPECT_EQ(After(ended, 4098), Lines{where});
            ++ends;
        }
    }
    // This counts ended lines, not rows: the 17 rows name 63 of them. As with the links, it
    // catches rows that the pattern silently fails to match.
    EXPECT_EQ(ends, 63);
}

// Covers the lines whose end does more than a plain link or a plain end, or shows a close-up
// without starting the next line by the usual rule. The calls are compared in order, so a cinema
// or a fade that comes before a change of place has to stay before it.
TEST_F(Act3Chain, TheLinesThatDoMore) {
    struct Step {
        std::int32_t ended;
        Lines did;
        bool prefix = false;  // a start point's own steps follow
    };
    // Neighbouring rows often undo one another. The end of 30211 shows (33006, 0) and plays 30212,
    // whose end hides (33006, 0), shows (33006, 1) and plays 30213. That one hides (33006, 1) and
    // plays 30214, where the plain links take over. Changing what one row shows means changing
    // what the next row hides.
    const Step steps[] = {
        {30211, {"PuzSetAct(31000, 1, 1)", "ObjPreSho(33006, 0)", "SouPla(30212, 1)"}},
        {30212, {"ObjPreHid(33006, 0)", "PuzSetAct(31001, 1, 1)", "ObjPreSho(33006, 1)", "SouPla(30213, 1)"}},
        {30213, {"ObjPreHid(33006, 1)", "PuzSetAct(31000, 1, 1)", "SouPla(30214, 1)"}},
        {30217, {"BagAdd(30102)", "PuzSetAct(33014, 1, 1)", "SouPla(30218, 1)"}},
        {30228, {"PuzSetAct(33291, 1, 1)", "SouPla(30236, 1)"}},
        {30235, {"FadOut(5, 0, 0, 0, 0)", "ObjSetAccRanOff(39998, 1, 1)", "PuzSetAct(39999, 1, 1)"}},
        {31100, {"PuzSetAct(31001, 1, 1)", "ObjPreSho(33006, 1)", "SouPla(31101, 1)"}},
        {31101, {"ObjPreHid(33006, 1)", "PuzSetAct(31000, 1, 1)", "SouPla(31102, 1)"}},
        {31102,
         {"BagAdd(942120)", "BagAdd(900001)", "SouStoAll(1024)", "ObjSetAccOff(90217)", "SetSpaceSoft(100)", "SysCom(0)"}},
        {33323,
         {"ObjSetAccOn(90218)", "ObjSetAccOff(90219)", "ObjSetAccOff(90217)", "ObjSetAccOff(90216)", "ObjSetAccOff(90215)",
          "ObjSetAccOff(90214)", "SetSpaceSoft(100)", "SysCom(0)"}},
        {32007, {"CinPla(\"A03S02_AN022\", 0)", "PuzSetAct(32106, 1, 1)", "SouPla(32016, 1)"}},
        {32018, {"CinPla(\"A03S02_AN023a\", 0)", "SouStoAll(1024)", "SetEpizode(3, 2)"}, true},
        {32304, {"VarLisAdd(13)", "PuzSetAct(32302, 1, 1)", "SouPla(32305, 1)"}},
        {32312, {"PuzSetAct(32304, 1, 1)", "SouPla(32313, 1)"}},
        {32315, {"CinPla(\"A03S02_AN031\", 0)", "BagAdd(32003)", "PuzSetAct(32309, 1, 1)", "SysBagUse(32003, 0)"}, true},
        {32317, {"ObjSetAccOn(32000)", "ObjSetAccOn(32001)", "ObjSetAccOn(32004)", "RotSetAct(3030203, 1, 1)"}},
        {32320, {"VarSetByte(39996, 1)", "SetEpizode(3, 5)"}, true},
        {32908, {"CinPla(\"A03S02_AN107\", 0)", "ShowSlides()", "GamJmp(303)"}},
        {33001, {"PuzSetAct(33003, 1, 1)", "SouPla(33002, 1)", "ObjPreSho(33004, 3)", "ObjPreHid(33004, 4)"}},
        {33002, {"ObjPreSho(33004, 4)", "ObjPreHid(33004, 3)", "ObjPreSho(33008, 0)", "SouPla(33902, 1)"}},
        {33902, {"ObjPreHid(33008, 0)", "PuzSetAct(33002, 1, 1)", "SouPla(33003, 1)"}},
        {33004, {"FadOut(5, 0, 0, 0, 0)", "SetEpizode(3, 3)"}, true},
        {33006, {"CinPla(\"A03S03_AN038\", 0)", "PuzSetAct(33311, 1, 1)", "SouPla(33007, 1)"}},
        {33010, {"FadOut(15, 0, 0, 0, 0)", "SetEpizode(3, 7)"}, true},
        {33208,
         {"ObjSetAccOff(39996)", "ObjSetAccRanOn(39996, 8, 8)", "ObjSetAccRanOn(39996, 20, 20)",
          "ObjSetAccRanOn(39996, 13, 13)", "ObjPreSho(39995)", "PuzSetAct(39998, 1, 1)"}},
        {33211, {"VarLisAdd(53)", "PuzSetAct(33211, 1, 1)"}},
        {33212, {"VarLisAdd(54)", "PuzSetAct(33205, 1, 1)", "SouPla(33213, 1)"}},
        {33221, {"FadOut(15, 0, 0, 0, 0)", "SetEpizode(2, 4)"}, true},
        {33306, {"VarLisAdd(47)", "PuzSetAct(33316, 1, 1)", "SouPla(33307, 1)"}},
        {33312, {"CinPla(\"A03S03_AN082\", 0)", "PuzSetAct(33320, 1, 1)", "SouPla(33313, 1)"}},
        {33321, {"CinPla(\"A03S03_AN083\", 0)", "PuzSetAct(39998, 1, 1)"}},
        {32500, {"PuzSetAct(35101, 1, 1)", "SouPla(32501, 1)", "ObjPreHid(33008, 1)"}},
        {32501, {"CinPla(\"A03S04S05_AN025\", 0)", "VarLisAdd(10)", "PuzSetAct(35102, 1, 1)", "SouPla(32502, 1)"}},
        {32505, {"CinPla(\"A03S04S05_AN026\", 0)", "VarLisAdd(11)", "PuzSetAct(35106, 1, 1)", "SouPla(32506, 1)"}},
        {32522, {"PuzSetAct(35006, 1, 1)"}},
        {32527, {"PuzSetAct(35110, 1, 1)", "SouPla(32528, 1)", "ObjPreHid(33008, 2)"}},
        {35014,
         {"CinPla(\"A03S04S05_AN032\", 0)", "ObjPreSho(35009, 0)", "VarSetByte(39994, 1)", "PuzSetAct(35111, 1, 1)",
          "SouPla(35015, 1)"}},
        {35017, {"SouPla(35018, 1)"}},
        {35018, {"BagAdd(35012)", "ObjPreHid(35008)", "ObjPreSho(35008, 0)", "PuzSetMovOn(35001)", "PuzSetAct(35003, 1, 1)"}},
        {35019,
         {"CinPla(\"A03S04S05_AN035\", 0)", "ObjPreSho(35009, 1)", "ObjSetAccRanOn(35009, 2, 4)", "PuzSetAct(35111, 1, 1)",
          "SouPla(35020, 1)"}},
        {35024, {"BagRem(35014)", "BagRem(35016)", "FadOut(15, 0, 0, 0, 0)", "SouStoAll(1024)", "SetEpizode(3, 6)"}, true},
        {35314, {"BagRem(35004)", "FadOut(5, 0, 0, 0, 0)", "SetEpizode(5, 2)"}, true},
        {32822, {"CinPla(\"A03S08_AN028\", 0)", "ObjSetAccOn(38000)", "RotSetAct(3030803, 1, 1)"}},
        {32824, {"VarSetByte(38001, 1)", "ObjSetAccRanOn(39997, 4, 4)", "PuzSetAct(38307, 1, 1)"}},
        {32832,
         {"ObjSetAccRanOff(39997, 4, 4)", "ObjSetAccRanOn(39997, 5, 5)", "VarSetByte(38001, 2)", "VarSetByte(38002, 2)",
          "RotSetAct(3030803, 1, 1)"}},
        {38307, {"SouPla(38308, 1)", "CinPla(\"A03S08_AN092\", 0)", "SetEpizode(3, 16)"}, true},
        {38327,
         {"ObjSetAccOff(39996)", "ObjSetAccRanOn(39996, 14, 14)", "ObjSetAccRanOn(39996, 20, 20)",
          "RotSetAct(3030813, 1, 1)"}},
        {38348,
         {"VarLisAdd(48)", "ObjSetAccRanOn(39996, 17, 17)", "ObjSetAccRanOff(39996, 2, 2)", "ObjSetAccRanOff(39996, 15, 15)",
          "ObjPreHid(33003)", "ObjPreHid(36002)", "PuzSetAct(38386, 1, 1)"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ended);
        // Many of these lines change the bag, variables or episode, so each starts from a fresh
        // world. Without this, a row's result could depend on the rows above it.
        Reset();
        Lines did = After(s.ended);
        // Only a longer list is cut. For 33004 the first two calls are compared and those after
        // SetEpizode(3, 3) are dropped. A list that is too short stays as it is and fails the
        // comparison.
        if (s.prefix && did.size() > s.did.size()) did.resize(s.did.size());
        EXPECT_EQ(did, s.did);
    }
    // These four are the second lines of short exchanges: the plain link of 36000 plays 36001,
    // that of 36002 plays 36003, and so on. Whichever exchange was heard, the same four calls
    // follow.
    for (std::int32_t ended : {36001, 36003, 36005, 36007}) {
        SCOPED_TRACE(ended);
        Reset();
        EXPECT_EQ(After(ended), (Lines{"ObjSetAccRanOff(39996, 9, 9)", "ObjSetAccRanOn(39996, 19, 19)",
                                       "FadOut(15, 0, 0, 0, 0)", "PuzSetAct(39998, 1, 1)"}));
    }
}

// Byte 35000 holds which close-up was entered, as an offset from 35006, so a value of 2 sends the
// end of 32522 to 35008. The byte is set directly here, and the table above covers the same line
// only for offset 0.
TEST_F(Act3Chain, ScenesFourAndFiveReturnToTheCloseUpEnteredFirst) {
    for (std::int32_t first : {0, 1, 2}) {
        app->VarSetByte(35000, static_cast<std::uint8_t>(first));
        EXPECT_EQ(After(32522), Lines{"PuzSetAct(" + std::to_string(35006 + first) + ", 1, 1)"});
    }
}

// Byte 33000 counts endings, not different questions: 33213 ends twice here and counts twice, and
// being cut short counts as well. Counts 1 and 2 return to close-up 33211. The ending that brings
// the count to 3 goes to 33209 and plays 33221 instead, whichever of the three lines it is.
TEST_F(Act3Chain, TheTrialEndsOnTheThirdQuestionWhicheverItIs) {
    for (const std::int32_t third : {33213, 33217, 33220}) {
        SCOPED_TRACE(third);
        Reset();
        EXPECT_EQ(After(33213), (Lines{"VarSetByte(33000, 1)", "PuzSetAct(33211, 1, 1)"}));
        EXPECT_EQ(After(33213, 4098), (Lines{"VarSetByte(33000, 2)", "PuzSetAct(33211, 1, 1)"}));
        EXPECT_EQ(After(third), (Lines{"VarSetByte(33000, 3)", "PuzSetAct(33209, 1, 1)", "SouPla(33221, 1)"}));
        EXPECT_EQ(Byte(33000), 3);
    }
    // The line after it goes to episode 2's fourth start point.
    Lines did = After(33221);
    // The length is checked first because resize would pad a shorter list with empty strings. Only
    // the first two calls are compared, since those of the start point follow them.
    ASSERT_GE(did.size(), 2u);
    did.resize(2);
    EXPECT_EQ(did, (Lines{"FadOut(15, 0, 0, 0, 0)", "SetEpizode(2, 4)"}));
}

// Each question differs only in the kind it writes to byte 98006: 0 for 32825, 1 for 32827 and 2
// for 32829. SysCom(1) comes last, after every variable has been written.
TEST_F(Act3Chain, TheCounterQuestionsOpenTheInGameMenuOnItsCounter) {
    struct Question {
        std::int32_t ended, kind;
    };
    for (const Question& q : {Question{32825, 0}, Question{32827, 1}, Question{32829, 2}}) {
        SCOPED_TRACE(q.ended);
        Reset();
        // The wheels and the kind start from values the line never writes, 5 and 9. A write that
        // went missing would leave them standing, where a fresh zero could pass for the kind 0 of
        // the first question.
        for (std::int32_t wheel : {98000, 98001, 98002, 98003}) app->VarSetByte(static_cast<std::uint32_t>(wheel), 5);
        app->VarSetByte(98006, 9);
        EXPECT_EQ(After(q.ended),
                  (Lines{"VarSetByte(98000, 36)", "VarSetByte(98001, 36)", "VarSetByte(98002, 36)", "VarSetByte(98003, 36)",
                         "VarSetByte(98006, " + std::to_string(q.kind) + ")", "VarSetDwrd(98012, 38307)", "SysCom(1)"}));
        for (std::int32_t wheel : {98000, 98001, 98002, 98003}) EXPECT_EQ(Byte(wheel), 36) << wheel;
        EXPECT_EQ(Byte(98006), q.kind);
        EXPECT_EQ(Dword(98012), 38307);
        // The menu is open on the counter, and comes back to act 3.
        EXPECT_EQ(Byte(98005), 1);
        // Neither this byte nor 98005 appears among the calls listed above, so their state has to
        // be read back separately.
        EXPECT_EQ(Byte(98007), 3);
        EXPECT_EQ(app->GetSpace(), 100);
    }
}

TEST_F(Act3Chain, TheThirdExplanationGoesOnAndOnlyTheLastSetsTheFlag) {
    struct Case {
        const char* what;
        std::int32_t ended, spot;
        std::int32_t heard;  // 39998 before
        Lines did;
        std::int32_t flag;   // 39999 afterwards
    };
    // The rows with 2 already heard separate the two effects. All three lines bring the count to 3
    // and go on, but just 32830 also sets byte 39999. When 32830 comes first, the count is 1 and
    // the flag stays 0.
    const Case cases[] = {
        {"the first, 32826", 32826, 4, 0, {"ObjSetAccRanOff(38002, 4, 4)", "VarSetByte(39998, 1)", "PuzSetAct(38307, 1, 1)"}, 0},
        {"the second, 32828", 32828, 3, 1, {"ObjSetAccRanOff(38002, 3, 3)", "VarSetByte(39998, 2)", "PuzSetAct(38307, 1, 1)"}, 0},
        {"the first, 32830", 32830, 5, 0, {"ObjSetAccRanOff(38002, 5, 5)", "VarSetByte(39998, 1)", "PuzSetAct(38307, 1, 1)"}, 0},
        {"the third, 32830", 32830, 5, 2,
         {"ObjSetAccRanOff(38002, 5, 5)", "VarSetByte(39998, 3)", "VarSetByte(39999, 1)", "PuzSetAct(38305, 1, 1)",
          "SouPla(32832, 1)"},
         1},
        {"the third, 32826", 32826, 4, 2,
         {"ObjSetAccRanOff(38002, 4, 4)", "VarSetByte(39998, 3)", "PuzSetAct(38305, 1, 1)", "SouPla(32832, 1)"}, 0},
        {"the third, 32828", 32828, 3, 2,
         {"ObjSetAccRanOff(38002, 3, 3)", "VarSetByte(39998, 3)", "PuzSetAct(38305, 1, 1)", "SouPla(32832, 1)"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // The earlier explanations are stood in for by setting the counter, so each row is
        // independent of the order in which they could have been heard.
        app->VarSetByte(39998, static_cast<std::uint8_t>(c.heard));
        EXPECT_EQ(After(c.ended), c.did);
        EXPECT_EQ(Byte(39998), c.heard + 1);
        EXPECT_EQ(Byte(39999), c.flag);
    }
}

// The four endings share one world, so byte 39997 climbs from 1 to 4. The first two only count,
// and a line stopped by a script, code 1024, counts like one played out.
TEST_F(Act3Chain, TheScribesThirdMarkEndsTheWritingScene) {
    EXPECT_EQ(After(35022), Lines{"VarSetByte(39997, 1)"});
    EXPECT_EQ(After(35021, 1024), Lines{"VarSetByte(39997, 2)"});
    EXPECT_EQ(After(35023), (Lines{"VarSetByte(39997, 3)", "PuzSetAct(35113, 1, 1)", "SouPla(35024, 1)"}));
    // A repeated line counts again, and a count of 4 still shows 35113 and plays 35024. The
    // condition is therefore three or more; testing for exactly three would leave this ending
    // without a way on.
    EXPECT_EQ(After(35021), (Lines{"VarSetByte(39997, 4)", "PuzSetAct(35113, 1, 1)", "SouPla(35024, 1)"}));
}

// Byte 38005 counts the chosen topics, and the answers read it without changing it. Below three,
// an answer only shows close-up 38386.
TEST_F(Act3Chain, TheAnswerGoesOnOnlyAfterThreeTopics) {
    for (std::int32_t ended : {38335, 38337, 38339}) EXPECT_EQ(After(ended), Lines{"PuzSetAct(38386, 1, 1)"}) << ended;
    // The three topics, from the keyword box.
    for (std::int32_t keyword : {38332, 38336}) app->A03KeywordChosen(keyword);
    EXPECT_EQ(After(38335), Lines{"PuzSetAct(38386, 1, 1)"});
    app->A03KeywordChosen(38338);
    EXPECT_EQ(Byte(38005), 3);
    // With three topics, 38386 is still shown first and then replaced by the close-up of the next
    // line. All three answers play 38340, but 38337 shows 38385 where the other two show 38384.
    EXPECT_EQ(After(38335), (Lines{"PuzSetAct(38386, 1, 1)", "PuzSetAct(38384, 1, 1)", "SouPla(38340, 1)"}));
    EXPECT_EQ(After(38337), (Lines{"PuzSetAct(38386, 1, 1)", "PuzSetAct(38385, 1, 1)", "SouPla(38340, 1)"}));
    EXPECT_EQ(After(38339), (Lines{"PuzSetAct(38386, 1, 1)", "PuzSetAct(38384, 1, 1)", "SouPla(38340, 1)"}));
}

TEST_F(Act3Chain, OtherSoundsDoNothing) {
    for (std::int32_t other : {30000, 30209, 31111, 32019, 32319, 33222, 38308, 38340 + 1000, 21000})
        EXPECT_EQ(After(other), Lines{}) << other;
}

}  // namespace
}  // namespace act3
