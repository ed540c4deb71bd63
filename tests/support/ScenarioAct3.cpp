/*
 * Walks act 3 as fixed sequences of player steps and gives Scenario its step for taking an item
 * from the bag on its own. The walks keep no state themselves: the screen, the bag, the playing
 * dialogue and the replay text all live in the Scenario and the game it drives. A walk therefore
 * starts from what the steps before it left behind, and moving or dropping one step can make later
 * ones fail. Cut, Ask and Climb hold the patterns that recur. A failed step turns the later ones
 * into nothing, so the walks run on without checking after each step.
 */
#include "tests/support/ScenarioAct3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/Scenario.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/screens/aList.h"

namespace {

// The bag's strip takes a moment to open and to answer, as for the other
// bag steps.
constexpr std::uint32_t kAct3BagMs = 300;

}  // namespace

// Checks everything that could stop the step before the bag is opened, then clicks the item's slot
// and moves the pointer away. Each input is written as a replay line and matched in-process, so
// both runs stay in the same state.
void Scenario::TakeFromBag(std::int32_t item) {
    const std::string step = "TakeFromBag(" + std::to_string(item) + ")";
    if (failed_) return;
    if (!app_.BagIsIn(item)) {
        Fail(step, "the item is not in the bag");
        return;
    }
    if (PlayingDialogue() != 0) {
        Fail(step, "a dialogue plays: the bag does not open");
        return;
    }
    aList* bag = OpenBag(step);
    // OpenBag has already failed the step with its own message when it returns null.
    if (!bag) return;
    plat::Point slot;
    if (!BagPoint(item, slot)) {
        Fail(step, "the slot of " + std::to_string(item) + " is not shown");
        return;
    }
    // Raises the pending wait to at least 300 ms and keeps a longer one: 120 becomes 300, 900
    // stays 900.
    due_ = std::max<std::uint64_t>(due_, kAct3BagMs);
    Line("click " + std::to_string(slot.x) + " " + std::to_string(slot.y));
    // Goes through RunAndWait because the act's answer to the item may start a cinema or a
    // dialogue that the next step has to wait for.
    RunAndWait([&] { app_.MouseLeftUpEvent(slot.x, slot.y, slot.x, slot.y); });
    // The pointer leaves the strip, which closes it.
    due_ = std::max<std::uint64_t>(due_, kAct3BagMs);
    Line("move " + std::to_string(kRest.x) + " " + std::to_string(kRest.y));
    pointer_ = kRest;
    // The move above is only written to the replay, not sent to the builder's game, so the bag is
    // closed here directly unless the item's click already closed it.
    if (bag->IsOpen()) bag->Close();
    due_ = std::max<std::uint64_t>(due_, kAct3BagMs);
}

void Act3LookAtCasket(Scenario& s, std::int32_t casket) {
    s.Note(casket == 30001 ? "the pearl casket looked at" : "the opened casket looked at");
    s.TakeFromBag(casket);
}

void Act3ReadLetter(Scenario& s, std::int32_t letter) {
    s.Note("letter " + std::to_string(letter) + " read");
    s.TakeFromBag(letter);
}

namespace {

void Cut(Scenario& s, std::initializer_list<std::int32_t> lines) {
    for (const std::int32_t line : lines) s.Escape(line);
}

// Hot spot `area` of `object` opens the keyword box; the keyword chosen is
// the first of the talk's lines, each then cut in turn.
void Ask(Scenario& s, std::int32_t object, std::int32_t area, std::initializer_list<std::int32_t> lines) {
    s.Click(object, area);
    // The keyword and the first dialogue share one number, so the first entry serves twice:
    // {32821, 32822} chooses 32821, then cuts 32821 and 32822. The list must not be empty.
    s.Keyword(*lines.begin());
    Cut(s, lines);
}

}  // namespace

void Act3SceneTwoOpening(Scenario& s) {
    s.Note("act 3, scene 2: the welcome, then keyword 32006 on the wall");
    // Escape names the dialogue it expects, so a conversation that takes another course fails at
    // the line where it differs.
    Cut(s, {32000, 32001});
    Ask(s, 39997, 1, {32006, 32007, 32016, 32017, 32018});
}

void Act3SceneThreeOpening(Scenario& s) {
    s.Note("act 3, scene 3: the conversation that leads to scene 5");
    Cut(s, {33000, 33001, 33002, 33902, 33003, 33004});
}

