#include "tests/support/ScenarioNodePoint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/aPtrArray.h"
#include "engine/panorama/PanoramaRaster.h"
#include "engine/panorama/aPanoramaView.h"
#include "platform/Platform.h"
#include "world/input/aInputHit.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aRotation.h"

namespace {

// The picture area starts below the 16-row top band.
constexpr std::int32_t kBand = 16;
// The screen is searched every second pixel: hot spots are hundreds of
// pixels wide, and a quarter of the look-ups keeps a walkthrough's many
// clicks quick under the sanitizers.
constexpr std::int32_t kStep = 2;
constexpr std::int32_t kColumns = kPanoramaViewWidth / kStep;
constexpr std::int32_t kRows = kPanoramaViewHeight / kStep;
// Deeper than this (in steps) counts as deep enough; among such points the
// one nearest the screen's centre wins, where the view's own turn moves the
// picture least.
constexpr std::int32_t kDeepEnough = 20;
// A target this deep from the view asked needs no pan.
constexpr std::int32_t kNoPanDepth = 6;
// The slow pan: the pointer this far outside the band.
constexpr std::int32_t kSlowOffset = 10;
// A pan longer than this many frames (four seconds) turns faster instead.
constexpr std::int32_t kMaxFrames = 240;

// The stored yaw is 135 degrees less than the scripts'.
constexpr float kScriptYaw = 135.0f;

ScenarioView ViewOf(const aPanoramaCamera& c) {
    float yaw = c.yaw + kScriptYaw;
    if (yaw >= 360.0f) yaw -= 360.0f;
    return {yaw, c.pitch, c.fov};
}

// The turn the node's frame step gives the camera for a pointer at (x, y)
// (aRotation::UpdateView, less the keys that change the field of view);
// ScenarioNodePointTest holds a planned pan to the node's own frame steps.
void Turn(aPanoramaCamera& c, std::int32_t x, std::int32_t y) {
    if (c.freeze) return;
    const float nx = static_cast<float>(x) * 0.0015625f - 0.5f;
    const float ny = static_cast<float>(y) * 0.0020833334f - 0.5f;
    if (std::fabs(nx) > 0.25f) c.yaw += (std::fabs(nx) - 0.25f) * 48.0f * nx;
    if (std::fabs(ny) > 0.25f) c.pitch += (std::fabs(ny) - 0.25f) * 48.0f * ny;
}

bool InNodePointBand(std::int32_t x, std::int32_t y) {
    aPanoramaCamera c;
    c.yaw = 0.0f;
    c.pitch = 0.0f;
    Turn(c, x, y);
    return c.yaw == 0.0f && c.pitch == 0.0f;
}

// For the time of a look-up: the node's panorama loaded (and freed again
// when it was not), its camera and the program's view as they were. The load
// draws the effects' random values from a generator of its own, so that the
// draws a test has scripted stay for the game.
class LookupScope {
public:
    explicit LookupScope(aRotation& node)
        : node_(node), camera_(node.Camera()), view_(std::make_unique<aPanoramaView>(ThePanoramaView())) {
        if (node.IsLoaded()) return;
        plat::CrtRandom own;
        plat::Services services = plat::Current();
        services.random = &own;
        const plat::Services previous = plat::Install(services);
        node.LoadPanorama();
        plat::Install(previous);
        loadedHere_ = node.IsLoaded();
    }
    ~LookupScope() {
        node_.Camera() = camera_;
        if (loadedHere_) node_.FreePanorama();
        ThePanoramaView() = *view_;
    }
    LookupScope(const LookupScope&) = delete;
    LookupScope& operator=(const LookupScope&) = delete;

