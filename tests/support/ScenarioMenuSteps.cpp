// The walkthrough builder's steps that reach past the scene: the bag's menu
// button, which leaves the game for the main menu through the automatic
// save, and draws pinned at a moment no input marks.
#include <algorithm>
#include <string>

#include "platform/Platform.h"
#include "tests/support/Scenario.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"
#include "world/screens/aList.h"

namespace {

// The bag bar takes clicks this long after its right click.
constexpr std::uint64_t kBagUpMs = 300;

}  // namespace

void Scenario::MenuButton() {
    const std::string step = "MenuButton()";
    if (failed_) return;
    if (PlayingDialogue() != 0) {
        Fail(step, "a dialogue plays: the bag does not open");
        return;
    }
    Line("rclick " + std::to_string(pointer_.x) + " " + std::to_string(pointer_.y));
    app_.MouseRightEvent(pointer_.x, pointer_.y, pointer_.x, pointer_.y);
    aList* bag = aApplicationTestAccess::Bag(app_);
    if (!bag || !bag->IsOpen()) {
        Fail(step, "the bag did not open");
        return;
    }
    bag->Update();
    const aHotSpot* button = nullptr;
    for (const auto& control : bag->GetControls())
        if (control->GetExtra() == aList::kMenuButton) button = control.get();
    if (!button) {
        Fail(step, "the bag has no menu button");
        return;
    }
    const plat::Point at{(button->GetLeft() + button->GetRight()) / 2, (button->GetTop() + button->GetBottom()) / 2};
    // The bar asks its controls in order: the point must reach the button.
    for (const auto& control : bag->GetControls())
        if (control->IsIn(at.x, at.y)) {
            if (control.get() != button) {
                Fail(step, "another control of the bag covers the button's centre");
                return;
            }
            break;
        }
    due_ = std::max(due_, kBagUpMs);
    Line("click " + std::to_string(at.x) + " " + std::to_string(at.y));
    pointer_ = at;
    FlushRand();
    const std::size_t cinemas = app_.GetStartedCinemas().size();
    const std::uint32_t since = plat::TickCount();
    app_.MouseLeftUpEvent(at.x, at.y, at.x, at.y);
    if (app_.GetActPuzId() != 90000 || !app_.IsPuzAct()) {
        Fail(step, "the main menu did not open");
        return;
    }
    WaitForWhatStarted(cinemas, since, 0);
}

void Scenario::RandNow(std::initializer_list<int> values) {
    if (failed_) return;
    Rand(values);
    // The pending wait first, so that the draws are pinned from now on.
    Line("# the next draws, pinned");
    FlushRand();
}
