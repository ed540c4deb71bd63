/*
 * Writes a script of timed inputs for the game while it plays the same inputs on an application in
 * this process. A step looks for a screen point that reaches its target, appends the input line,
 * runs the input's effect here and works out how long the script has to wait before the next one.
 * That wait is held in due_ and written in front of the next line, so steps depend on the order
 * they are called in. The points are found on the state the earlier steps left behind, so script
 * and application must stay in step. After the first failure the steps do nothing more.
 */
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "engine/core/aPtrArray.h"
#include "platform/Platform.h"
#include "platform/VirtualKey.h"
#include "tests/support/ScenarioNodePoint.h"
#include "tests/support/ScenarioTimes.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/screens/aVisualObjectBox.h"
#include "world/tools/StateDump.h"

namespace {

// How long after what a step set off the next input comes: frames to take
// the input in, fades and the sound's cross-over.
constexpr std::uint32_t kScenarioSettleMs = 400;
// A frame step at the pacing of the headless display.
constexpr std::uint32_t kScenarioFrameMs = 17;
// A frame step on a node while the pointer pans it, measured on the
// headless programs: the display's pacing (1000/60 ms) and three polls of
// the clock, a millisecond each. A pan's angle is its frames', so the wait
// for them follows this, not the display's rate alone.
std::uint64_t PanMs(std::int32_t frames) { return (static_cast<std::uint64_t>(frames) * 59 + 1) / 3; }
// The main menu is up and takes clicks this long after the start.
constexpr std::uint32_t kMenuUpMs = 4200;
// Where the script clicks for a new game; the application here gets the jump itself instead of
// this click.
constexpr plat::Point kNewGame{350, 45};
// The open bag closes once the pointer reaches this row; each of its steps
// is given this long.
constexpr std::int32_t kScenarioBagBottomRow = 91;
constexpr std::uint32_t kBagOpenMs = 300;
// The keyword box lives on the overlay close-up.
constexpr std::int32_t kScenarioOverlay = 1;
constexpr std::uint32_t kScenarioKeywordBox = 6;

// The middle half of the 640 by 480 screen, edges included. A pointer left outside it is moved to
// the rest point after a click, and a point on a node is accepted only inside it.
constexpr std::int32_t kBandLeft = 160, kBandRight = 480, kBandTop = 120, kBandBottom = 360;
bool InScenarioBand(plat::Point p) { return p.x >= kBandLeft && p.x <= kBandRight && p.y >= kBandTop && p.y <= kBandBottom; }

// What a click at a screen point reaches, by the input's order: the keyword
// box's lines, the overlay's hot spots, the close-up's hot spots and exits,
// the node's hot spots and exits.
struct Reach {
    // Equality compares all five fields, so a wanted Reach must leave those its kind does not use
    // at their defaults. A BoxLine, for instance, keeps owner 0 and area -1.
    enum class Kind { Nothing, BoxLine, Area, Exit } kind = Kind::Nothing;
    std::int32_t owner = 0;   // screen id
    std::int32_t object = 0;  // Area: object; BoxLine: keyword
    std::int32_t area = -1;
    std::int32_t exit = -1;
    bool operator==(const Reach&) const = default;
};

// The keyword box if it is switched on and shown, otherwise null, also when the overlay or the
// object is missing or is of another class.
aVisualObjectBox* Box(aApplication& app) {
    aPuzzle* overlay = app.GetPuz(kScenarioOverlay);
    aVisualObject* v = overlay ? overlay->GetVisualObject(kScenarioKeywordBox) : nullptr;
    auto* box = dynamic_cast<aVisualObjectBox*>(v);
    return box && box->on && box->GetShown() ? box : nullptr;
}

// Asks the screens from the top down and returns the first thing hit, so a target covered by
// something above it does not count as reached. A point that hits nothing gives Kind::Nothing.
Reach ReachAt(aApplication& app, plat::Point p) {
    Reach r;
    if (aVisualObjectBox* box = Box(app)) {
        const auto& spots = box->HotSpots();
        // Line i of the box belongs to offered keyword i; the second limit keeps hot spots beyond
        // the offered list out.
        for (std::size_t i = 0; i < spots.size() && i < box->Offered().size(); ++i)
            if (spots[i]->IsIn(p.x, p.y)) {
                r.kind = Reach::Kind::BoxLine;
                r.object = box->Offered()[i].id;
                return r;
            }
    }
    auto area = [&](const aInputHit& hit, std::int32_t owner) {
        r.kind = Reach::Kind::Area;
        r.owner = owner;
        r.object = hit.objectId;
        r.area = hit.extra;
        return r;
    };
    if (aPuzzle* overlay = app.GetPuz(kScenarioOverlay)) {
        const bool restricted = overlay->GetMode() == aPuzzle::kRestricted;
        const aInputHit hit =
            FindAccesibility(*overlay->GetAccesibility(), kScenarioOverlay, p.x, p.y, restricted, overlay->GetModeObject());
        if (hit) return area(hit, kScenarioOverlay);
        // A restricted overlay takes the input for itself: a miss on it ends here and does not
        // fall through to the screen below.
        if (restricted) return r;
    }
    if (app.IsPuzAct()) {
        aPuzzle* puzzle = app.GetActPuz();
        if (!puzzle) return r;
        const aInputHit hit = FindAccesibility(*puzzle->GetAccesibility(), puzzle->Id(), p.x, p.y);
        if (hit) return area(hit, puzzle->Id());
        const aExitMove exit = FindExit(*puzzle->GetMovability(), puzzle->Id(), false, p.x, p.y);
        if (exit) {
            r.kind = Reach::Kind::Exit;
            r.owner = puzzle->Id();
            r.exit = exit.index;
        }
        return r;
    }
    aRotation* node = app.GetActRot();
    // A node that is not live or not loaded reaches nothing, so a search on it finds no point.
    if (!node || node->GetState() != aRotation::kLive || !node->IsLoaded()) return r;
    std::int32_t vx = p.x, vy = p.y;
    // Turns the screen point into the node's view coordinates in place; the node's areas and exits
    // are tested in those, not in screen pixels.
    node->UpdateView(vx, vy);
    const auto id = static_cast<std::int32_t>(node->Id());
    const aInputHit hit = FindAccesibility(*node->GetAccesibility(), id, vx, vy);
    if (hit) return area(hit, id);
    const aExitMove exit = FindExit(*node->GetMovability(), id, true, vx, vy);
    if (exit) {
        r.kind = Reach::Kind::Exit;
        r.owner = id;
        r.exit = exit.index;
    }
    return r;
}

// The point of the rectangle, on a grid, that reaches `want` and lies
// deepest inside the region reaching it (its shortest straight run to a
// point that does not), so a slightly wrong view still hits.
std::optional<plat::Point> DeepestPoint(aApplication& app, const Reach& want, std::int32_t left, std::int32_t top,
                                        std::int32_t right, std::int32_t bottom) {
    // Probes one point in 4 by 4 pixels. For the whole screen, 0 to 639 and 0 to 479, that is 160
    // columns by 120 rows, the last probe being at 636, 476.
    constexpr std::int32_t kStep = 4;
    const std::int32_t w = (right - left) / kStep + 1, h = (bottom - top) / kStep + 1;
    if (w <= 0 || h <= 0) return std::nullopt;
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(w * h));
    for (std::int32_t j = 0; j < h; ++j)
        for (std::int32_t i = 0; i < w; ++i)
            hits[static_cast<std::size_t>(j * w + i)] =
                ReachAt(app, plat::Point{left + i * kStep, top + j * kStep}) == want ? 1 : 0;
    // Cells outside the grid count as misses, so the rectangle's edge ends a run just as the
    // region's own edge does.
    auto at = [&](std::int32_t i, std::int32_t j) {
        return i >= 0 && j >= 0 && i < w && j < h && hits[static_cast<std::size_t>(j * w + i)];
    };
    std::optional<plat::Point> best;
    std::int32_t bestDepth = -1;
    for (std::int32_t j = 0; j < h; ++j)
        for (std::int32_t i = 0; i < w; ++i) {
            if (!at(i, j)) continue;
            std::int32_t depth = std::numeric_limits<std::int32_t>::max();
            // Depth is the number of steps to the nearest miss in the four directions. In a region
            // of 5 by 5 cells the middle one has two hits on each side and gets 3, while a cell on
            // the border gets 1.
            for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                std::int32_t k = 1;
                while (at(i + k * di, j + k * dj)) ++k;
                depth = std::min(depth, k);
            }
            // Equal depths keep the earlier cell, row by row from the top, so the same state gives
            // the same point. Starting at -1 lets a region one cell wide win too.
            if (depth > bestDepth) {
                bestDepth = depth;
                best = plat::Point{left + i * kStep, top + j * kStep};
            }
        }
    return best;
}

