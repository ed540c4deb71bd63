// The stepping puzzle of close-up 36199: the act's clicks hand object 36003
// to it, and the travel object and object 36000 open it.
#pragma once

#include <cstdint>

class aApplication;

// A click on hot spot `area` of object 36003.
void A03SteppingClick(aApplication& app, std::int32_t area);
// The figure back on foothold 0, the watcher at its start, the close-up shown.
void A03SteppingOpen(aApplication& app);
// The figure on foothold 9 (the travel object's way in), the close-up shown.
void A03SteppingOpenAtNine(aApplication& app);
// A frame of one of the puzzle's animations (the steps, the two end actions,
// the watcher's looks); false when the animation is none of them.
bool A03SteppingFrame(aApplication& app, std::int32_t animation, std::int32_t frame, std::int32_t frameCount);