    bool Ready() const { return node_.IsLoaded(); }
    // The camera at `view`, set up as the frame step sets it up.
    void Aim(const ScenarioView& view) {
        node_.Camera() = camera_;
        node_.SetView(view.yaw, view.pitch, view.fov);
        node_.SetUpCamera();
    }

private:
    aRotation& node_;
    aPanoramaCamera camera_;
    std::unique_ptr<aPanoramaView> view_;
    bool loadedHere_ = false;
};

// Whether a click at panorama point (px, py) reaches the target by the
// input's rule: the first switched-on accessibility holding the point, and
// only when none does, the first such exit.
bool Reaches(aRotation& node, const ScenarioTarget& target, std::int32_t px, std::int32_t py) {
    const auto id = static_cast<std::int32_t>(node.Id());
    const aInputHit hit = FindAccesibility(*node.GetAccesibility(), id, px, py);
    if (target.kind == ScenarioTarget::Kind::Area)
        return hit && hit.objectId == target.object && hit.extra == target.area;
    if (hit) return false;
    const aExitMove exit = FindExit(*node.GetMovability(), id, true, px, py);
    return exit && exit.index == target.exit;
}

// Chessboard distance of every true cell to the nearest false one, in two
// passes; the grid's border is no boundary (the region may go on beyond it).
std::vector<std::int32_t> Depths(const std::vector<std::uint8_t>& mask, std::int32_t columns, std::int32_t rows) {
    constexpr std::int32_t kFar = 1 << 20;
    std::vector<std::int32_t> d(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) d[i] = mask[i] ? kFar : 0;
    auto at = [&](std::int32_t c, std::int32_t r) -> std::int32_t& {
        return d[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)];
    };
    auto relax = [&](std::int32_t c, std::int32_t r, std::int32_t nc, std::int32_t nr) {
        if (nc < 0 || nr < 0 || nc >= columns || nr >= rows) return;
        at(c, r) = std::min(at(c, r), at(nc, nr) + 1);
    };
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < columns; ++c) {
            relax(c, r, c - 1, r - 1);
            relax(c, r, c, r - 1);
            relax(c, r, c + 1, r - 1);
            relax(c, r, c - 1, r);
        }
    for (std::int32_t r = rows - 1; r >= 0; --r)
        for (std::int32_t c = columns - 1; c >= 0; --c) {
            relax(c, r, c + 1, r + 1);
            relax(c, r, c, r + 1);
            relax(c, r, c - 1, r + 1);
            relax(c, r, c + 1, r);
        }
    return d;
}

struct Found {
    plat::Point point;
    std::int32_t depth = 0;  // in steps of kStep pixels
};

// The best click point with the camera already set up.
std::optional<Found> BestPoint(aRotation& node, const ScenarioTarget& target) {
    const aPanoramaView& view = ThePanoramaView();
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(kColumns) * kRows);
    bool any = false;
    for (std::int32_t r = 0; r < kRows; ++r)
        for (std::int32_t c = 0; c < kColumns; ++c) {
            std::int32_t px = c * kStep, py = r * kStep;
            view.Lookup(px, py);
            const bool in = Reaches(node, target, px, py);
            mask[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)] = in ? 1 : 0;
            any = any || in;
        }
    if (!any) return std::nullopt;
    const std::vector<std::int32_t> depth = Depths(mask, kColumns, kRows);

    std::optional<Found> best;
    std::int64_t bestCentre = 0;
    for (std::int32_t r = 0; r < kRows; ++r)
        for (std::int32_t c = 0; c < kColumns; ++c) {
            const std::int32_t x = c * kStep, y = r * kStep + kBand;
            const std::int32_t d = std::min(depth[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)],
                                            kDeepEnough);
            if (d == 0 || !InNodePointBand(x, y)) continue;
            const std::int64_t centre = std::int64_t{x - 320} * (x - 320) + std::int64_t{y - 240} * (y - 240);
            if (best && (d < best->depth || (d == best->depth && centre >= bestCentre))) continue;
            best = Found{{x, y}, d};
            bestCentre = centre;
        }
    return best;
}