// Separates the numbers with single blanks, as the script's lines need them: 350 and 45 become
// "350 45".
std::string Join(std::initializer_list<std::int64_t> values) {
    std::string s;
    for (const std::int64_t v : values) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

}  // namespace

Scenario::Scenario(aApplication& app) : app_(app) {}

// A close-up goes before a node. With neither, the id is 0, which the callers take as no active
// screen.
Scenario::Screen Scenario::Active() const {
    aApplication& app = const_cast<aApplication&>(app_);
    if (app.IsPuzAct()) return Screen{false, app.GetActPuzId()};
    if (aRotation* node = app.GetActRot()) return Screen{true, static_cast<std::int32_t>(node->Id())};
    return Screen{};
}

// Writes the pending wait first and clears it, so the time passes before this input. With due_ at
// 400, a click at 350, 45 becomes "wait 400" and then "click 350 45", and at_ grows by 400.
void Scenario::Line(const std::string& line) {
    if (due_ > 0) {
        text_ += "wait " + std::to_string(due_) + "\n";
        at_ += due_;
        due_ = 0;
    }
    text_ += line + "\n";
    lineTick_ = plat::TickCount();
}

// Reports the first failure only, since later steps would fail as a result of it. It does not end
// the test or the step, so the caller has to return by itself.
void Scenario::Fail(const std::string& step, const std::string& why) {
    if (failed_) return;
    failed_ = true;
    ADD_FAILURE() << "scenario step " << step << ": " << why;
}

