// What the input handling finds under the pointer or for a key: the first
// switched-on accessibility or exit of a screen's list that contains a point,
// with everything the steps after it need copied out, so that the values
// outlive the script events raised on them (a handler may remove the object,
// change the screen or empty the world).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Window.h"

class aApplication;
class aHotSpot;
struct aPtrArray;

// Where a hit lies: the overlay close-up (id 1), the active close-up or the
// active node.
enum class aInputScreen : std::uint8_t { Overlay, CloseUp, Node };

struct aInputHit {
    std::int32_t index = -1;  // in the screen's accessibility list; -1: no hit
    std::int32_t objectId = 0;
    std::uint8_t flags = 0;
    std::int32_t extra = 0;
    std::int32_t cursorId = 0;
    std::int32_t ownerId = 0;
    explicit operator bool() const { return index >= 0; }
};

// An exit and the move it leads to.
struct aExitMove {
    std::int32_t index = -1;  // in the screen's exit list; -1: no hit
    std::int32_t ownerId = 0;
    bool fromNode = false;
    std::uint32_t targetId = 0;
    std::int32_t extra = 0;
    std::int32_t cursorId = 0;
    std::uint32_t type = 0;
    std::uint8_t turnMode = 0;
    float leaveAlpha = 0.0f, leaveBeta = 0.0f, leaveFov = 0.0f;
    float arriveAlpha = 0.0f, arriveBeta = 0.0f, arriveFov = 0.0f;
    std::string name;
    // A null entry of the list lay before the hit (or the end).
    bool missingEntry = false;
    explicit operator bool() const { return index >= 0; }
};

namespace input {

// The overlay close-up, which holds the menus.
constexpr std::int32_t kOverlay = 1;
constexpr std::int32_t kSystemSpace = 100;
// Cursor ids.
constexpr std::int32_t kCurHeld = 1;         // an item is held, over nothing
constexpr std::int32_t kCurHeldOver = 2;     // an item is held, over something
constexpr std::int32_t kCurDrag = 3;         // a drag is in progress
constexpr std::int32_t kCurDragTarget = 4;   // a drag over its target
constexpr std::int32_t kCurDefault = 50;
constexpr std::int32_t kCurBag = 56;         // the bag is open (and on a modal overlay in the system space)
constexpr std::int32_t kCurBagActive = 57;   // a bag control is highlighted
// Drag event modes.
constexpr std::int32_t kDragPress = 1;
constexpr std::int32_t kDragRelease = 2;
constexpr std::int32_t kDragMove = 3;

}  // namespace input

// The first accessibility of the list whose hot spot is on and contains the
// point; with `restricted`, only those of the object `modeObject` count.
aInputHit FindAccesibility(const aPtrArray& list, std::int32_t ownerId, std::int32_t x, std::int32_t y,
                           bool restricted = false, std::uint32_t modeObject = 0);
// The first exit of the list whose hot spot is on and contains the point.
aExitMove FindExit(const aPtrArray& list, std::int32_t ownerId, bool fromNode, std::int32_t x, std::int32_t y);
// The hot spot of the first switched-on accessibility whose key is the key;
// null for none (and for a key no hot spot can carry).
const aHotSpot* FindKey(const aPtrArray& list, std::int32_t key);
// The rectangle's centre with integer halves, computed without overflow.
plat::Point Centre(const aHotSpot& spot);

// After the visual objects of a screen were asked: true when the step ends,
// because one of them took the input (the hover is then refreshed, unless a
// game jump is pending) or because a game jump is pending.
bool VisualTook(aApplication& app, std::uint32_t answer, std::int32_t vx, std::int32_t vy, std::int32_t x,
                std::int32_t y);

// Whether the screen of the hit is still the one shown: the overlay while it
// exists, else the active close-up or node with the hit's owner id.
bool StillShown(aApplication& app, const aInputHit& hit, aInputScreen screen);
// The hit's hot spot when that screen is still shown and still lists the
// same object's accessibility at the hit's index; else null.
aHotSpot* StillListed(aApplication& app, const aInputHit& hit, aInputScreen screen);