// The rectangle, in panorama coordinates, the target's hot spot covers.
const aHotSpot* TargetSpot(aRotation& node, const ScenarioTarget& target) {
    if (target.kind == ScenarioTarget::Kind::Exit) {
        const aMovability* m = node.GetMovability()->Get<aMovability>(target.exit);
        return m ? m->GetHotSpot() : nullptr;
    }
    const aPtrArray& list = *node.GetAccesibility();
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aAccesibility* a = list.Get<aAccesibility>(i);
        const aHotSpot* spot = a ? a->GetHotSpot() : nullptr;
        const aObject* object = a ? a->GetObject() : nullptr;
        if (spot && object && static_cast<std::int32_t>(object->Id()) == target.object && spot->GetExtra() == target.area)
            return spot;
    }
    return nullptr;
}

// The panorama point the view should centre: the one of the target's
// rectangle deepest inside what a click there reaches (hot spots registered
// before it may cover part of it).
std::optional<plat::Point> AimPoint(aRotation& node, const ScenarioTarget& target) {
    const aHotSpot* spot = TargetSpot(node, target);
    if (!spot) return std::nullopt;
    constexpr std::int32_t kSamples = 48;
    const std::int64_t left = spot->GetLeft(), top = spot->GetTop();
    const std::int64_t width = spot->GetRight() - left, height = spot->GetBottom() - top;
    if (width <= 0 || height <= 0) return std::nullopt;
    auto px = [&](std::int32_t c) { return static_cast<std::int32_t>(left + width * (2 * c + 1) / (2 * kSamples)); };
    auto py = [&](std::int32_t r) { return static_cast<std::int32_t>(top + height * (2 * r + 1) / (2 * kSamples)); };
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(kSamples) * kSamples);
    bool any = false;
    for (std::int32_t r = 0; r < kSamples; ++r)
        for (std::int32_t c = 0; c < kSamples; ++c) {
            const bool in = Reaches(node, target, px(c), py(r));
            mask[static_cast<std::size_t>(r) * kSamples + static_cast<std::size_t>(c)] = in ? 1 : 0;
            any = any || in;
        }
    if (!any) return std::nullopt;
    // Here the rectangle's edge is the region's edge too.
    std::vector<std::uint8_t> framed(static_cast<std::size_t>(kSamples + 2) * (kSamples + 2), 0);
    for (std::int32_t r = 0; r < kSamples; ++r)
        for (std::int32_t c = 0; c < kSamples; ++c)
            framed[static_cast<std::size_t>(r + 1) * (kSamples + 2) + static_cast<std::size_t>(c + 1)] =
                mask[static_cast<std::size_t>(r) * kSamples + static_cast<std::size_t>(c)];
    const std::vector<std::int32_t> depth = Depths(framed, kSamples + 2, kSamples + 2);
    std::int32_t bestDepth = 0, bestCentre = 0;
    plat::Point best{};
    for (std::int32_t r = 0; r < kSamples; ++r)
        for (std::int32_t c = 0; c < kSamples; ++c) {
            const std::int32_t d = depth[static_cast<std::size_t>(r + 1) * (kSamples + 2) + static_cast<std::size_t>(c + 1)];
            const std::int32_t centre = std::abs(2 * c + 1 - kSamples) + std::abs(2 * r + 1 - kSamples);
            if (d < bestDepth || (d == bestDepth && centre >= bestCentre)) continue;
            bestDepth = d;
            bestCentre = centre;
            best = {px(c), py(r)};
        }
    return best;
}

// The panorama point at the screen's centre with the camera set up.
plat::Point CentreLookup() {
    std::int32_t x = kPanoramaViewWidth / 2, y = kPanoramaViewHeight / 2;
    ThePanoramaView().Lookup(x, y);
    return {x, y};
}

// The hold coordinate, on one axis (the pointer kept off the top and bottom
// bands, which belong to the menus), whose turn over `frames` frames comes
// nearest `wanted` degrees; `rate` gives one frame's turn for a coordinate.
// The coordinates run from `first` to `end` - 1.
template <typename Rate>
std::int32_t Hold(std::int32_t first, std::int32_t end, std::int32_t centre, std::int32_t frames, double wanted,
                  Rate rate) {
    std::int32_t best = centre;
    double bestError = std::fabs(wanted);
    for (std::int32_t v = first; v < end; ++v) {
        const double error = std::fabs(static_cast<double>(rate(v)) * frames - wanted);
        if (error < bestError) {
            best = v;
            bestError = error;
        }
    }
    return best;
}