// Does not write the pending wait, so the note stands in front of that wait and the input after
// it.
void Scenario::Note(const std::string& text) {
    if (failed_) return;
    text_ += "# " + text + "\n";
}

// Adds to the wait the last step left, rather than replacing it; the sum is written with the next
// line.
void Scenario::Wait(std::uint32_t ms) {
    if (failed_) return;
    due_ += ms;
}

// Queues the values for the next step that flushes them, which may come after several script
// lines.
void Scenario::Rand(std::initializer_list<int> values) {
    if (failed_) return;
    rand_.insert(rand_.end(), values.begin(), values.end());
}

// Gives the same values to the script and to the random source here, so both sides draw alike. It
// writes past Line and leaves a pending wait alone; the steps call it after their input line, so
// "rand" follows the input it is meant for.
void Scenario::FlushRand() {
    if (rand_.empty()) return;
    std::string line = "rand";
    for (const int v : rand_) {
        line += " " + std::to_string(v);
        plat::Current().random->Script({v});
    }
    text_ += line + "\n";
    rand_.clear();
}

// An unknown length fails the scenario and counts as 0, so the sum in WaitForWhatStarted can still
// be finished.
std::uint32_t Scenario::CinemaMs(const std::string& name) {
    const std::optional<std::uint32_t> ms = CinemaLengthMs(app_, name);
    if (!ms) Fail("wait for cinema " + name, "its length is unknown (no file?)");
    return ms.value_or(0);
}

