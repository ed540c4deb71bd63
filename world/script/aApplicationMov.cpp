// The script interface's exit operations: adding exits to close-ups and
// nodes, setting the views taken when leaving and arriving through them, and
// switching them on and off. Node exits log with the current space as their
// code where their rows say so, so the log tells which act's definition
// failed.
#include <new>
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/aMovability.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aScriptLookup.h"

namespace {
// The braced initialisers in the add operations fill this by position, so the field order must
// stay x1, y1, x2, y2, active, cursor, extra. As one value, the numbers can go to AddExit and, for
// close-ups, be read again by WarnInverted.
struct HotSpotArgs {
    std::int32_t x1, y1, x2, y2;
    std::uint8_t active;
    std::int32_t cursor, extra;
};

// Serves nodes and close-ups alike: Screen only has to offer addMovability and be accepted by
// aMovability's constructor. The caller has already looked up both ends, so the one failure left
// here is the allocation, logged with noExitLine under the given code.
template <class Screen>
bool AddExit(Screen& from, std::int32_t to, const char* name, std::uint32_t type, const HotSpotArgs& h,
             const char* noExitLine, std::int32_t code) {
    // The nothrow form gives null when memory runs out, which the test below needs; plain new
    // would throw past it. A null name becomes an empty one.
    auto* exit = new (std::nothrow) aMovability(&from, static_cast<std::uint32_t>(to), name ? name : "", type);
    if (!exit) {
        ErrorLog.Error(code, noExitLine);
        return false;
    }
    // The hot spot is set before the exit joins the screen's list, so the list never holds an exit
    // without its rectangle.
    exit->SetHotSpot(h.x1, h.y1, h.x2, h.y2, h.active, h.cursor, h.extra);
    from.addMovability(exit);
    return true;
}

// The lines of one set operation, in the order its checks run.
struct SetLines {
    const char* noList;    // + id: the application has no list of such screens
    const char* noScreen;  // + id
    const char* noExits;   // + id, index
    const char* badIndex;  // + id, index
    const char* badType;   // + id, kind
};

// The exit number index of the screen when it is of the kind; null after
// the first failing check's line.
aMovability* ExitToSet(bool haveList, aPtrArray* exits, bool haveScreen, std::int32_t id, std::int32_t index,
                       std::uint32_t kind, const SetLines& lines, std::int32_t code) {
    // The caller gathers list, screen and exits before the call and passes null exits when there
    // is no screen. The tests must therefore run from the outside in: with exits tested first, an
    // unknown screen would be logged as a screen without exits.
    if (!haveList) {
        ErrorLog.ErrorLong(code, lines.noList, id);
        return nullptr;
    }
    if (!haveScreen) {
        ErrorLog.ErrorLong(code, lines.noScreen, id);
        return nullptr;
    }
    if (!exits) {
        ErrorLog.Error2Int(code, lines.noExits, id, index);
        return nullptr;
    }
    // There is no range test on index here; a null from Get is what counts as a bad index.
    aMovability* exit = exits->Get<aMovability>(index);
    if (!exit) {
        ErrorLog.Error2Int(code, lines.badIndex, id, index);
        return nullptr;
    }
    // A node's list can hold exits to nodes and exits to close-ups side by side. RotSetMovToPuz on
    // an exit made by RotAddMovToRot ends here, and the line shows the type the exit really has,
    // not the index asked for.
    if (exit->GetType() != kind) {
        ErrorLog.Error2Int(code, lines.badType, id, static_cast<std::int32_t>(exit->GetType()));
        return nullptr;
    }
    return exit;
}

// Both ends are included. Callers that mean the whole list pass 0 and count - 1; for an empty list
// that is 0 to -1, and the loop does not run. Null entries and exits without a hot spot are passed
// over.
void SwitchExits(aPtrArray& exits, std::uint8_t v, std::int32_t from, std::int32_t to) {
    for (std::int32_t i = from; i <= to; ++i) {
        aMovability* exit = exits.Get<aMovability>(i);
        aHotSpot* spot = exit ? exit->GetHotSpot() : nullptr;
        if (!spot) continue;
        // Only 1 switches on; every other value, 2 for instance, switches off.
        if (v == 1)
            spot->SwitchOn();
        else
            spot->SwitchOff();
    }
}
}  // namespace