void Act3SceneFiveOpening(Scenario& s) {
    s.Note("act 3, scene 5: the welcome");
    Cut(s, {32500, 32501, 32502, 32503, 32504, 32505, 32506});
}

void Act3SceneFiveTasks(Scenario& s) {
    s.Note("act 3, scene 5: the first arrival, the table, the writing place, the writers, the door");
    s.Click(39997, 3);  // node 3030501
    s.Exit(1);          // close-up 35001: the first arrival from a node talks
    // The arrival's talk has to be cut before the next exit; the same holds after the other clicks
    // and exits here that start one.
    Cut(s, {32527, 32528});
    s.Exit(0);          // node 3030501
    s.Click(35009, 0);  // the table: close-up 35002 after the talk
    Cut(s, {32515, 32516});
    s.Click(35005, 6);
    Cut(s, {32519, 32520});
    s.Exit(0);  // close-up 35006, the first writer entered
    Cut(s, {32521, 32522});
    s.Exit(0);          // close-up 35002
    s.Click(35009, 1);  // node 3030501
    s.Click(35010, 0);
    Cut(s, {32525, 32526});
    s.Click(35010, 1);  // the door opens: node 3030403
}

void Act3SceneEightScholar(Scenario& s) {
    s.Note("act 3, scene 4 to the map, then scene 8 and the scholar");
    s.Exit(0);           // node 3030402
    s.Exit(0);           // node 3030401
    s.Click(39996, 7);   // the map
    s.Click(39996, 5);   // scene 8, the first time
    Cut(s, {32800, 32801, 32802, 32803, 32804});
    s.Exit(1);           // node 3030803
    s.Click(39995, 0);   // close-up 38398
    Ask(s, 39995, 1, {32821, 32822});
    s.Note("the scroll");
    s.Exit(1);           // node 3030802
    s.Click(38000, 0);
    s.Click(38000, 2);
    s.Click(38000, 1);   // node 3030802
    s.Exit(1);           // node 3030803
    // The second visit to the scholar comes after the scroll's steps and chooses another keyword,
    // 32823, from the same hot spot as before.
    s.Click(39995, 0);
    Ask(s, 39995, 1, {32823, 32824});
}

void Act3SetCounter(Scenario& s, std::int32_t value) {
    s.Note("the counter set to " + std::to_string(value));
    // The thousands come first, matching wheels 98000 to 98003: 266 gives 0, 2, 6, 6. Digits above
    // the thousands are dropped.
    const std::int32_t digits[] = {value / 1000 % 10, value / 100 % 10, value / 10 % 10, value % 10};
    // The nearer way round: down for 1 to 5, up for 6 to 9, so that the
    // pointer stays on the screen.
    for (int w = 0; w < 4; ++w) {
        // The turns are worked out from the digit alone, not from what the wheel shows, so the
        // counter has to start at 0000.
        if (digits[w] == 0) continue;
        const bool down = digits[w] <= 5;
        // Four moves make one digit: a 2 is 8 moves down, a 6 is 16 moves up. The longest drag is
        // 20 moves of 5, or 100 pixels, for a 5.
        const auto turns = static_cast<std::size_t>(4 * (down ? digits[w] : 10 - digits[w]));
        s.Drag(98000 + w, 0, std::vector<plat::Point>(turns, {0, down ? 5 : -5}));
    }
    // Read before the button closes the menu. This marks the test as failed but not the Scenario,
    // so the menu is still closed and the walk goes on.
    if (!s.Failed() && s.App().VarGetWord(98004) != value)
        ADD_FAILURE() << "the counter shows " << s.App().VarGetWord(98004) << ", not " << value;
    s.ClickOverlay(98004, 1);
}

void Act3CounterQuestions(Scenario& s) {
    s.Note("act 3, scene 8: the three counter questions");
    struct Question {
        std::int32_t area, line, value, explanation, heard;
    };
    // The question's hot spot on 38307, its line, the right year, the
    // explanation's hot spot on the close-up that shows it right, its line.
    for (const Question& q : {Question{3, 32825, 266, 1, 32828}, Question{4, 32827, 1544, 0, 32826},
                              Question{5, 32829, 2177, 2, 32830}}) {
        // One round for year 266: area 3 asks, 32825 is cut, the counter is set and closed, area 1
        // explains, 32828 is cut. The counter must be on the overlay once the question's line is
        // cut, as its wheels are dragged next.
        s.Click(38002, q.area);
        Cut(s, {q.line});
        Act3SetCounter(s, q.value);
        s.Click(38002, q.explanation);
        Cut(s, {q.heard});
    }
    // Follows the third explanation without another click.
    Cut(s, {32832});
}