std::uint32_t Scenario::SoundMs(std::int32_t id) {
    const std::optional<std::uint32_t> ms = SoundLengthMs(app_, id);
    if (!ms) Fail("wait for sound " + std::to_string(id), "its length is unknown (no file?)");
    return ms.value_or(0);
}

// Read from the state dump, where the entry is a number while a dialogue plays; otherwise the
// result is 0.
std::int32_t Scenario::PlayingDialogue() {
    const nlohmann::json d = nlohmann::json::parse(StateDumpText(&app_));
    return d["dialogue"].is_number() ? d["dialogue"].get<std::int32_t>() : 0;
}

bool Scenario::BoxOpen() { return Box(app_) != nullptr; }

void Scenario::FinishJump() {
    // A start point may jump again: each runs as its own frame would.
    for (int k = 0; k < 4 && app_.GetMode() == 4; ++k) app_.LoadGame(app_.GetSpace(), app_.GetJumpCode());
}

// Sets the wait after a step. Pending jumps are run first, because a start point may start cinemas
// of its own. The lengths of the cinemas started since the step are added to extraMs; the larger
// of that and the time the clock moved, plus the settling time, is the wait, unless a longer one
// is already pending. One cinema of 5000 ms with nothing extra gives 5400.
void Scenario::WaitForWhatStarted(std::size_t cinemasBefore, std::uint32_t since, std::uint32_t extraMs) {
    FinishJump();
    std::uint64_t ms = extraMs;
    const std::vector<std::string>& cinemas = app_.GetStartedCinemas();
    for (std::size_t k = cinemasBefore; k < cinemas.size(); ++k) ms += CinemaMs(cinemas[k]);
    const std::uint32_t measured = plat::TickCount() - since;
    due_ = std::max<std::uint64_t>(due_, std::max<std::uint64_t>(ms, measured) + kScenarioSettleMs);
}

// Brings the pointer back to the rest point so that it does not go on panning a node. The move
// goes through Line, so the wait of the step before is written first and due_ is 0 afterwards.
// With the keyword box open the pointer stays where it is.
void Scenario::Park() {
    if (InScenarioBand(pointer_) || BoxOpen()) return;
    Line("move " + Join({kRest.x, kRest.y}));
    pointer_ = kRest;
}

// Sends move, button down and button up as one click, with both the view point and the screen
// point. Mode 4 means a jump is pending, so the rest of the click is dropped and FinishJump
// carries the jump out.
void Scenario::ClickInProcess(plat::Point at) {
    std::int32_t vx = at.x, vy = at.y;
    if (!app_.IsPuzAct())
        if (aRotation* node = app_.GetActRot(); node && node->IsLoaded()) node->UpdateView(vx, vy);
    app_.MouseMoveEvent(vx, vy, at.x, at.y);
    if (app_.GetMode() == 4) return;
    app_.MouseLeftDownEvent(vx, vy, at.x, at.y);
    if (app_.GetMode() == 4) return;
    app_.MouseLeftUpEvent(vx, vy, at.x, at.y);
}

// The order matters: the random values must be in place before the step draws them, and the cinema
// count and the tick must be taken before it, or what it starts would be missing from the wait.
void Scenario::RunAndWait(const std::function<void()>& step, std::uint32_t extraMs) {
    FlushRand();
    const std::size_t cinemas = app_.GetStartedCinemas().size();
    const std::uint32_t since = plat::TickCount();
    step();
    WaitForWhatStarted(cinemas, since, extraMs);
}

// The input line comes first, so the wait in front of it is the previous step's; this click's own
// wait is worked out afterwards and written by Park or by the next line.
void Scenario::ClickAt(plat::Point at, std::uint32_t extraMs) {
    Line("click " + Join({at.x, at.y}));
    pointer_ = at;
    RunAndWait([&] { ClickInProcess(at); }, extraMs);
    Park();
}

