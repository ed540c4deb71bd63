// The stepping puzzle of close-up 36199: a figure crosses ten footholds one
// click a step while a watcher loops through four looks; standing where it
// looks at the wrong moment ends the game.
#include "scripts/A03Stepping.h"

#include <cstdint>

#include "engine/core/aErrorLog.h"
#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kPuzzle = 36199;
constexpr std::int32_t kPosition = 36000;  // byte variables
constexpr std::int32_t kPrevious = 36003;
constexpr std::int32_t kStepping = 36002;
constexpr std::int32_t kSecondCrossing = 33003;

constexpr std::int32_t kBoard = 36003;  // objects
constexpr std::int32_t kForward = 36004;
constexpr std::int32_t kStanding = 36005;
constexpr std::int32_t kBackward = 36006;
constexpr std::int32_t kClimb = 36007;
constexpr std::int32_t kWatcher = 36002;

constexpr std::int32_t kLastFoothold = 9;
constexpr std::int32_t kFirstEnd = 10;
constexpr std::int32_t kSecondEnd = 11;
constexpr std::int32_t kLeave = 12;
constexpr std::int32_t kMap = 39998;

// A step from foothold `from` to the clicked one: every presentation of
// the listed objects hidden (0 ends the list), then the step shown.
struct Step {
    std::int32_t to, from;
    std::int32_t hide[3];
    std::int32_t object, pre;
};

// Each row hides the figure wherever it stood: 3 to 4 also hides 36005,
// where a figure that came back to 3 from 4 or 6 stands.
constexpr Step kSteps[] = {
    {0, 1, {kStanding, kForward, 0}, kBackward, 0},
    {0, 3, {kForward, kBackward, kStanding}, kClimb, 4},
    {1, 0, {kForward, kBackward, kStanding}, kForward, 1},
    {1, 2, {kBackward, kStanding, 0}, kBackward, 1},
    {2, 1, {kForward, kBackward, kStanding}, kForward, 2},
    {2, 3, {kForward, kStanding, 0}, kBackward, 2},
    {3, 0, {kForward, kStanding, kBackward}, kClimb, 0},
    {3, 2, {kForward, kBackward, kStanding}, kForward, 3},
    {3, 4, {kForward, kBackward, kStanding}, kBackward, 3},
    {3, 6, {kStanding, kBackward, kForward}, kClimb, 5},
    {4, 3, {kForward, kBackward, kStanding}, kForward, 5},
    {4, 5, {kForward, kStanding, kBackward}, kBackward, 4},
    {5, 4, {kForward, kBackward, kStanding}, kForward, 6},
    {5, 6, {kBackward, kForward, kStanding}, kBackward, 5},
    {6, 3, {kForward, kBackward, kStanding}, kClimb, 1},
    {6, 5, {kForward, kBackward, kStanding}, kForward, 7},
    {6, 7, {kForward, kBackward, kStanding}, kBackward, 6},
    {6, 9, {kForward, kBackward, kStanding}, kClimb, 6},
    {7, 6, {kForward, kBackward, kStanding}, kForward, 9},
    {7, 8, {kBackward, kStanding, 0}, kBackward, 7},
    {8, 7, {kForward, kBackward, kStanding}, kForward, 10},
    {8, 9, {kForward, kBackward, 0}, kBackward, 8},
    {9, 6, {kBackward, kStanding, kForward}, kClimb, 2},
    {9, 8, {kForward, kBackward, kStanding}, kForward, 11},
};