void Act3SceneTwoGlasses(Scenario& s) {
    s.Note("act 3: by the map to scene 2");
    s.Exit(0);           // node 3030801
    s.Click(39996, 8);   // the map
    s.Click(39996, 1);   // node 3030201
    s.Exit(0);           // node 3030202
    s.Exit(2);           // close-up 32301
    Cut(s, {32300, 32301});
    s.Note("the alphabet table");
    Ask(s, 39998, 0, {32312, 32313, 32314, 32315});
    // The table comes to the bag open on its screen; its way back.
    s.Click(32003, 0);
    s.Note("the sticks set out");
    Ask(s, 39998, 0, {32316, 32317});
    s.Note("the forked stick, then the tree");
    s.Exit(0);           // node 3030202
    s.Exit(3);           // node 3030206
    s.Exit(2);           // node 3030211
    // 32001 is used on 32004 further on, and Use fails for an item that is not in the bag, so this
    // detour has to come first.
    s.Click(32001, 0);
    s.Exit(0);           // node 3030206
    s.Exit(0);           // node 3030202
    s.Exit(1);           // node 3030203
    s.Exit(2);           // node 3030204
    s.Exit(1);           // node 3030205
    s.Use(32001, 32004, 0);
    s.Note("the glasses on the wall");
    s.Exit(0);           // node 3030204
    s.Exit(0);           // node 3030203
    s.Exit(1);           // close-up 32309
    s.Use(32005, 39998, 0);
    Cut(s, {32320});
}

void Act3SceneFiveParchment(Scenario& s) {
    s.Note("act 3, scene 5 again: the parchment");
    s.Exit(1);           // close-up 35001
    s.Click(35008, 0);
    Cut(s, {35017, 35018});
    s.Click(35012, 0);   // node 3030501
    s.Exit(2);           // close-up 35119
    // The talk comes before the item: the same hot spot first opens the keyword box, then takes
    // 35012.
    Ask(s, 39998, 1, {35013, 35014, 35015, 35016});
    s.Use(35012, 39998, 1);
    Cut(s, {35019, 35020});
    s.Note("the three marks");
    s.Click(35009, 2);
    Cut(s, {35021});
    s.Click(35009, 3);
    Cut(s, {35022});
    s.Click(35009, 4);
    Cut(s, {35023, 35024});
}

void Act3ToTheTourMap(Scenario& s) {
    s.Note("act 3, scene 3's conversation, then scene 1's, to the tour map");
    Cut(s, {33005, 33006, 33007, 33008, 33009, 33010});
    // No step stands between the two conversations, so 31100 must start by itself after 33010 is
    // cut.
    Cut(s, {31100, 31101, 31102});
}

void Act3TheWriting(Scenario& s) {
    s.Note("the writers' talk");
    Cut(s, {33034, 33035, 33036, 33037});
    s.Note("the cloth, the nail, the water jug and the knife");
    s.Click(35000, 0);
    s.Click(35001, 0);
    s.Click(35002, 0);
    s.Click(35004, 0);
    s.Note("the quill, the pigments and the bowl");
    s.Click(35007, 0);  // close-up 35000
    s.Click(35015, 0);
    s.Click(35006, 0);
    s.Click(35017, 0);
    s.Click(35007, 1);  // node 3030501
    s.Note("the water in the bowl, the pigments in the water, the quill dipped");
    // Neither 35022 nor 35014 is clicked in this walk, so both must have reached the bag in some
    // other way by the time their steps run. The order of the three follows the note: water,
    // pigments, quill.
    s.UseOnItem(35002, 35022);
    s.UseOnItem(35006, 35017);
    s.UseOnItem(35015, 35014);
    s.Note("the three marks");
    s.Click(35009, 0);  // close-up 35002
    s.Use(35016, 35005, 2);
    s.Click(35005, 4);
    s.Click(35005, 3);
    Cut(s, {35304});
    s.Note("the nail in the rag, heated, and set on the knife's place");
    s.Click(35005, 5);  // node 3030501
    // Prepares the nail before 35018 is used on 35003; 35018 is not clicked in this walk either
    // and must be in the bag by then.
    s.UseOnItem(35000, 35001);
    s.Use(35018, 35003, 0);
    Cut(s, {35308});
    s.Click(35005, 0);  // close-up 35004
    s.Use(35011, 35005, 1);
    s.Click(35005, 7);
    Cut(s, {35309, 35310, 35311, 35312, 35313, 35314});
}

