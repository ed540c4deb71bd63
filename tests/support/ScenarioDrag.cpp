// The walkthrough builder's steps for the puzzles that are played against
// time and by hand: a drag of an object of the active close-up or of the
// overlay, and a wait until an animation of the active screen shows a
// frame, timed in-process on the virtual clock.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/core/aPtrArray.h"
#include "platform/Platform.h"
#include "tests/support/Scenario.h"
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aDragControl.h"

namespace {

// Frames of the program between two moves of a drag: the shell hands the
// held pointer to the drag once a frame, so the program sees each move
// alone even when a frame runs late; the frames after it find the pointer
// where it was, which moves nothing.
constexpr std::uint32_t kDragStepMs = 3 * 17;
// A frame step on the virtual clock, and the longest wait for a frame.
constexpr std::uint32_t kDragFrameMs = 17;
constexpr std::uint32_t kFrameWaitLimitMs = 120000;
constexpr std::int32_t kDragOverlay = 1;

std::string Join2(std::int32_t a, std::int32_t b) { return std::to_string(a) + " " + std::to_string(b); }

// What a press at a screen point of a close-up reaches by the input's
// order: the overlay's hot spots, then the close-up's.
aInputHit PressedAt(aApplication& app, std::int32_t x, std::int32_t y) {
    if (aPuzzle* overlay = app.GetPuz(kDragOverlay)) {
        const bool restricted = overlay->GetMode() == aPuzzle::kRestricted;
        const aInputHit hit =
            FindAccesibility(*overlay->GetAccesibility(), kDragOverlay, x, y, restricted, overlay->GetModeObject());
        if (hit || restricted) return hit;
    }
    if (!app.IsPuzAct() || !app.GetActPuz()) return {};
    aPuzzle* puzzle = app.GetActPuz();
    return FindAccesibility(*puzzle->GetAccesibility(), puzzle->Id(), x, y);
}

// The point of the object's switched-on hot spot with the area nearest
// its centre that a press reaches by the input's order.
std::optional<plat::Point> DragPoint(aApplication& app, std::int32_t object, std::int32_t area) {
    aObject* o = app.GetObj(object);
    for (std::int32_t k = 0; o && k < o->AccesibilityCount(); ++k) {
        const aAccesibility* a = o->GetAccesibility(k);
        const aHotSpot* spot = a ? a->GetHotSpot() : nullptr;
        if (!spot || !spot->GetActive() || spot->GetExtra() != area) continue;
        const std::int32_t cx = (spot->GetLeft() + spot->GetRight()) / 2;
        const std::int32_t cy = (spot->GetTop() + spot->GetBottom()) / 2;
        std::optional<plat::Point> best;
        std::int64_t bestDistance = 0;
        for (std::int32_t y = spot->GetTop(); y < spot->GetBottom(); y += 2)
            for (std::int32_t x = spot->GetLeft(); x < spot->GetRight(); x += 2) {
                const aInputHit hit = PressedAt(app, x, y);
                if (!hit || hit.objectId != object || hit.extra != area) continue;
                const std::int64_t d = std::int64_t{x - cx} * (x - cx) + std::int64_t{y - cy} * (y - cy);
                if (!best || d < bestDistance) {
                    best = plat::Point{x, y};
                    bestDistance = d;
                }
            }
        if (best) return best;
    }
    return std::nullopt;
}

// The animation with the id that the active screen, or the overlay,
// plays: of a shown presentation listed on the close-up, or a level
// animation of the node; null when none.
const aAnimation* ShownAnimation(aApplication& app, std::uint32_t id) {
    auto onCloseUp = [&](const aPuzzle& puzzle) -> const aAnimation* {
        const aPtrArray& list = puzzle.AnimatedPresentations();
        for (std::int32_t i = 0; i < list.count; ++i) {
            const aObjectPresentation* p = list.Get<aObjectPresentation>(i);
            if (!p || !p->IsShown()) continue;
            for (std::int32_t n = 0; n < p->PuzzleAnimationCount(); ++n)
                if (const aAnimationImage* a = p->GetPuzzleAnimation(n); a && a->GetID() == id) return a;
        }
        return nullptr;
    };
    if (app.IsPuzAct()) {
        if (const aPuzzle* puzzle = app.GetActPuz())
            if (const aAnimation* a = onCloseUp(*puzzle)) return a;
    } else if (const aRotation* node = app.GetActRot()) {
        for (std::int32_t n = 0; n < node->LevelAnimationCount(); ++n)
            if (const aAnimation* a = node->GetLevelAnimation(n); a && a->GetID() == id) return a;
    }
    if (const aPuzzle* overlay = app.GetPuz(kDragOverlay)) return onCloseUp(*overlay);
    return nullptr;
}

// One frame of the screen as the program draws it: the active close-up or
// node, then the overlay; their animations step by the clock and report
// their new frames to the scripts.
void DrawFrame(aApplication& app) {
    if (app.IsPuzAct()) {
        if (aPuzzle* puzzle = app.GetActPuz()) {
            puzzle->Alloc();
            puzzle->Update();
        }
    } else if (aRotation* node = app.GetActRot(); node && node->GetState() == aRotation::kLive) {
        node->Alloc();
        node->Update();
    }
    if (aPuzzle* overlay = app.GetPuz(kDragOverlay)) {
        overlay->Alloc();
        overlay->Update();
    }
}

}  // namespace