// Finds the point for an exit when the index is 0 or more, otherwise for the object's area. On a
// node it may write a pan to the script and turn the view here. On false the failure is already
// reported and the point is not set.
bool Scenario::PointFor(const std::string& step, std::int32_t object, std::int32_t area, std::int32_t exit,
                        plat::Point& at) {
    const Screen screen = Active();
    if (screen.id == 0) {
        Fail(step, "no close-up or node is active");
        return false;
    }
    Reach want;
    want.owner = screen.id;
    if (exit >= 0) {
        want.kind = Reach::Kind::Exit;
        want.exit = exit;
    } else {
        want.kind = Reach::Kind::Area;
        want.object = object;
        want.area = area;
    }
    if (!screen.node) {
        const std::optional<plat::Point> p = DeepestPoint(app_, want, 0, 0, 639, 479);
        if (!p) {
            Fail(step, "no point of close-up " + std::to_string(screen.id) + " reaches it");
            return false;
        }
        at = *p;
        return true;
    }
    aRotation& node = *app_.GetActRot();
    ScenarioTarget target;
    if (exit >= 0) {
        target.kind = ScenarioTarget::Kind::Exit;
        target.exit = exit;
    } else {
        target.object = object;
        target.area = area;
    }
    // The view's yaw is the camera's plus 135 degrees: a camera at 45 is a view at 180.
    auto view = [&] { return ScenarioView{node.Camera().yaw + 135.0f, node.Camera().pitch, node.Camera().fov}; };
    std::optional<plat::Point> p = FindNodePoint(app_, node, view(), target);
    if (!p) {
        const std::optional<ScenarioPan> pan = PlanNodePan(app_, node, view(), target);
        if (!pan) {
            Fail(step, "no pan of node " + std::to_string(screen.id) + " brings it into sight");
            return false;
        }
        // The pointer is held at the pan's point for the time its frames take and then moved to
        // rest, which ends the pan. For 30 frames PanMs gives (30 * 59 + 1) / 3 = 590 ms.
        Line("move " + Join({pan->hold.x, pan->hold.y}));
        due_ = PanMs(pan->frames);
        Line("move " + Join({kRest.x, kRest.y}));
        pointer_ = kRest;
        // Puts the node here into the view the script's pan should end in, so that the second
        // search and the steps after it work on that view.
        node.SetView(pan->after.yaw, pan->after.pitch, pan->after.fov);
        node.SetUpCamera();
        p = FindNodePoint(app_, node, view(), target);
        if (!p) {
            Fail(step, "still out of sight after the pan on node " + std::to_string(screen.id));
            return false;
        }
    }
    // The search works from the node's geometry, so its answer is checked against the input's
    // order: the overlay may cover the point, and a point outside the band would pan the view
    // before the click.
    if (!InScenarioBand(*p) || !(ReachAt(app_, *p) == want)) {
        Fail(step, "the point " + Join({p->x, p->y}) + " of node " + std::to_string(screen.id) +
                       " does not reach it by the input's rule");
        return false;
    }
    at = *p;
    return true;
}

// Looks for the area in the present view only: it writes no line, pans nothing and reports no
// failure, so a test can ask whether something is in reach.
std::optional<plat::Point> Scenario::PointOf(std::int32_t object, std::int32_t area) {
    const Screen screen = Active();
    if (screen.id == 0) return std::nullopt;
    Reach want;
    want.kind = Reach::Kind::Area;
    want.owner = screen.id;
    want.object = object;
    want.area = area;
    if (!screen.node) return DeepestPoint(app_, want, 0, 0, 639, 479);
    aRotation& node = *app_.GetActRot();
    ScenarioTarget target;
    target.object = object;
    target.area = area;
    const std::optional<plat::Point> p = FindNodePoint(
        app_, node, ScenarioView{node.Camera().yaw + 135.0f, node.Camera().pitch, node.Camera().fov}, target);
    if (!p || !(ReachAt(app_, *p) == want)) return std::nullopt;
    return p;
}

