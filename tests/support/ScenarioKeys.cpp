// Escape as the way out of a screen: a game-over screen's hot spot keyed to
// Escape takes the key as a click.
#include "platform/VirtualKey.h"
#include "tests/support/Scenario.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"

void Scenario::EscapeOn(std::int32_t object, std::int32_t area) {
    const std::string step = "EscapeOn(" + std::to_string(object) + " " + std::to_string(area) + ")";
    if (failed_) return;
    aPuzzle* puzzle = app_.GetActPuz();
    if (!puzzle) {
        Fail(step, "no close-up is active");
        return;
    }
    // The key goes to the first switched-on hot spot of the close-up's list
    // that carries it, whichever object that is.
    const aPtrArray& list = *puzzle->GetAccesibility();
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aAccesibility* a = list.Get<aAccesibility>(i);
        const aHotSpot* spot = a ? a->GetHotSpot() : nullptr;
        if (!spot || !spot->GetActive() || spot->GetKey() != plat::key::Escape) continue;
        if (!a->GetObject() || a->GetObject()->Id() != object || spot->GetExtra() != area) {
            Fail(step, "Escape reaches object " + std::to_string(a->GetObject() ? a->GetObject()->Id() : 0) +
                           " area " + std::to_string(spot->GetExtra()));
            return;
        }
        Line("escape");
        RunAndWait([&] { app_.KeyEvent(plat::key::Escape, aKeyTag::Char); });
        Park();
        return;
    }
    Fail(step, "no hot spot of close-up " + std::to_string(puzzle->Id()) + " takes Escape");
}