// The end of a step animation: its object cleared, the pose it ends in.
struct StepEnd {
    std::int32_t animation;
    std::int32_t object;
    std::int32_t poseObject, pose;
};
constexpr StepEnd kStepEnds[] = {
    {36000, kForward, kStanding, 0},  {36001, kForward, kStanding, 1},  {36002, kForward, kForward, 4},
    {36003, kForward, kStanding, 2},  {36004, kForward, kStanding, 3},  {36005, kForward, kForward, 8},
    {36006, kForward, kStanding, 4},  {36007, kForward, kStanding, 5},  {36008, kForward, kForward, 12},
    {36040, kBackward, kForward, 0},  {36041, kBackward, kStanding, 14}, {36042, kBackward, kStanding, 7},
    {36043, kBackward, kStanding, 6}, {36044, kBackward, kStanding, 13}, {36045, kBackward, kStanding, 8},
    {36046, kBackward, kStanding, 11}, {36047, kBackward, kStanding, 9}, {36048, kBackward, kStanding, 10},
    {36080, kClimb, kForward, 4},     {36081, kClimb, kForward, 8},     {36082, kClimb, kForward, 12},
    {36084, kClimb, kForward, 0},     {36085, kClimb, kStanding, 6},    {36086, kClimb, kStanding, 11},
};

constexpr std::int32_t kFirstEndAnimation = 36083;
constexpr std::int32_t kSecondEndAnimation = 36088;
constexpr std::int32_t kPlace = 3030701;
constexpr aStartPointRow kEndCleared[] = {sp::Cinema("a03s07_an085"), sp::HideAll(kClimb), sp::ByteSet(kStepping, 0)};
constexpr aStartPointRow kBackOnPlace[] = {sp::View(kPlace, 180), sp::Node(kPlace)};
constexpr aStartPointRow kNextEpisode[] = {sp::ByteSet(kSecondCrossing, 1), sp::Episode(3, 11)};

// The watcher's four looks, each followed by the next.
enum class Look : std::uint8_t { Near, Middle, Far, Last };
struct Watch {
    std::int32_t animation;
    std::int32_t pre;
    Look look;
    std::int32_t gameOver;
    std::int32_t next;
};
constexpr std::int32_t kCaught = 36104;
constexpr std::int32_t kCaughtFar = 36105;
constexpr Watch kWatches[] = {
    {36094, 0, Look::Near, kCaught, 6},
    {36100, 6, Look::Middle, kCaught, 3},
    {36097, 3, Look::Far, kCaughtFar, 9},
    {36103, 9, Look::Last, kCaught, 0},
};

std::int32_t Signed(aApplication& app, std::int32_t variable) {
    return static_cast<std::int8_t>(app.VarGetByte(static_cast<std::uint32_t>(variable)));
}

bool Caught(Look look, std::int32_t position, std::int32_t frame) {
    switch (look) {
        case Look::Near: return position == 3 || position == 6 || (position == 9 && frame < 6);
        case Look::Middle: return (position == 3 || position == 6) && frame < 33;
        case Look::Far: return position == 9 || (position == 6 && frame <= 10);
        case Look::Last: return position == 9 && frame >= 32;
    }
    return false;
}

// The cinema of a figure caught in mid-step, null for none.
const char* CaughtStepping(Look look, std::int32_t position, std::int32_t previous) {
    switch (look) {
        case Look::Near:
            if (position > previous + 2) return nullptr;
            return position > previous ? "A03S07_AN090A" : "A03S07_AN090C";
        case Look::Far:
            // Only a step down of two or more plays one, so "B" never does.
            if (previous < position + 2) return nullptr;
            return position > previous ? "A03S07_AN090B" : "A03S07_AN090D";
        case Look::Middle:
        case Look::Last: return "A03S07_AN090A";
    }
    return nullptr;
}

void Watched(aApplication& app, ScriptCalls& c, const Watch& w, std::int32_t frame, std::int32_t frameCount) {
    const std::int32_t position = Signed(app, kPosition);
    if (Caught(w.look, position, frame)) {
        c.Run({sp::CloseUp(w.gameOver)});
        if (app.VarGetByte(kStepping) == 1)
            if (const char* cinema = CaughtStepping(w.look, position, Signed(app, kPrevious)))
                c.Run({sp::Cinema(cinema)});
    }
    if (frame == frameCount) c.Run({sp::Hide(kWatcher, w.pre), sp::Show(kWatcher, w.next)});
}

}  // namespace