void Scenario::NewGame() {
    if (failed_) return;
    // Gives the menu time to come up, while a longer wait already asked for is kept: 0 becomes
    // 4200 and 5000 stays 5000.
    due_ = std::max<std::uint64_t>(due_, kMenuUpMs);
    Line("click " + Join({kNewGame.x, kNewGame.y}));
    pointer_ = kNewGame;
    FlushRand();
    // The main menu's new game, as its entry's click runs it.
    const std::size_t cinemas = app_.GetStartedCinemas().size();
    const std::uint32_t since = plat::TickCount();
    app_.GamJmp(50);
    WaitForWhatStarted(cinemas, since, 0);
    Park();
}

void Scenario::Exit(std::int32_t index) {
    const std::string step = "Exit(" + std::to_string(index) + ")";
    if (failed_) return;
    plat::Point at;
    if (!PointFor(step, 0, 0, index, at)) return;
    // The turn to the leave view takes a frame step for each 1.25 degrees.
    std::uint32_t turnMs = 0;
    if (!app_.IsPuzAct()) {
        aRotation& node = *app_.GetActRot();
        const aMovability* m = node.GetMovability()->Get<aMovability>(index);
        if (m && m->GetTurnMode() == aMovability::kTurnAnimated) {
            // The shorter way round between the camera's yaw and the leave yaw. A leave alpha of
            // 350 with the camera at -125 gives 1060, which is 340 within a circle and so a turn
            // of 20 degrees.
            float d = std::fabs(std::fmod(m->GetLeaveAlpha() - 135.0f - node.Camera().yaw + 720.0f, 360.0f));
            if (d > 180) d = 360 - d;
            const float n = std::max({d, std::fabs(m->GetLeaveBeta() - node.Camera().pitch),
                                      std::fabs(m->GetLeaveFov() - node.Camera().fov)});
            // The largest of the three differences sets the number of frames: 20 degrees take 20 *
            // 0.8 + 1 = 17 frames of 17 ms, 289 ms in all. It is worked out before the click,
            // which may replace the node.
            turnMs = static_cast<std::uint32_t>(n * 0.8f + 1) * kScenarioFrameMs;
        }
    }
    ClickAt(at, turnMs);
}

void Scenario::Click(std::int32_t object, std::int32_t area) {
    const std::string step = "Click(" + Join({object, area}) + ")";
    if (failed_) return;
    plat::Point at;
    if (!PointFor(step, object, area, -1, at)) return;
    ClickAt(at);
}

// Needs no active close-up or node. The search follows the input's order, so a point the keyword
// box covers is not chosen.
void Scenario::ClickOverlay(std::int32_t object, std::int32_t area) {
    const std::string step = "ClickOverlay(" + Join({object, area}) + ")";
    if (failed_) return;
    Reach want;
    want.kind = Reach::Kind::Area;
    want.owner = kScenarioOverlay;
    want.object = object;
    want.area = area;
    const std::optional<plat::Point> at = DeepestPoint(app_, want, 0, 0, 639, 479);
    if (!at) {
        Fail(step, "no point of the overlay reaches it");
        return;
    }
    ClickAt(*at);
}

// Finds the centre of the slot that shows the item. False means that there is no bag, that the
// item is not among the shown slots, or that another control lies over the centre.
bool Scenario::BagPoint(std::int32_t item, plat::Point& at) {
    aList* bag = aApplicationTestAccess::Bag(app_);
    if (!bag) return false;
    // The frame's drawing of the bar switches the slots that hold items on.
    bag->Update();
    for (const auto& control : bag->GetControls()) {
        if (control->GetExtra() != aList::kItemSlot) continue;
        // A slot's number counts from the first item shown: slot 2 with the bar scrolled to item 3
        // holds item 5. Slots past the end of the list are skipped.
        const std::int64_t index = std::int64_t{control->GetCursorId()} + bag->GetFirstShown();
        if (index < 0 || index >= static_cast<std::int64_t>(bag->GetItemCount())) continue;
        if (bag->GetItemId(static_cast<std::size_t>(index)) != item) continue;
        at = Centre(*control);
        // The bar asks its controls in order: the point must reach this one.
        for (const auto& first : bag->GetControls())
            if (first->IsIn(at.x, at.y)) return first == control;
        return false;
    }
    return false;
}