// The destination is checked before the source, and both nodes must exist already. Two nodes that
// lead to each other therefore both have to be created before either exit is added.
bool aApplication::RotAddMovToRot(std::int32_t from, std::int32_t to, const char* name, std::int32_t x1,
                                  std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t active,
                                  std::int32_t cursor, std::int32_t extra) {
    const std::int32_t space = GetSpace();
    if (!FoundOrLog(GetRot(to), "RotAddMovToRot -> Wrong TO Rotation ID ->", to, space)) return false;
    aRotation* node = FoundOrLog(GetRot(from), "RotAddMovToRot -> Wrong FROM Rotation ID ->", from);
    // The && stops at a missing source, so no exit is allocated without a node to hand it to.
    return node && AddExit(*node, to, name, aMovability::kNodeToNode, {x1, y1, x2, y2, active, cursor, extra},
                           "RotAddMovToRot -> aMovability *pm == NULL", space);
}

// The same steps as RotAddMovToRot, but the destination is looked up among the close-ups and the
// exit gets the type that RotSetMovToPuz later asks for.
bool aApplication::RotAddMovToPuz(std::int32_t from, std::int32_t to, const char* name, std::int32_t x1,
                                  std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t active,
                                  std::int32_t cursor, std::int32_t extra) {
    const std::int32_t space = GetSpace();
    if (!FoundOrLog(GetPuz(to), "RotAddMovToPuz -> Wrong TO Puzzle ID ->", to, space)) return false;
    aRotation* node = FoundOrLog(GetRot(from), "RotAddMovToPuz -> Wrong FROM Rotation ID ->", from);
    return node && AddExit(*node, to, name, aMovability::kNodeToPuzzle, {x1, y1, x2, y2, active, cursor, extra},
                           "RotAddMovToPuz -> aMovability *pm == NULL", space);
}

bool aApplication::PuzAddMovToRot(std::int32_t from, std::int32_t to, const char* name, std::int32_t x1,
                                  std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t active,
                                  std::int32_t cursor, std::int32_t extra) {
    if (!FoundOrLog(GetRot(to), "PuzAddMovToRot -> Wrong TO Rotation ID ->", to)) return false;
    aPuzzle* puzzle = FoundOrLog(GetPuz(from), "PuzAddMovToRot -> Wrong FROM Rotation ID ->", from);
    const HotSpotArgs h{x1, y1, x2, y2, active, cursor, extra};
    if (!puzzle || !AddExit(*puzzle, to, name, aMovability::kPuzzleToNode, h,
                            "PuzAddMovToRot -> aMovability *pm == NULL", kWorldErrorCode))
        return false;
    // Runs only once the exit is in the list, and its outcome is not used: whatever it finds about
    // the corners, the exit stays and the operation reports success.
    WarnInverted("aApplication::PuzAddMovToRot", h.x1, h.y1, h.x2, h.y2);
    return true;
}

bool aApplication::PuzAddMovToPuz(std::int32_t from, std::int32_t to, const char* name, std::int32_t x1,
                                  std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t active,
                                  std::int32_t cursor, std::int32_t extra) {
    if (!FoundOrLog(GetPuz(to), "PuzAddMovToPuz -> Wrong TO Puzzle ID ->", to)) return false;
    aPuzzle* puzzle = FoundOrLog(GetPuz(from), "PuzAddMovToPuz -> Wrong FROM Puzzle ID ->", from);
    const HotSpotArgs h{x1, y1, x2, y2, active, cursor, extra};
    if (!puzzle || !AddExit(*puzzle, to, name, aMovability::kPuzzleToPuzzle, h,
                            "PuzAddMovToPuz -> aMovability *pm == NULL", kWorldErrorCode))
        return false;
    WarnInverted("aApplication::PuzAddMovToPuz", h.x1, h.y1, h.x2, h.y2);
    return true;
}

