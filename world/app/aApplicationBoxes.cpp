// The message box (object 3) and the question box (object 4) on the overlay
// close-up 1: the two message lines, shown with their buttons' hot spots.
// The system space's click handler answers the buttons.
#include "world/app/aApplication.h"

#include "world/screens/SysIds.h"

namespace {

// Lines 0 and 1 of presentation 0 take the message lines at x 235 from y0
// and y1, and the presentation is shown.
void ShowLines(aApplication& app, std::int32_t object, std::int32_t y0, std::int32_t y1) {
    app.ObjPreSetTxtToPuz(object, 0, 0, app.GetMesLine1().c_str());
    app.ObjPreSetTxtCooToPuz(object, 0, 0, 235, y0);
    app.ObjPreSetTxtToPuz(object, 0, 1, app.GetMesLine2().c_str());
    app.ObjPreSetTxtCooToPuz(object, 0, 1, 235, y1);
    app.ObjPreSho(object, 0);
}

}  // namespace

bool aApplication::MesBoxSho(std::int32_t area) {
    if (!PuzSetMod(sysids::kOverlay, 2, sysids::kMessageBox)) return false;
    ShowLines(*this, sysids::kMessageBox, 215, 230);
    ObjSetAccRanOn(sysids::kMessageBox, area, area);
    return true;
}

bool aApplication::MesBoxHid(std::int32_t area) {
    ObjPreHidDeaPuz(sysids::kMessageBox);
    ObjSetAccRanOff(sysids::kMessageBox, area, area);
    return PuzSetMod(sysids::kOverlay, 1, 0);
}

bool aApplication::QueBoxSho(std::int32_t area) {
    if (!PuzSetMod(sysids::kOverlay, 2, sysids::kQuestionBox)) return false;
    ShowLines(*this, sysids::kQuestionBox, 193, 213);
    ObjSetAccRanOn(sysids::kQuestionBox, area, area + 1);
    return true;
}

bool aApplication::QueBoxHid(std::int32_t area) {
    ObjPreHidDeaPuz(sysids::kQuestionBox);
    ObjSetAccRanOff(sysids::kQuestionBox, area, area + 1);
    return PuzSetMod(sysids::kOverlay, 1, 0);
}