void A03SteppingClick(aApplication& app, std::int32_t area) {
    const std::int32_t position = Signed(app, kPosition);
    ErrorLog.Error(area, "polozaj");
    ErrorLog.Error(position, "progress");
    if (app.VarGetByte(kStepping) == 1 || area > kLeave) return;
    ScriptCalls c(app);
    for (const Step& s : kSteps) {
        if (s.to != area || s.from != position) continue;
        for (const std::int32_t o : s.hide)
            if (o != 0) c.Run({sp::HideAll(o)});
        c.Run({sp::Show(s.object, s.pre), sp::ByteSet(kPrevious, position), sp::ByteSet(kPosition, area),
               sp::ByteSet(kStepping, 1)});
        return;
    }
    // The two end actions belong to the last foothold; hot spot 10 is on
    // from the start and would otherwise end the crossing from anywhere.
    if ((area == kFirstEnd || area == kSecondEnd) && position != kLastFoothold) return;
    switch (area) {
        case kFirstEnd:
            c.Run({sp::HideAll(kForward), sp::AccRanOff(kBoard, kFirstEnd, kFirstEnd),
                   sp::AccRanOn(kBoard, kSecondEnd, kSecondEnd), sp::Show(kClimb, 3), sp::ByteSet(kStepping, 1)});
            return;
        case kSecondEnd:
            c.Run({sp::HideAll(kForward), sp::Show(kClimb, 8), sp::ByteSet(kStepping, 1)});
            return;
        case kLeave:
            if (position == 0) c.Run({sp::CloseUp(kMap)});
            return;
        default: return;
    }
}

// The watcher starts afresh with its first look: a look left shown from an
// earlier visit would loop beside it and catch the figure twice.
void A03SteppingOpen(aApplication& app) {
    ScriptCalls c(app);
    c.Run({sp::ByteCopy(kPrevious, kPosition), sp::ByteSet(kPosition, 0), sp::ByteSet(kStepping, 0),
           sp::HideAll(kClimb), sp::HideAll(kStanding), sp::HideAll(kForward), sp::HideAll(kBackward),
           sp::Show(kForward, 0), sp::HideAll(kWatcher), sp::Show(kWatcher, 0), sp::CloseUp(kPuzzle)});
}

void A03SteppingOpenAtNine(aApplication& app) {
    ScriptCalls c(app);
    c.Run({sp::ByteSet(kStepping, 0), sp::ByteCopy(kPrevious, kPosition), sp::ByteSet(kPosition, kLastFoothold),
           sp::Show(kForward, 12), sp::HideAll(kWatcher), sp::Show(kWatcher, 6), sp::CloseUp(kPuzzle)});
}

bool A03SteppingFrame(aApplication& app, std::int32_t animation, std::int32_t frame, std::int32_t frameCount) {
    ScriptCalls c(app);
    for (const Watch& w : kWatches)
        if (w.animation == animation) {
            Watched(app, c, w, frame, frameCount);
            return true;
        }
    const bool last = frame == frameCount;
    for (const StepEnd& e : kStepEnds)
        if (e.animation == animation) {
            if (last) c.Run({sp::HideAll(e.object), sp::Show(e.poseObject, e.pose), sp::ByteSet(kStepping, 0)});
            return true;
        }
    if (animation == kFirstEndAnimation) {
        if (!last) return true;
        c.Run(kEndCleared);
        if (app.VarGetByte(kSecondCrossing) == 0)
            c.Run(kNextEpisode);
        else
            c.Run(kBackOnPlace);
        return true;
    }
    if (animation == kSecondEndAnimation) {
        if (last) {
            c.Run(kEndCleared);
            c.Run(kBackOnPlace);
        }
        return true;
    }
    return false;
}
