// The drag state the application owns, and the scripts' questions about the
// drag in progress.
#include <new>

#include "engine/animation/aCursorHandler.h"
#include "engine/core/aErrorLog.h"
#include "world/app/aApplication.h"
#include "world/script/aDragControl.h"

bool aApplication::InitDragControl() {
    AGV_dragControl = new (std::nothrow) aDragControl(this);
    if (!AGV_dragControl) {
        ErrorLog.Error(10000, "aApplication::Init -> AGV_dragControl == NULL");
        return false;
    }
    return true;
}

// The cursor handler goes with the rest of the application, drag cursors and
// all: the drag state's last reset leaves the cursors alone.
void aApplication::FreeDragControl() {
    if (AGV_dragControl) AGV_dragControl->SetCursors(nullptr);
    delete AGV_dragControl;
    AGV_dragControl = nullptr;
}

void aApplication::DeleteDragCursors() {
    if (ASV_cur) ASV_cur->DeleteTypeDelete(3);
}

bool aApplication::DraSto() {
    SetDragContinues(0);
    return true;
}

bool aApplication::DraSetMod(std::uint8_t mode) {
    if (AGV_dragControl) AGV_dragControl->mode = mode;
    return true;
}

bool aApplication::DraSetCli(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (!AGV_dragControl) return false;
    AGV_dragControl->SetClip(x1, y1, x2, y2);
    return true;
}

// Without a drag state there is no step to ask about: every answer is no.
bool aApplication::DraMovUp() { return AGV_dragControl && AGV_dragControl->curY < AGV_dragControl->prevY; }
bool aApplication::DraMovSamY() { return AGV_dragControl && AGV_dragControl->curY == AGV_dragControl->prevY; }
bool aApplication::DraMovDow() { return AGV_dragControl && AGV_dragControl->curY > AGV_dragControl->prevY; }
bool aApplication::DraMovLef() { return AGV_dragControl && AGV_dragControl->curX < AGV_dragControl->prevX; }
bool aApplication::DraMovSamX() { return AGV_dragControl && AGV_dragControl->curX == AGV_dragControl->prevX; }
bool aApplication::DraMovRig() { return AGV_dragControl && AGV_dragControl->curX > AGV_dragControl->prevX; }
std::int32_t aApplication::DraGetDisY() { return AGV_dragControl ? AGV_dragControl->GetDistY() : 0; }
