// Act 3's drag puzzles of scene 7, the combination lock of three dials and
// the slider, and the calendar counter of scene 8 judged when the in-game
// menu closes.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "scripts/ScriptRandom.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kDialFirst = 30028;  // the dials 30028..30030, each its own variable
constexpr std::int32_t kDialLast = 30030;
constexpr std::int32_t kDialValues = 60;
constexpr std::int32_t kNotch = 6;
constexpr std::int32_t kFastStep = 15;  // a vertical step of this many pixels or more turns two units
constexpr std::int32_t kClickSound = 31021;  // three clicks, 31021..31023
constexpr std::int32_t kClickSounds = 3;

constexpr std::int32_t kLock = 30000;
constexpr std::int32_t kCasket = 30002;
constexpr std::int32_t kDaggerWarning = 33004;

constexpr std::int32_t kSlider = 30006;  // object and variable
constexpr std::int32_t kSliderTop = 9;
constexpr std::int32_t kPulled = 30003;  // the marker that the slider is out far enough
constexpr std::int32_t kPulledFrom = 8;

constexpr std::int32_t kPress = 1;
constexpr std::int32_t kRelease = 2;
constexpr std::int32_t kMove = 3;
constexpr std::uint8_t kDragInClip = 2;

// The combination: each dial within one unit of its notch.
struct DialRange {
    std::int32_t dial, low, high;
};
constexpr DialRange kCombination[] = {{30028, 47, 49}, {30029, 11, 13}, {30030, 5, 7}};

constexpr aStartPointRow kLockOpens[] = {
    sp::SoundOnce(31020),      sp::CloseUp(kCasket),     sp::AccRanOff(kLock, 0, 1),
    sp::AccRanOn(kLock, 2, 2), sp::HideAll(kLock),       sp::ByteSet(kDaggerWarning, 0),
};

// The counter's three questions.
struct CounterQuestion {
    std::int32_t kind;
    const char* cinema;
    std::int32_t right;
    std::int32_t rightCloseUp, wrongCloseUp;
};
constexpr CounterQuestion kQuestions[] = {
    {0, "A03S08_AN029", 266, 38308, 38388},
    {1, "A03S08_AN030", 1544, 38309, 38389},
    {2, "A03S08_AN030", 2177, 38310, 38390},
};
constexpr std::int32_t kWrongValue = 32831;

std::int32_t Signed(aApplication& app, std::int32_t variable) {
    return static_cast<std::int8_t>(app.VarGetByte(static_cast<std::uint32_t>(variable)));
}

void SetDial(ScriptCalls& c, std::int32_t dial, std::int32_t from, std::int32_t to) {
    c.HidDeaPuz(dial, from);
    c.Run({sp::ByteSet(dial, to), sp::Show(dial, to)});
}

void Click(ScriptCalls& c) { c.Run({sp::SoundOnce(kClickSound + ScriptPick(kClickSounds))}); }

void TurnDial(aApplication& app, ScriptCalls& c, std::int32_t dial) {
    std::int32_t step = 0;
    if (!app.DraMovSamY()) step = app.DraGetDisY() < kFastStep ? 1 : 2;
    if (app.DraMovUp()) {
        const std::int32_t value = Signed(app, dial);
        if ((value + 2) % kNotch == 0) Click(c);
        if (value < kDialValues) {
            std::int32_t next = value + step;
            if (next > kDialValues - 1) next = 0;
            SetDial(c, dial, value, next);
        }
    }
    if (app.DraMovDow()) {
        const std::int32_t value = Signed(app, dial);
        if ((value + 58) % kNotch == 0) Click(c);
        if (value >= 0) {
            std::int32_t next = value - step;
            if (next < 0) next = kDialValues - 1;
            SetDial(c, dial, value, next);
        }
    }
}

// The dial snaps to the nearer notch one unit a drawn frame; then the lock
// is tried, whichever dial was let go.
void ReleaseDial(aApplication& app, ScriptCalls& c, std::int32_t dial) {
    std::int32_t value = Signed(app, dial);
    const std::int32_t r = value % kNotch;
    if (r >= 1 && r <= 2) {
        while (value % kNotch != 0) {
            std::int32_t next = value - 1;
            if (next < 0) next = kDialValues - 1;
            SetDial(c, dial, value, next);
            value = next;
            c.Refresh();
        }
    } else if (r >= 3) {
        while (value % kNotch != 0) {
            std::int32_t next = value + 1;
            if (next >= kDialValues - 1) next = 0;
            SetDial(c, dial, value, next);
            value = next;
            c.Refresh();
        }
    }
    c.Refresh();
    for (const DialRange& d : kCombination) {
        const std::int32_t v = Signed(app, d.dial);
        if (v < d.low || v > d.high) return;
    }
    c.Run(kLockOpens);
}

// The marker answers the value before this event's step, so it shows one
// event after the slider got there.
void DragSlider(aApplication& app, ScriptCalls& c, std::int32_t mode) {
    std::int32_t value = Signed(app, kSlider);
    c.Run({value < kPulledFrom ? sp::Hide(kPulled, 0) : sp::Show(kPulled, 0)});
    if (mode == kPress) {
        c.DraSetMod(kDragInClip);
        return;
    }
    if (mode != kMove) return;
    if (app.DraMovLef() && value < kSliderTop) {
        c.Run({sp::Hide(kSlider, value), sp::ByteSet(kSlider, value + 1), sp::Show(kSlider, value + 1)});
        ++value;
        if (value == kSliderTop) c.DraSto();
    }
    if (app.DraMovRig() && value >= 1) {
        c.Run({sp::Hide(kSlider, value), sp::ByteSet(kSlider, value - 1), sp::Show(kSlider, value - 1)});
        --value;
        if (value == 0) c.DraSto();
    }
}

}  // namespace

void aApplication::A03ObjDrag(std::int32_t object, std::int32_t, std::int32_t, std::int32_t, aDragControl*,
                              std::int32_t mode) {
    ScriptCalls c(*this);
    if (object == kSlider) {
        DragSlider(*this, c, mode);
        return;
    }
    if (object < kDialFirst || object > kDialLast) return;
    switch (mode) {
        case kPress: c.DraSetMod(kDragInClip); return;
        case kMove: TurnDial(*this, c, object); return;
        case kRelease: ReleaseDial(*this, c, object); return;
        default: return;
    }
}

void aApplication::A03CounterSet(std::int32_t kind, std::int32_t value) {
    for (const CounterQuestion& q : kQuestions) {
        if (q.kind != kind) continue;
        ScriptCalls c(*this);
        const bool right = value == q.right;
        c.Run({sp::Cinema(q.cinema), sp::CloseUp(right ? q.rightCloseUp : q.wrongCloseUp)});
        if (!right) c.Run({sp::SoundOnce(kWrongValue)});
        return;
    }
}