float YawRate(std::int32_t x) {
    aPanoramaCamera c;
    c.yaw = 0.0f;
    Turn(c, x, 240);
    return c.yaw;
}

float PitchRate(std::int32_t y) {
    aPanoramaCamera c;
    c.pitch = 0.0f;
    Turn(c, 320, y);
    return c.pitch;
}

}  // namespace

std::optional<plat::Point> FindNodePoint(aApplication&, aRotation& node, const ScenarioView& view,
                                         const ScenarioTarget& target) {
    LookupScope scope(node);
    if (!scope.Ready()) return std::nullopt;
    scope.Aim(view);
    const std::optional<Found> found = BestPoint(node, target);
    if (!found) return std::nullopt;
    return found->point;
}

std::optional<ScenarioPan> PlanNodePan(aApplication&, aRotation& node, const ScenarioView& view,
                                       const ScenarioTarget& target) {
    LookupScope scope(node);
    if (!scope.Ready()) return std::nullopt;
    scope.Aim(view);
    const std::optional<Found> here = BestPoint(node, target);
    if (here && here->depth >= kNoPanDepth) return ScenarioPan{{320, 240}, 0, ViewOf(node.Camera())};
    if (node.Camera().freeze) return std::nullopt;

    const std::optional<plat::Point> aim = AimPoint(node, target);
    if (!aim) return std::nullopt;
    // Panorama units are tenths of a degree, across and up.
    const plat::Point centre = CentreLookup();
    std::int32_t across = (aim->x - centre.x) % 3600;
    if (across > 1800) across -= 3600;
    if (across < -1800) across += 3600;
    const double yaw = across / 10.0, pitch = (aim->y - centre.y) / 10.0;

    const double slow = std::fabs(YawRate(160 - kSlowOffset));
    std::int32_t frames = static_cast<std::int32_t>(std::ceil(std::max(std::fabs(yaw), std::fabs(pitch)) / slow));
    frames = std::clamp(frames, 1, kMaxFrames);
    const plat::Point hold{Hold(0, kPanoramaViewWidth, 320, frames, yaw, YawRate),
                           Hold(kBand, 480 - kBand, 240, frames, pitch, PitchRate)};
    if (InNodePointBand(hold.x, hold.y)) return std::nullopt;

    // The frames as the game steps them, then the point checked from the
    // view reached; a few frames either side when the target lies at the
    // edge of the reach.
    std::vector<aPanoramaCamera> steps{node.Camera()};
    for (std::int32_t k = 1; k <= frames + frames / 4 + 1; ++k) {
        aPanoramaCamera c = steps.back();
        Turn(c, hold.x, hold.y);
        node.Camera() = c;
        node.SetUpCamera();
        steps.push_back(node.Camera());
    }
    std::optional<ScenarioPan> best;
    std::int32_t bestDepth = 0;
    for (const std::int32_t k : {frames, frames + 1, frames - 1, frames + frames / 8, frames - frames / 8,
                                 frames + frames / 4, frames - frames / 4}) {
        if (k < 1 || static_cast<std::size_t>(k) >= steps.size()) continue;
        node.Camera() = steps[static_cast<std::size_t>(k)];
        node.SetUpCamera();
        const std::optional<Found> found = BestPoint(node, target);
        if (!found || found->depth <= bestDepth) continue;
        bestDepth = found->depth;
        best = ScenarioPan{hold, k, ViewOf(steps[static_cast<std::size_t>(k)])};
        if (bestDepth >= kDeepEnough) break;
    }
    if (!best && here) return ScenarioPan{{320, 240}, 0, view};
    return best;
}
