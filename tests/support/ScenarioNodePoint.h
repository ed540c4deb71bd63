// Where to put the pointer on a panorama node so that a click reaches a given
// hot spot or exit, and how to turn the view when it is out of sight: the
// walkthrough builder's answer to "click object O area a" on a node, found
// through the node's own panorama, the engine's camera set-up and lookup and
// the input's hit rule, so that the replayed click hits what the game hits.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Window.h"

class aApplication;
class aRotation;

// A view of a node; yaw and pitch as the scripts and the state dump give them.
struct ScenarioView {
    float yaw = 0, pitch = 0, fov = 85;
};

struct ScenarioTarget {
    enum class Kind { Area, Exit } kind = Kind::Area;
    std::int32_t object = 0, area = 0;  // Kind::Area: object id and its accessibility (area) index
    std::int32_t exit = -1;             // Kind::Exit: index in the node's exit list
};

// A point of the 640x480 game screen inside the band where the pointer does
// not pan the view (x 160..480, y 120..360), whose panorama lookup with
// `view` hits `target` first by the input's rule (switched-on accessibilities
// in registration order, then exits), as far inside the target's region as
// possible so that a small error in the view still hits. The node's
// panorama is loaded for the look-up when it is not (and freed again); the
// node's camera and the program's panorama view are left as they were.
// nullopt: not visible from the view (or the node's panorama cannot be read).
std::optional<plat::Point> FindNodePoint(aApplication& app, aRotation& node, const ScenarioView& view,
                                         const ScenarioTarget& target);

// A pan that brings `target` into that band: where to hold the pointer and
// for how many frame steps, and the view after them (each frame step turns
// the view as the node's frame step does for a pointer held there). Slow
// pans are preferred, so that one frame more or less moves the view little.
// A target already visible gives 0 frames and the view unchanged. nullopt:
// no pan brings it into the band (a frozen view, a target switched off or
// beyond the pitch the view can reach).
struct ScenarioPan {
    plat::Point hold;
    std::int32_t frames = 0;
    ScenarioView after;
};
std::optional<ScenarioPan> PlanNodePan(aApplication& app, aRotation& node, const ScenarioView& view,
                                       const ScenarioTarget& target);