// Sets both views of an existing node-to-node exit: the one to leave with and the one to arrive
// with. The index counts from 0 within the node's own exits.
bool aApplication::RotSetMovToRot(std::int32_t id, std::int32_t index, float leaveAlpha, float leaveBeta,
                                  float leaveFov, std::uint32_t value, std::uint8_t turnMode, float arriveAlpha,
                                  float arriveBeta, float arriveFov) {
    static const SetLines lines = {"RotSetMovToRot -> Wrong Rotation ID ->",
                                   "RotSetMovToRot -> Wrong Rotation ID; pr == NULL ->",
                                   "RotSetMovToRot -> Wrong ID for Movability; pm == NULL ->",
                                   "RotSetMovToRot -> Wrong ID for Movability ->",
                                   "RotSetMovToRot -> Wrong Type for Movability ->"};
    aRotation* node = GetRot(id);
    // The node may be null here; the conditional keeps it from being dereferenced and leaves the
    // logging to ExitToSet.
    aMovability* exit = ExitToSet(ASV_rotLis != nullptr, node ? node->GetMovability() : nullptr, node != nullptr,
                                  id, index, aMovability::kNodeToNode, lines, GetSpace());
    if (!exit) return false;
    exit->SetViews(leaveAlpha, leaveBeta, leaveFov, value, turnMode, arriveAlpha, arriveBeta, arriveFov);
    return true;
}

bool aApplication::RotSetMovToPuz(std::int32_t id, std::int32_t index, float leaveAlpha, float leaveBeta,
                                  float leaveFov, std::uint32_t value, std::uint8_t turnMode) {
    static const SetLines lines = {"RotSetMovToPuz -> Wrong Rotation ID ->",
                                   "RotSetMovToPuz -> Wrong Rotation ID; pr == NULL ->",
                                   "RotSetMovToPuz -> Wrong ID for Movability; pm == NULL ->",
                                   "RotSetMovToPuz -> Wrong ID for Movability ->",
                                   "RotSetMovToPuz -> Wrong type for Movability ->"};
    aRotation* node = GetRot(id);
    aMovability* exit = ExitToSet(ASV_rotLis != nullptr, node ? node->GetMovability() : nullptr, node != nullptr,
                                  id, index, aMovability::kNodeToPuzzle, lines, GetSpace());
    if (!exit) return false;
    // Only the leaving view comes from the script. The arriving view is filled with alpha 0, beta
    // 0 and fov 85, the same filler PuzSetMovToRot uses for its leaving view.
    exit->SetViews(leaveAlpha, leaveBeta, leaveFov, value, turnMode, 0.0f, 0.0f, 85.0f);
    return true;
}

bool aApplication::PuzSetMovToRot(std::int32_t id, std::int32_t index, float arriveAlpha, float arriveBeta,
                                  float arriveFov) {
    static const SetLines lines = {"PuzSetMovToRot -> Wrong Puzzle ID ->",
                                   "PuzSetMovToRot -> Wrong Puzzle ID; pp == NULL ->",
                                   "PuzSetMovToRot -> Wrong ID for Movability; pm == NULL ->",
                                   "PuzSetMovToRot -> Wrong ID for Movability ->",
                                   "PuzSetMovToRot -> Wrong Type for Movability ->"};
    aPuzzle* puzzle = GetPuz(id);
    aMovability* exit = ExitToSet(ASV_puzLis != nullptr, puzzle ? puzzle->GetMovability() : nullptr,
                                  puzzle != nullptr, id, index, aMovability::kPuzzleToNode, lines, kWorldErrorCode);
    if (!exit) return false;
    // The mirror of RotSetMovToPuz: the script gives only the arriving view, and the leaving side
    // gets the filler view, value 0 and no turn.
    exit->SetViews(0.0f, 0.0f, 85.0f, 0, aMovability::kTurnNone, arriveAlpha, arriveBeta, arriveFov);
    return true;
}

// Switches all exits of the close-up at once. A missing exit list is an error, but an existing
// empty one succeeds with nothing switched.
bool aApplication::PuzSetMovOnOrOff(std::int32_t id, std::uint8_t v) {
    const std::int32_t space = GetSpace();
    if (!ASV_puzLis) {
        ErrorLog.ErrorLong(space, "PuzSetMovOnOrOff -> Wrong Puzzle ID ->", id);
        return false;
    }
    aPuzzle* puzzle = FoundOrLog(GetPuz(id), "PuzSetMovOnOrOff -> Wrong Puzzle ID; pr == NULL ->", id, space);
    if (!puzzle) return false;
    aPtrArray* exits = FoundOrLog(puzzle->GetMovability(),
                                  "PuzSetMovOnOrOff -> Wrong ID for Movability; pm == NULL ->", id, space);
    if (!exits) return false;
    SwitchExits(*exits, v, 0, exits->count - 1);
    return true;
}