void Act3AfterTheHandle(Scenario& s) {
    s.Note("the conversation after the handle, cut line by line");
    Cut(s, {33300, 33301, 33302, 33303, 33304, 33305, 33306, 33307, 33308, 33309, 33310,
            33311, 33312, 33313, 33314, 33315, 33316, 33317, 33318, 33319, 33320, 33321});
}

void Act3TheScholarsTopics(Scenario& s) {
    s.Note("by the map to scene 8's node 3030813: the scholar's first talk");
    s.Click(39996, 15);  // node 3030811
    s.Exit(1);           // node 3030813
    s.Click(39995, 3);
    Cut(s, {38330, 38331});
    s.Note("his three topics, then the answer they open");
    Ask(s, 39995, 2, {38332, 38333, 38334, 38335});
    Ask(s, 39995, 2, {38336, 38337});
    Ask(s, 39995, 2, {38338, 38339, 38340, 38341});
    // Comes last because, as the note says, the three topics before it open this answer; the box
    // has to offer 38342 by now.
    Ask(s, 39995, 2, {38342, 38343, 38344, 38345, 38346, 38347, 38348});
    s.Note("back to the map");
    s.Exit(0);           // node 3030813
    s.Exit(0);           // node 3030811
    s.Click(39996, 20);  // the map
}

void Act3ToTheFootholds(Scenario& s) {
    s.Note("the partner's keyword 36000, then the map's way to the crossing");
    s.Click(36001, 0);
    s.Keyword(36000);
    s.Escape(36000);
    s.Escape(36001);
    s.Click(39996, 19);
}

namespace {

// A climb onto foothold `k`: the click, the climb's animation `animation`
// to its last frame but one, and the frames after it, which hand the figure
// its pose.
void Climb(Scenario& s, std::int32_t k, std::int32_t animation) {
    s.Click(36003, k);
    // Waits on the frame shown rather than a fixed time, so the step follows the animation as it
    // really runs in the builder's game.
    s.WaitFrame(animation, 23);
    // Pass and not Wait: the builder's game has to draw the last frames, or the figure would not
    // have its new pose when the next foothold is clicked.
    s.Pass(300);
}

}  // namespace

void Act3CrossingWon(Scenario& s) {
    s.Note("the watcher's first look waited out; the climb while the second looks away");
    // The climb depends on timing: the first look is followed to frame 56 and passed, then the
    // climbing starts at frame 34 of the second. Extra waits between these steps would use up the
    // time in which the watcher looks away.
    s.WaitFrame(36094, 56);
    s.Pass(300);
    s.WaitFrame(36100, 34);
    Climb(s, 3, 36080);
    Climb(s, 6, 36081);
    Climb(s, 9, 36082);
    s.Note("the end action, into scene 7");
    s.Click(36003, 10);
    s.WaitFrame(36083, 23);
    // Longer than the 300 ms after a climb, since the frames drawn here must also carry out the
    // game's jump into scene 7.
    s.Pass(1000);
}

