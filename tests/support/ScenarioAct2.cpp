#include "tests/support/ScenarioAct2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "tests/support/Scenario.h"
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aHotSpot.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectBox.h"

namespace {

// The partner on close-up 22004, and the disc request's buttons: the
// cancel is hot spot 1, the retry the one numbered by the episode asked for.
constexpr std::int32_t kPartner = 20001;
constexpr std::int32_t kAct2DiscRequest = 21;
constexpr std::int32_t kCancel = 1;
constexpr std::int32_t kEpisodeThree = 3;
// The hover runs once a frame on the point the frame polled: the next input
// waits a few frames, or its own move would come before any frame saw this one.
constexpr std::uint64_t kHoverMs = 200;
// The keyword box lives on the overlay close-up.
constexpr std::int32_t kAct2Overlay = 1;
constexpr std::uint32_t kAct2KeywordBox = 6;

void Talk(Scenario& s, Act2Talk talk, std::initializer_list<std::int32_t> dialogues) {
    for (const std::int32_t d : dialogues) {
        if (talk == Act2Talk::Escape)
            s.Escape(d);
        else
            s.WaitSound(d);
    }
}

aVisualObjectBox* OpenBox(aApplication& app) {
    aPuzzle* overlay = app.GetPuz(kAct2Overlay);
    auto* box = dynamic_cast<aVisualObjectBox*>(overlay ? overlay->GetVisualObject(kAct2KeywordBox) : nullptr);
    return box && box->on && box->GetShown() ? box : nullptr;
}

// Over nothing that the hover answers: no line of the box, no hot spot or
// exit of the overlay or of the active close-up.
bool OverNothing(aApplication& app, std::int32_t x, std::int32_t y) {
    if (aVisualObjectBox* box = OpenBox(app))
        for (const auto& line : box->HotSpots())
            if (line->IsIn(x, y)) return false;
    if (aPuzzle* overlay = app.GetPuz(kAct2Overlay))
        if (FindAccesibility(*overlay->GetAccesibility(), kAct2Overlay, x, y) ||
            FindExit(*overlay->GetMovability(), kAct2Overlay, false, x, y))
            return false;
    aPuzzle* puzzle = app.IsPuzAct() ? app.GetActPuz() : nullptr;
    if (!puzzle) return false;
    return !FindAccesibility(*puzzle->GetAccesibility(), puzzle->Id(), x, y) &&
           !FindExit(*puzzle->GetMovability(), puzzle->Id(), false, x, y);
}

}  // namespace

void Scenario::LeaveKeywordBox() {
    const std::string step = "LeaveKeywordBox()";
    if (failed_) return;
    if (!BoxOpen()) {
        Fail(step, "the keyword box is not open");
        return;
    }
    if (!app_.IsPuzAct()) {
        Fail(step, "no close-up is active");
        return;
    }
    // The nearest point over nothing below the pointer, else above it: the
    // box hangs below and to the right of where it was opened.
    plat::Point at{-1, -1};
    for (std::int32_t d = 8; d < 480 && at.x < 0; d += 8)
        for (const std::int32_t y : {pointer_.y + d, pointer_.y - d})
            if (at.x < 0 && y >= 16 && y < 464 && OverNothing(app_, pointer_.x, y)) at = {pointer_.x, y};
    if (at.x < 0) {
        Fail(step, "no point of the close-up lies over nothing");
        return;
    }
    Line("move " + std::to_string(at.x) + " " + std::to_string(at.y));
    pointer_ = at;
    app_.MouseMoveEvent(at.x, at.y, at.x, at.y);
    if (BoxOpen()) Fail(step, "the box stayed open with the pointer over nothing");
    due_ = std::max(due_, kHoverMs);
}

void Act2FirstScene(Scenario& s, Act2Talk talk) {
    s.Note("act 2, the first scene");
    Talk(s, talk, {21000, 21001, 21002, 21003, 21004, 21005, 21006});
}

void Act2OpenBox(Scenario& s) {
    s.Click(kPartner, 0);
    if (!s.Failed() && !OpenBox(s.App())) ADD_FAILURE() << "the partner's click opened no keyword box";
}

void Act2SideExchange(Scenario& s, Act2Talk talk) {
    s.Note("the side exchange");
    Act2OpenBox(s);
    s.Keyword(22000);
    Talk(s, talk, {22000, 22001});
}

void Act2MainKeyword(Scenario& s, Act2Talk talk) {
    s.Note("the main keyword, to act 3");
    Act2OpenBox(s);
    s.Keyword(22002);
    Talk(s, talk, {22002, 22003, 22004});
}

void Act2SwapDisc(Scenario& s, std::int32_t disc) {
    s.Note("the disc swapped");
    s.SetFile("data\\cd.ini", std::to_string(disc));
    // The drive takes its time over a new disc.
    s.Wait(1000);
}

void Act2RetryDisc(Scenario& s) {
    s.Note("the disc request's retry");
    s.Click(kAct2DiscRequest, kEpisodeThree);
}

void Act2CancelDisc(Scenario& s) {
    s.Note("the disc request's cancel");
    s.Click(kAct2DiscRequest, kCancel);
}
