// The scene scripts as the game world sees them: per space, one entry per
// kind of event the scripts answer, and the start points of the episode
// groups. scripts/ fills the acts and the start points, the program hands
// the table to the application, and the world fills the system space's
// entries itself; so the world runs, and is tested, with no act present.
//
// An entry left empty is the space's empty handler: the event is ignored.
// Entries take the application first, so a member operation of it
// (`&aApplication::A01ObjClick`) or any callable fits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/shell/aShellClient.h"

class aApplication;
class aDragControl;

struct aSpaceHandlers {
    // object id, extra value, owner, on close-up (1/0), x, y
    std::function<void(aApplication&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t)>
        objClick;
    // object id, extra value, owner, on close-up, drag state, mode (1 press, 3 move, 2 release)
    std::function<void(aApplication&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, aDragControl*,
                       std::int32_t)>
        objDrag;
    // new held item, previously held item
    std::function<void(aApplication&, std::int32_t, std::int32_t)> bagUse;
    // owner, target, exit index, extra value, exit type
    std::function<void(aApplication&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)> movLeave;
    // new screen, the screen left, exit index, extra value, exit type
    std::function<void(aApplication&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)>
        movArrive;
    // timer id
    std::function<void(aApplication&, std::int32_t)> timerTick;
    // object id, extra value, owner, on close-up, x, y
    std::function<void(aApplication&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t)>
        objOver;
    // x, y
    std::function<void(aApplication&, std::int32_t, std::int32_t)> bagOver;
    // sound id, kind, code without bit 0x1000, code & 0x1000
    std::function<void(aApplication&, std::int32_t, std::int32_t, std::int32_t, std::int32_t)> mediaEnd;
    // animation id, name, frame (1-based), frame count
    std::function<void(aApplication&, std::int32_t, const char*, std::int32_t, std::int32_t)> aniNewFrame;
    // keyword id
    std::function<void(aApplication&, std::int32_t)> keywordChosen;
    // counter kind, value
    std::function<void(aApplication&, std::int32_t, std::int32_t)> counterSet;
};

// The system space answers two more events, in every space.
struct aSystemHandlers : aSpaceHandlers {
    // key code, typed or pressed; before the act's own (empty) key handler
    std::function<void(aApplication&, std::int32_t, aKeyTag)> key;
    // visual object id, event code, two values; the result goes back to the
    // visual object (0 while the entry is empty)
    std::function<std::int32_t(aApplication&, std::int32_t, std::int32_t, std::int32_t, std::int32_t)> visObjEvent;
};

// episode group, start index
using aStartPoint = std::function<void(aApplication&, std::int32_t, std::int32_t)>;

struct aHandlerTable {
    static constexpr std::int32_t kActs = 10;
    static constexpr std::int32_t kSystemSpace = 100;
    static constexpr std::int32_t kGroups = 12;

    // acts[n - 1] is act n.
    std::array<aSpaceHandlers, kActs> acts;
    aSystemHandlers system;
    // start[g - 1] is episode group g; an empty entry is a group without one.
    std::array<aStartPoint, kGroups> start;

    // The entries of a space: an act, the system space, or null for any
    // other id.
    const aSpaceHandlers* Space(std::int32_t space) const {
        if (space >= 1 && space <= kActs) return &acts[static_cast<std::size_t>(space - 1)];
        if (space == kSystemSpace) return &system;
        return nullptr;
    }
    // Null for a group without a start point or outside 1 to 12.
    const aStartPoint* StartPoint(std::int32_t group) const {
        if (group < 1 || group > kGroups) return nullptr;
        const aStartPoint& s = start[static_cast<std::size_t>(group - 1)];
        return s ? &s : nullptr;
    }
};