// Clicks the right button where the script's pointer already is, so pointer_ has to be right at
// this point. Null means that the failure has been reported.
aList* Scenario::OpenBag(const std::string& step) {
    Line("rclick " + Join({pointer_.x, pointer_.y}));
    app_.MouseRightEvent(pointer_.x, pointer_.y, pointer_.x, pointer_.y);
    aList* bag = aApplicationTestAccess::Bag(app_);
    if (!bag || !bag->IsOpen()) {
        Fail(step, "the bag did not open");
        return nullptr;
    }
    return bag;
}

void Scenario::Use(std::int32_t item, std::int32_t object, std::int32_t area) {
    const std::string step = "Use(" + Join({item, object, area}) + ")";
    if (failed_) return;
    if (!app_.BagIsIn(item)) {
        Fail(step, "the item is not in the bag");
        return;
    }
    if (PlayingDialogue() != 0) {
        Fail(step, "a dialogue plays: the bag does not open");
        return;
    }
    // The target's point first: the bag freezes the view, so the point
    // found on the view as it stands is the point after the bag.
    plat::Point target;
    if (!PointFor(step, object, area, -1, target)) return;
    aList* bag = OpenBag(step);
    if (!bag) return;
    plat::Point slot;
    if (!BagPoint(item, slot)) {
        Fail(step, "the item's slot is not shown");
        return;
    }
    due_ = kBagOpenMs;
    Line("click " + Join({slot.x, slot.y}));
    app_.MouseLeftUpEvent(slot.x, slot.y, slot.x, slot.y);
    // Makes sure the slot's click took the item before the script goes on, since a click on the
    // target with an empty hand would do something else.
    if (app_.BagGetHel() != item) {
        std::string items;
        for (std::size_t k = 0; k < bag->GetItemCount(); ++k) items += " " + std::to_string(bag->GetItemId(k));
        Fail(step, "the item did not come to the hand: slot " + Join({slot.x, slot.y}) + " items" + items + " held " + std::to_string(app_.BagGetHel()));
        return;
    }
    // Down past the bag's strip: it closes; then onto the target.
    due_ = kBagOpenMs;
    // The pointer must get to row 91 or lower to close the bag. A target at y 40 is therefore
    // approached by way of y 100, while one at y 250 is moved to directly.
    const plat::Point below{target.x, std::max(target.y, kScenarioBagBottomRow + 9)};
    Line("move " + Join({below.x, below.y}));
    // Closes the bag here as the move does in the script, so that the click on the target does not
    // meet an open bag.
    bag->Close();
    due_ = kBagOpenMs;
    ClickAt(target);
}

void Scenario::UseOnItem(std::int32_t item, std::int32_t other) {
    const std::string step = "UseOnItem(" + Join({item, other}) + ")";
    if (failed_) return;
    if (!app_.BagIsIn(item) || !app_.BagIsIn(other)) {
        Fail(step, "an item is not in the bag");
        return;
    }
    if (PlayingDialogue() != 0) {
        Fail(step, "a dialogue plays: the bag does not open");
        return;
    }
    aList* bag = OpenBag(step);
    if (!bag) return;
    for (const std::int32_t id : {item, other}) {
        plat::Point slot;
        if (!BagPoint(id, slot)) {
            Fail(step, "the slot of " + std::to_string(id) + " is not shown");
            return;
        }
        due_ = kBagOpenMs;
        Line("click " + Join({slot.x, slot.y}));
        // The first click takes the item in hand and the second uses it on the other, so the
        // queued random values are held back for the second.
        if (id == other) FlushRand();
        app_.MouseLeftUpEvent(slot.x, slot.y, slot.x, slot.y);
    }
    due_ = kBagOpenMs;
    Line("move " + Join({kRest.x, kRest.y}));
    pointer_ = kRest;
    bag->Close();
    due_ = kBagOpenMs;
}

