// A move through an exit: the scripts hear of the leave, a node turns to its
// leave view, the screens are left, the ambient sounds cross over (during the
// transition movie when one plays, else at once), the target becomes active
// and the scripts hear of the arrival; the hand is emptied.
#include "engine/core/aPtrArray.h"
#include "engine/sound/aSoundHandler.h"
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aMovability.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

namespace {

constexpr float kArrivalScriptYaw = 135.0f;

bool ToNode(std::uint32_t type) { return type == aMovability::kNodeToNode || type == aMovability::kPuzzleToNode; }
bool ToCloseUp(std::uint32_t type) {
    return type == aMovability::kNodeToPuzzle || type == aMovability::kPuzzleToPuzzle;
}

}  // namespace

void aApplication::MoveThroughExit(const aExitMove& move) {
    const auto target = static_cast<std::int32_t>(move.targetId);
    const auto type = static_cast<std::int32_t>(move.type);
    MovLeaveEvent(move.ownerId, target, move.index, move.extra, type);
    if (Loading()) return;

    // A release with CTRL neither turns nor plays the movie.
    const bool ctrlFree = transitionMoviesAllowed_ != 0;
    bool turned = true;
    if (move.fromNode && !ctrlFree) {
        turned = false;
    } else if (move.fromNode) {
        // The leave handler may have changed the screen: only the node the
        // exit belongs to turns.
        aRotation* node = actRot_ && static_cast<std::int32_t>(actRot_->Id()) == move.ownerId ? actRot_ : nullptr;
        if (node && move.turnMode == aMovability::kTurnAnimated)
            turned = node->TurnTo(move.leaveAlpha, move.leaveBeta, move.leaveFov) != 0;
        else if (node && move.turnMode == aMovability::kTurnJump)
            node->SetView(move.leaveAlpha, move.leaveBeta, move.leaveFov);
        if (Loading()) return;
    }

    LeaveScreens();
    if (Loading()) return;

    aSoundHandler* sounds = ASV_sou.get();
    aPtrArray* next = nullptr;
    if (ToNode(move.type)) {
        if (aRotation* node = GetRot(target)) {
            node->SetView(move.arriveAlpha, node->Camera().pitch, node->Camera().fov);
            node->UpdateAmbientSounds(node->Camera().yaw + kArrivalScriptYaw);
            next = node->GetAmbientSounds();
        }
    } else if (ToCloseUp(move.type)) {
        if (aPuzzle* puzzle = GetPuz(target)) next = puzzle->GetAmbientSounds();
    }
    if (sounds && next) {
        sounds->SetNextList(next);
        sounds->SetState(1);
        if (!sounds->PrepareTransition()) {
            sounds->SetState(0);
            sounds->StopActList(true);
        }
    }

    // An exit without a movie has nothing to play (and nothing to complain
    // about): its sounds fade at once.
    bool played = false;
    if (turned && ctrlFree && !move.name.empty()) {
        played = CinPla(move.name.c_str(), 0.0f) == 1;
        if (Loading()) return;
    }
    if (!played && (sounds = ASV_sou.get())) {
        sounds->StopList();
        if (!sounds->SetFadeSteps(2)) {
            sounds->StopActList(true);
            sounds->SetState(0);
        }
        if (sounds->GetState() == 1) {
            sounds->FadeOut(3);
            sounds->FadeToTarget(3);
        }
    }

    // A target that is not there activates nothing; the view is set only on
    // a node that became active.
    if (ToNode(move.type)) {
        if (RotSetAct(target, 1, 1) && actRot_ && static_cast<std::int32_t>(actRot_->Id()) == target)
            actRot_->SetView(move.arriveAlpha, move.arriveBeta, move.arriveFov);
    } else if (ToCloseUp(move.type)) {
        PuzSetAct(target, 1, 1);
    }
    if (Loading()) return;

    MovArriveEvent(target, move.ownerId, move.index, move.extra, type);
    if (Loading()) return;
    BagRelHel();
}