void Scenario::Drag(std::int32_t object, std::int32_t area, std::initializer_list<plat::Point> steps) {
    Drag(object, area, std::vector<plat::Point>(steps));
}

void Scenario::Drag(std::int32_t object, std::int32_t area, const std::vector<plat::Point>& steps) {
    const std::string step = "Drag(" + Join2(object, area) + ")";
    if (failed_) return;
    if (!app_.IsPuzAct()) {
        Fail(step, "no close-up is active");
        return;
    }
    const std::optional<plat::Point> from = DragPoint(app_, object, area);
    if (!from) {
        Fail(step, "no point of close-up " + std::to_string(app_.GetActPuzId()) + " or of the overlay reaches it");
        return;
    }
    if (!(PressedAt(app_, from->x, from->y).flags & aObject::kDrag)) {
        Fail(step, "it takes no drags");
        return;
    }
    aDragControl* drag = app_.GetDragControl();
    Line("press " + Join2(from->x, from->y));
    pointer_ = *from;
    FlushRand();
    app_.MouseMoveEvent(from->x, from->y, from->x, from->y);
    app_.MouseLeftDownEvent(from->x, from->y, from->x, from->y);
    if (!drag || !drag->active || drag->objectId != object) {
        Fail(step, "the press started no drag of it");
        return;
    }
    plat::Point at = *from;
    for (const plat::Point& d : steps) {
        at = plat::Point{at.x + d.x, at.y + d.y};
        due_ = kDragStepMs;
        Line("move " + Join2(at.x, at.y));
        pointer_ = at;
        app_.MouseDragEvent(at.x, at.y, at.x, at.y);
        if (app_.GetMode() == 4) return FinishJump();
        app_.MouseMoveEvent(at.x, at.y, at.x, at.y);
    }
    due_ = kDragStepMs;
    Line("release " + Join2(at.x, at.y));
    RunAndWait([&] { app_.MouseLeftUpEvent(at.x, at.y, at.x, at.y); });
}

void Scenario::WaitFrame(std::int32_t animation, std::int32_t frame) {
    const std::string step = "WaitFrame(" + Join2(animation, frame) + ")";
    if (failed_) return;
    const auto id = static_cast<std::uint32_t>(animation);
    const aAnimation* a = ShownAnimation(app_, id);
    if (!a) {
        Fail(step, "no shown animation of the active screen has that id");
        return;
    }
    if (frame < 1 || frame > a->GetFrameCount()) {
        Fail(step, "the animation has " + std::to_string(a->GetFrameCount()) + " frames");
        return;
    }
    const std::uint32_t start = plat::TickCount();
    while (a->GetLastReported() != frame) {
        if (plat::TickCount() - start > kFrameWaitLimitMs) {
            Fail(step, "the frame did not come in " + std::to_string(kFrameWaitLimitMs) + " ms");
            return;
        }
        plat::SleepMs(kDragFrameMs);
        DrawFrame(app_);
        FinishJump();
        a = ShownAnimation(app_, id);
        if (!a) {
            Fail(step, "the animation left the active screen before the frame");
            return;
        }
    }
    // The next line goes out when the program shows the frame: as long
    // after the last line as it took here.
    due_ = plat::TickCount() - lineTick_;
}

void Scenario::Pass(std::uint32_t ms) {
    if (failed_) return;
    const std::size_t cinemas = app_.GetStartedCinemas().size();
    const std::uint32_t start = plat::TickCount();
    while (plat::TickCount() - start < ms) {
        plat::SleepMs(kDragFrameMs);
        DrawFrame(app_);
        FinishJump();
    }
    due_ += ms;
    const std::vector<std::string>& started = app_.GetStartedCinemas();
    for (std::size_t k = cinemas; k < started.size(); ++k) due_ += CinemaMs(started[k]);
}
