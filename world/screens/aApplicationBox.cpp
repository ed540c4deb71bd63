// The script operations of the keyword box: put one on a close-up, open it
// with a keyword set, close it.
#include <memory>
#include <new>

#include "engine/core/aErrorLog.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectBox.h"

namespace {

// The box with the id on the close-up, or null when the visual object there
// is of another kind.
aVisualObjectBox* FindBox(aPuzzle& puzzle, std::int32_t id) {
    aVisualObject* v = puzzle.GetVisualObject(static_cast<std::uint32_t>(id));
    if (!v || v->type != aVisualObject::kBox) return nullptr;
    return dynamic_cast<aVisualObjectBox*>(v);
}

}  // namespace

bool aApplication::VisAddBoxToPuz(std::int32_t id, std::int32_t puzzle, const char* text, std::uint8_t readSource) {
    aPuzzle* p = GetPuz(puzzle);
    if (!p) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::VisAddBoxToPuz -> Puzzle ID is wrong ->", puzzle);
        return false;
    }
    if (p->HasVisualObject(static_cast<std::uint32_t>(id))) {
        ErrorLog.ErrorLong(id, "aApplication::VisAddBoxToPuz -> Visual with that ID is alredy on Puzzle -> ", puzzle);
        return false;
    }
    std::unique_ptr<aVisualObjectBox> box(new (std::nothrow) aVisualObjectBox());
    if (!box) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::VisAddBoxToPuz -> vo == NULL ->");
        return false;
    }
    if (!box->Init(text, readSource)) {
        ErrorLog.ErrorLong(puzzle, "aApplication::VisAddBoxToPuz -> can not Init Visual -> ", id);
        return false;
    }
    box->id = static_cast<std::uint32_t>(id);
    box->type = aVisualObject::kBox;
    box->on = 1;
    if (!p->AddVisualObject(box.get())) {
        ErrorLog.ErrorLong(id, "aApplication::VisAddBoxToPuz -> Can  not Add Visual To Puzzle -> ", puzzle);
        return false;
    }
    box.release();
    return true;
}

bool aApplication::BoxShow(std::int32_t id, std::int32_t puzzle, std::int32_t set, std::int32_t x, std::int32_t y) {
    aPuzzle* p = GetPuz(puzzle);
    if (!p) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::BoxShow -> Puzzle ID is wrong ->", puzzle);
        return false;
    }
    aVisualObjectBox* box = FindBox(*p, id);
    if (!box) {
        ErrorLog.ErrorLong(id, "aApplication::BoxShow -> Visual with that ID is not on Puzzle -> ", puzzle);
        return false;
    }
    box->Show(set, x, y);
    return true;
}

bool aApplication::BoxHide(std::int32_t id, std::int32_t puzzle) {
    aPuzzle* p = GetPuz(puzzle);
    if (!p) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::BoxHide -> Puzzle ID is wrong ->");
        return false;
    }
    aVisualObjectBox* box = FindBox(*p, id);
    if (!box) {
        // The game's own line names another operation; kept, as logs are
        // compared with it.
        ErrorLog.ErrorLong(id, "aApplication::VisBoxSetParameters -> Visual with that ID is not on Puzzle -> ",
                           puzzle);
        return false;
    }
    box->Hide();
    return true;
}