bool aApplication::PuzSetMovOn(std::int32_t id) { return PuzSetMovOnOrOff(id, 1); }
bool aApplication::PuzSetMovOff(std::int32_t id) { return PuzSetMovOnOrOff(id, 0); }

// Whole-node form. Its lines carry v beside the id, so it logs through Error2Int rather than
// FoundOrLog, which the close-up form uses with the id alone.
bool aApplication::RotSetMovOnOrOff(std::int32_t id, std::uint8_t v) {
    const std::int32_t space = GetSpace();
    if (!ASV_rotLis) {
        ErrorLog.Error2Int(space, "RotSetMovOnOrOff -> Wrong Rotation ID -> ", id, v);
        return false;
    }
    aRotation* node = GetRot(id);
    if (!node) {
        ErrorLog.Error2Int(space, "RotSetMovOnOrOff -> Wrong Rotation ID; pr == NULL -> ", id, v);
        return false;
    }
    aPtrArray* exits = node->GetMovability();
    if (!exits) {
        ErrorLog.Error2Int(space, "RotSetMovOnOrOff -> Wrong ID for Movability; pm == NULL -> ", id, v);
        return false;
    }
    SwitchExits(*exits, v, 0, exits->count - 1);
    return true;
}

// Range form, both ends included: with five exits, 1 to 3 switches exits 1, 2 and 3, while 3 to 1
// and 1 to 5 are refused. All checks come before the first switch, so a refused call changes
// nothing.
bool aApplication::RotSetMovOnOrOff(std::int32_t id, std::uint8_t v, std::int32_t fromMov, std::int32_t toMov) {
    const std::int32_t space = GetSpace();
    // Logs all four arguments and yields false, so each check below can log and leave in one
    // return.
    auto fail = [&](const char* line) {
        ErrorLog.Error4Int(space, line, id, v, fromMov, toMov);
        return false;
    };
    if (!ASV_rotLis) return fail("RotSetMovOnOrOff -> Wrong Rotation ID -> ");
    aRotation* node = GetRot(id);
    if (!node) return fail("RotSetMovOnOrOff(INT CHAR INT INT ) -> Wrong Rotation ID; pr == NULL ->");
    aPtrArray* exits = node->GetMovability();
    if (!exits) return fail("RotSetMovOnOrOff(INT CHAR INT INT ) -> Wrong ID for Movability; pm == NULL -> ");
    if (toMov < fromMov) return fail("RotSetMovOnOrOff(INT CHAR INT INT ) -> FromMov is greater than toMove -> ");
    // With an empty list every fromMov fails here, so this form returns false where the whole-node
    // form returns true.
    if (fromMov < 0 || fromMov >= exits->count)
        return fail("RotSetMovOnOrOff(INT CHAR INT INT ) -> FromMov is not in range -> ");
    // By now toMov is at least fromMov and so not negative; the upper bound decides.
    if (toMov < 0 || toMov >= exits->count)
        return fail("RotSetMovOnOrOff(INT CHAR INT INT ) -> ToMov is not in range -> ");
    SwitchExits(*exits, v, fromMov, toMov);
    return true;
}

// Two arguments pick the whole-node overload; the Ran operations below pass four and get the range
// checks.
bool aApplication::RotSetMovOn(std::int32_t id) { return RotSetMovOnOrOff(id, 1); }

bool aApplication::RotSetMovRanOn(std::int32_t id, std::int32_t fromMov, std::int32_t toMov) {
    return RotSetMovOnOrOff(id, 1, fromMov, toMov);
}

bool aApplication::RotSetMovRanOff(std::int32_t id, std::int32_t fromMov, std::int32_t toMov) {
    return RotSetMovOnOrOff(id, 0, fromMov, toMov);
}