void Scenario::Keyword(std::int32_t keyword) {
    const std::string step = "Keyword(" + std::to_string(keyword) + ")";
    if (failed_) return;
    aVisualObjectBox* box = Box(app_);
    if (!box) {
        Fail(step, "the keyword box is not open");
        return;
    }
    const auto& offered = box->Offered();
    std::size_t index = 0;
    while (index < offered.size() && offered[index].id != keyword) ++index;
    if (index >= offered.size() || index >= box->HotSpots().size()) {
        Fail(step, "the box does not offer it");
        return;
    }
    const plat::Point at = Centre(*box->HotSpots()[index]);
    Reach want;
    want.kind = Reach::Kind::BoxLine;
    want.object = keyword;
    // Another line's hot spot may come first at this point, so the centre is checked as the input
    // would resolve it.
    if (!(ReachAt(app_, at) == want)) {
        Fail(step, "its line's centre does not reach it");
        return;
    }
    ClickAt(at);
}

void Scenario::Escape(std::int32_t expected) {
    if (failed_) return;
    const std::int32_t dialogue = PlayingDialogue();
    // With 0 expected, whichever dialogue plays will do; another number must match the one
    // playing, so a scenario that has drifted fails here.
    if (dialogue == 0 || (expected != 0 && dialogue != expected)) {
        Fail("Escape(" + std::to_string(expected) + ")",
             dialogue == 0 ? "no dialogue plays" : "dialogue " + std::to_string(dialogue) + " plays");
        return;
    }
    Line("escape");
    RunAndWait([&] { app_.KeyEvent(plat::key::Escape, aKeyTag::Char); });
    Park();
}

void Scenario::WaitSound(std::int32_t id) {
    const std::string step = "WaitSound(" + std::to_string(id) + ")";
    if (failed_) return;
    const nlohmann::json d = nlohmann::json::parse(StateDumpText(&app_));
    // The sound may be the dialogue or one of the other sounds playing.
    const bool playing = d["dialogue"] == id ||
                         std::find(d["sounds"].begin(), d["sounds"].end(), nlohmann::json(id)) != d["sounds"].end();
    if (!playing) {
        Fail(step, "the sound is not playing");
        return;
    }
    // It started when the step that set it off had run its cinemas, that
    // is the settling time before the step's wait runs out.
    const std::uint64_t started = due_ > kScenarioSettleMs ? due_ - kScenarioSettleMs : 0;
    // Times count from the last script line. With 5400 ms pending, the sound began at 5000, and if
    // it lasts 2000 it ends at 7000.
    const std::uint64_t ended = started + SoundMs(id);
    // Cleared so that WaitForWhatStarted sets just the wait for what the sound's end starts; the
    // sound's own end is added after it. In the example, 400 and 7000 make 7400 when nothing new
    // starts.
    due_ = 0;
    const std::size_t cinemas = app_.GetStartedCinemas().size();
    const std::uint32_t since = plat::TickCount();
    // Played out: the act hears the same code as from the mixer.
    app_.SouSto(static_cast<std::uint32_t>(id), 4097);
    WaitForWhatStarted(cinemas, since, 0);
    due_ += ended;
    Park();
}

// Leaves the pointer where it is, since a key does not move it.
void Scenario::Key(std::int32_t code) {
    if (failed_) return;
    Line("key " + std::to_string(code));
    RunAndWait([&] { app_.KeyEvent(code, aKeyTag::Key); });
}

// Writes the file here as well, so that both sides read the same content later. Path and text
// share one script line, so the text must not contain a line break.
void Scenario::SetFile(const std::string& path, const std::string& text) {
    if (failed_) return;
    Line("setfile " + path + " " + text);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!plat::Files().AtomicReplace(path, std::span<const std::uint8_t>(bytes, text.size())))
        Fail("SetFile(" + path + ")", "cannot write it in the builder's install");
}
