/*
 * Plays act 8 as input steps on a Scenario, in legs that a caller strings together. The legs up to
 * the way back follow the act's first visit, while the partner's later talk and the closing chain
 * start from places of their own with a line already playing, so their first step is to cut it.
 * Items carry over between steps only through the bag.
 */
#include "tests/support/ScenarioAct8.h"

#include "tests/support/Scenario.h"
#include "world/app/aApplication.h"

namespace {

// An item that changes gets a new id, so each step must name the form the bag holds by then.
constexpr std::int32_t kEmptyBucket = 82001, kRag = 82002, kSoap = 82003, kFullBucket = 82006;
constexpr std::int32_t kWetRag = 82007, kSoapedRag = 82008, kWetSoapedRag = 82019;
// Neither is picked up in these legs, so both must already be in the bag; 70045 is the id act 7's
// closing leg takes.
constexpr std::int32_t kForkedStick = 32001, kAct8PrayerMat = 70045;

}  // namespace

void Act8Through(Scenario& s, std::initializer_list<std::int32_t> lines) {
    for (const std::int32_t line : lines) s.Escape(line);
}

void Act8RagsAndStick(Scenario& s) {
    Act8Through(s, {84001, 84002, 84003, 84004});
    s.Exit(0);  // 8080103
    s.Click(82138, 0);
    Act8Through(s, {84011, 84012, 84013, 84014, 84015, 84016});
    s.Click(kRag, 0);
    s.Exit(1);  // 8080102
    s.Click(kEmptyBucket, 0);
    s.Click(kSoap, 0);
    s.Use(kEmptyBucket, 82010, 0);
    // Each pair is the item held, then the item it is clicked onto.
    s.UseOnItem(kRag, kFullBucket);
    // Each result is the item held next, so the order is fixed: 82002 on the full bucket gives
    // 82007, that on the soap gives 82008, and that on the bucket again gives 82019.
    s.UseOnItem(kWetRag, kSoap);
    s.UseOnItem(kSoapedRag, kFullBucket);
    s.Exit(1);  // 8080103
    s.Use(kWetSoapedRag, 82005, 0);
    Act8Through(s, {84020});
    s.Use(kForkedStick, 82004, 0);
    Act8Through(s, {84024, 84025, 84026, 84027});
}

void Act8IntoSceneTwo(Scenario& s) {
    s.Click(82115, 0);
    // A keyword has the id of the first line it starts, which is why the number comes again at the
    // head of the list.
    s.Keyword(84034);
    Act8Through(s, {84034, 84035, 84036, 84037});
}

void Act8SceneTwo(Scenario& s) {
    s.Exit(1);  // 8080203
    s.Click(82021, 0);
    Act8Through(s, {84042, 84043});
    s.Exit(2);  // 8080204
    s.Click(82135, 0);
    s.Click(82116, 0);
    s.Keyword(84053);
    Act8Through(s, {84053, 84054, 84055, 84056});
    // Timer 1's 8 s, then timer 2's second, and a little for the line to
    // begin.
    s.Wait(9000 + 300);
    // The wait above is for the replay; the builder's own game gets its ticks here, in the order
    // the timers run out.
    s.App().TimerTickEvent(1);
    s.App().TimerTickEvent(2);
    Act8Through(s, {84044});
}

void Act8WayBack(Scenario& s) {
    s.Exit(0);  // 8080202
    s.Exit(0);  // 8080201
    s.Click(82022, 0);
}

void Act8ToTheTourMap(Scenario& s) {
    s.Exit(2);  // 8080104
    s.Click(82133, 0);
}

void Act8PartnerAndPrayerMat(Scenario& s) {
    Act8Through(s, {84058});
    s.Exit(0);  // 8080103
    s.Click(82138, 0);
    Act8Through(s, {84059, 84060});
    s.Use(kAct8PrayerMat, 82115, 0);
    Act8Through(s, {84061, 84062, 84063, 84064});
    s.Click(82115, 0);
    s.Keyword(84075);
    Act8Through(s, {84075, 84076, 84077, 84078});
}

void Act8ClosingChain(Scenario& s) {
    Act8Through(s, {89000, 89001, 89002, 89003, 89004, 89005, 89006});
    // Each round ends with its fourth line, so 82134 is clicked anew to bring up the next keyword.
    s.Click(82134, 0);
    s.Keyword(89007);
    Act8Through(s, {89007, 89008, 89009, 89010});
    s.Click(82134, 0);
    s.Keyword(89011);
    Act8Through(s, {89011, 89012, 89013, 89014});
    s.Click(82134, 0);
    s.Keyword(89015);
    Act8Through(s, {89015, 89016, 89017, 89018});
}