void Act3SceneSevenToTheOpenedCasket(Scenario& s) {
    s.Note("scene 7: the slider pulled to its end");
    s.Exit(0);           // node 3030702
    s.Click(30003, 0);   // close-up 30001
    // Nine moves of 20 pixels to the left, 180 in all, with frames drawn between them.
    s.Drag(30006, 0, std::vector<plat::Point>(9, {-20, 0}));
    s.Click(30002, 1);   // node 3030702
    s.Note("the lock's three dials, then the casket taken");
    s.Click(30000, 0);   // close-up 30000
    // The dials go 120 pixels down, 120 up and 60 up. The third one leads on to close-up 30002, so
    // it has to be dragged last.
    s.Drag(30028, 0, std::vector<plat::Point>(6, {0, 20}));
    s.Drag(30029, 0, std::vector<plat::Point>(6, {0, -20}));
    s.Drag(30030, 0, std::vector<plat::Point>(3, {0, -20}));  // close-up 30002
    s.Click(30001, 0);
    s.Click(30001, 1);   // node 3030702
    s.Note("the ewer, the sugar with its spatula and the needle");
    s.Exit(2);           // node 3030704
    s.Exit(4);           // node 3030705
    s.Click(30009, 0);
    s.Click(30015, 0);   // close-up 30007
    s.Click(30013, 0);
    s.Click(30012, 0);
    s.Click(30015, 1);   // node 3030705
    s.Note("the water on the tray, the sugar in it, the coal's container taken");
    s.Click(30032, 0);   // close-up 30008
    s.Use(30009, 30031, 0);
    s.Use(30013, 30021, 0);
    s.Click(30010, 0);
    s.Click(30032, 1);   // node 3030705
    s.Note("the container filled at the fire");
    s.Exit(0);           // node 3030704
    s.Exit(2);           // node 3030703
    // The fire takes 30010, while the pan's step below asks the bag for 30011, so this trip must
    // come before the return to close-up 30008.
    s.Use(30010, 30016, 0);
    s.Exit(1);           // node 3030704
    s.Exit(4);           // node 3030705
    s.Note("the hot coal under the pan, the spatula in the syrup, the needle in it");
    s.Click(30032, 0);   // close-up 30008
    s.Use(30011, 30014, 0);
    s.Use(30019, 30022, 0);
    s.Use(30012, 30020, 0);
    s.Click(30032, 1);   // node 3030705
    s.Note("the bent needle on the casket's lid");
    // Opens the casket's close-up from the bag, which puts 30034 on the active screen where the
    // next step needs it.
    Act3LookAtCasket(s, 30001);
    s.Use(30033, 30034, 0);
}

void Act3SceneSeven(Scenario& s) {
    // Carries on from the screen the opened casket leaves; the part up to there can also be called
    // by itself.
    Act3SceneSevenToTheOpenedCasket(s);
    s.Note("the letters taken from the opened casket");
    s.Click(30017, 0);   // close-up 30009
    s.Click(30017, 2);
    s.Click(30017, 1);   // node 3030705
    s.Exit(0);           // node 3030704
    s.Exit(0);           // node 3030701
}

void Act3CrossingBack(Scenario& s) {
    s.Note("back over the footholds from 9 while the watcher's second look looks away");
    s.Click(39996, 11);
    // Unlike on the way out, no first look is waited for here: the climb starts straight from
    // frame 34 of 36100.
    s.WaitFrame(36100, 34);
    // The footholds are taken in falling order, 6, 3, 0, each with its own animation and not the
    // one used on the way out.
    Climb(s, 6, 36086);
    Climb(s, 3, 36085);
    Climb(s, 0, 36084);
    s.Click(36003, 12);  // the map
}

void Act3TheLetterAndTheScholar(Scenario& s) {
    s.Note("the map's hot spot 12 and its conversation");
    s.Click(39996, 12);
    Cut(s, {33200, 33201, 33202, 33203, 33204});
    s.Note("the last letter given, and its conversation");
    // Needs 30025 still in the bag and the conversation before it cut to its end.
    s.Use(30025, 39994, 0);
    Cut(s, {33205, 33206, 33207, 33208});
    s.Note("scene 8's node 3030813: the scholar's talk, into act 5");
    s.Click(39996, 13);  // node 3030811
    s.Exit(1);           // node 3030813
    s.Click(39995, 3);
    Cut(s, {38300, 38301, 38302, 38303, 38304, 38305, 38306, 38307});
}

void Act3ToTheTrial(Scenario& s) {
    s.Note("by the map to the trial");
    s.Exit(0);  // node 3030811
    s.Click(39996, 20);
    s.Click(39996, 14);
    Cut(s, {33210, 33211});
}

void Act3TheTrialsQuestions(Scenario& s) {
    s.Note("the trial's three questions");
    // All three questions use the same hot spot, and only the keyword tells them apart, so each
    // talk must be cut completely before the box is opened again.
    Ask(s, 39994, 1, {33212, 33213});
    Ask(s, 39994, 1, {33214, 33215, 33216, 33217});
    Ask(s, 39994, 1, {33218, 33219, 33220, 33221});
}
