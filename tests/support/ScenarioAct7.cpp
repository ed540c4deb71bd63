/*
 * Plays act 7 as input steps on one Scenario, a function for each leg of the act. No leg checks
 * where the player stands or what the bag holds: it relies on the node or close-up where the leg
 * before it stopped and on the items taken so far. A full play therefore calls the legs in the
 * order they are defined here, from act 4's last talk to the closing conversation.
 */
#include "tests/support/ScenarioAct7.h"

#include <initializer_list>

#include "tests/support/Scenario.h"
#include "tests/support/ScenarioTimes.h"
#include "world/app/aApplication.h"

namespace {

// One id serves both as the thing clicked when an item is picked up and as the item held in a
// later Use.
constexpr std::int32_t kStick = 70003, kOilLamp = 70007, kChisel = 70008, kStarKey = 70009, kBellows = 70010;
constexpr std::int32_t kCrescentKey = 70032, kCrossKey = 70036, kPoisonousBellows = 70037, kNozzle = 70050;
constexpr std::int32_t kModifiedBellows = 70051;
constexpr std::int32_t kTalith = 70043, kGoldCross = 70044, kAct7PrayerMat = 70045;

void Through(Scenario& s, std::initializer_list<std::int32_t> lines) {
    for (const std::int32_t line : lines) s.Escape(line);
}

// Node 7070201 to 7070203 and 7070204, and back.
void ToTheFourthNode(Scenario& s) {
    // An exit number counts within the current node, so the same number leads to different places:
    // 1 goes from 7070202 to 7070203, and from there to 7070204.
    s.Exit(0);  // 7070202
    s.Exit(1);  // 7070203
    s.Exit(1);  // 7070204
}
void BackToTheFirstNode(Scenario& s) {
    s.Exit(0);  // 7070203
    s.Exit(0);  // 7070202
    s.Exit(0);  // 7070201
}

}  // namespace

void Act7FromActFour(Scenario& s) {
    s.Click(41007, 1);
    s.Keyword(41287);
    Through(s, {41287, 41288, 41289, 41290, 41291});
}

void Act7Stick(Scenario& s) {
    ToTheFourthNode(s);
    s.Click(kStick, 0);
    BackToTheFirstNode(s);
    // Into act 4 at node 4040102, on to 4040103 and the stick's place.
    s.Click(70026, 0);
    s.Exit(1);  // 4040103
    s.Use(kStick, 41000, 0);
    s.Exit(0);  // 4040102
    s.Click(41099, 0);
    // 41099 comes out at 7070201, so the whole walk is made again before 70004 can be clicked.
    ToTheFourthNode(s);
    s.Click(70004, 0);
}

void Act7Tools(Scenario& s) {
    s.Exit(1);  // 7070301
    for (const std::int32_t item : {kOilLamp, kChisel, kStarKey, kBellows}) s.Click(item, 0);
    s.Exit(0);  // 7070204
    BackToTheFirstNode(s);
}

void Act7Nozzle(Scenario& s) {
    s.Click(70026, 0);
    s.Exit(1);  // 4040103
    s.Click(41011, 3);
    Through(s, {47000, 47001, 47002, 47003, 47004, 47005, 47006, 47007});
    s.Exit(0);  // 4040102
    s.Click(41099, 0);
    // Joining the two makes the modified bellows, which both key legs need.
    s.UseOnItem(kBellows, kNozzle);
}

void Act7ToTheLocks(Scenario& s) {
    s.Exit(0);  // 7070202
    s.Exit(1);  // 7070203
    s.Click(70001, 0);
    s.Escape(73002);
    s.Click(70023, 0);
    // Timer 1's half second has passed while the cinema played: once the
    // way to 7070301 is open its scene plays, then its line.
    const std::size_t cinemas = s.App().GetStartedCinemas().size();
    s.App().TimerEvent(1);
    // The count was taken before the timer fired, so a larger one means its scene has started.
    // Otherwise 73016 is not playing and there is nothing to wait for or cut.
    if (s.App().GetStartedCinemas().size() > cinemas) {
        // An unknown length counts as 0, which leaves the 400 ms for the line to begin.
        s.Wait(CinemaLengthMs(s.App(), "A07S02S03_AN065").value_or(0) + 400);
        s.Escape(73016);
    }
}

void Act7CrossKey(Scenario& s) {
    s.Use(kModifiedBellows, 70035, 0);
    s.Use(kChisel, 70035, 0);
    s.Click(kCrossKey, 0);
    s.Exit(0);  // 7070203
}

void Act7ToTheCrescentKey(Scenario& s) {
    s.Exit(2);  // 71004
    s.Click(70029, 0);
    s.Click(70030, 0);
    s.Click(70031, 0);  // 71011
}

void Act7CrescentKey(Scenario& s) {
    // The poisonous bellows go first because using them gives back the modified ones held in the
    // next step.
    s.Use(kPoisonousBellows, 70005, 0);
    s.Use(kModifiedBellows, 70005, 0);
    s.Use(kChisel, 70005, 0);
    s.Click(kCrescentKey, 0);
    s.Exit(0);  // 7070203
}

void Act7Closing(Scenario& s) {
    s.Exit(0);  // 7070202
    s.Exit(0);  // 7070201
    s.Click(70013, 0);
    s.Use(kStarKey, 70038, 0);
    s.Use(kCrescentKey, 70039, 0);
    s.Use(kCrossKey, 70040, 0);
    s.Click(70038, 0);
    s.Click(70047, 0);  // 71015
    for (const std::int32_t item : {kTalith, kGoldCross, kAct7PrayerMat}) s.Click(item, 0);
    s.Exit(0);  // 7070201
    // The first two items each set off a single line, cut before the next item is used; the mat
    // starts the long conversation.
    s.Use(kTalith, 70011, 0);
    s.Escape(73004);
    s.Use(kGoldCross, 70011, 0);
    s.Escape(73005);
    s.Use(kAct7PrayerMat, 70011, 0);
    Through(s, {73006, 73007, 73008, 73009, 73010, 73011, 73012, 73014});
}
