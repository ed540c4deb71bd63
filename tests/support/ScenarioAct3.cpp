#include "tests/support/ScenarioAct3.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "tests/support/Scenario.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/screens/aList.h"

namespace {

// The bag's strip takes a moment to open and to answer, as for the other
// bag steps.
constexpr std::uint32_t kBagMs = 300;

}  // namespace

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
    if (!bag) return;
    plat::Point slot;
    if (!BagPoint(item, slot)) {
        Fail(step, "the slot of " + std::to_string(item) + " is not shown");
        return;
    }
    due_ = std::max<std::uint64_t>(due_, kBagMs);
    Line("click " + std::to_string(slot.x) + " " + std::to_string(slot.y));
    RunAndWait([&] { app_.MouseLeftUpEvent(slot.x, slot.y, slot.x, slot.y); });
    // The pointer leaves the strip, which closes it.
    due_ = std::max<std::uint64_t>(due_, kBagMs);
    Line("move " + std::to_string(kRest.x) + " " + std::to_string(kRest.y));
    pointer_ = kRest;
    if (bag->IsOpen()) bag->Close();
    due_ = std::max<std::uint64_t>(due_, kBagMs);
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

}  // namespace

void Act3SceneTwoOpening(Scenario& s) {
    s.Note("act 3, scene 2: the welcome, then keyword 32006 on the wall");
    Cut(s, {32000, 32001});
    s.Click(39997, 1);
    s.Keyword(32006);
    Cut(s, {32006, 32007, 32016, 32017, 32018});
}

void Act3SceneThreeOpening(Scenario& s) {
    s.Note("act 3, scene 3: the conversation that leads to scene 5");
    Cut(s, {33000, 33001, 33002, 33902, 33003, 33004});
}

void Act3SceneFiveOpening(Scenario& s) {
    s.Note("act 3, scene 5: the welcome");
    Cut(s, {32500, 32501, 32502, 32503, 32504, 32505, 32506});
}
