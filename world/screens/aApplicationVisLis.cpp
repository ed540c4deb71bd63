// The scripts' operations on list views: putting one on a close-up and
// reaching it by (visual id, close-up id).
#include <array>
#include <new>
#include <string>

#include "engine/core/aErrorLog.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectList.h"

namespace {

// The list view (visual, puzzle), or null after the operation's line. A
// visual object of another kind counts as missing. noBlank drops the blank
// before the arrow of the missing close-up's line, as two operations write
// it.
aVisualObjectList* FindList(aApplication& app, const char* op, std::int32_t visual, std::int32_t puzzle,
                            bool noBlank = false) {
    // The close-up is looked up first because the visual id has a meaning only within it; each of
    // the two failures writes its own line.
    aPuzzle* p = app.GetPuz(puzzle);
    if (!p) {
        const std::string line = std::string(op) + (noBlank ? "-> Puzzle ID is wrong ->" : " -> Puzzle ID is wrong ->");
        ErrorLog.ErrorLong(kWorldErrorCode, line.c_str(), puzzle);
        return nullptr;
    }
    // The cast gives null both for a null pointer and for a visual object of another class, so one
    // test covers both cases.
    auto* list = dynamic_cast<aVisualObjectList*>(p->GetVisualObject(static_cast<std::uint32_t>(visual)));
    if (!list) {
        const std::string line = std::string(op) + " -> Visual with that ID is not on Puzzle -> ";
        // Here the visual id takes the place of the error code and the close-up id follows the
        // text, so the line names both.
        ErrorLog.ErrorLong(visual, line.c_str(), puzzle);
    }
    return list;
}

}  // namespace

// Builds the list view completely before the close-up sees it: checks the ids, loads the pictures
// through Init, sets the geometry and colours, then adds it. On each failure a line is logged,
// false is returned and the close-up keeps no half-made list.
bool aApplication::VisAddLisToPuz(
    std::int32_t visual, std::int32_t puzzle, std::uint32_t layout, const char* imageDir, const char* iconDir,
    const char* background, const char* upOff, const char* upOver, const char* upThird, const char* upOn,
    const char* downOff, const char* downOver, const char* downThird, const char* downOn, const char* mark,
    const char* markChosen, std::uint8_t loadOption, std::int32_t x, std::int32_t y, std::int32_t bgrX,
    std::int32_t bgrY, std::int32_t itemX, std::int32_t itemY, std::int32_t itemW, std::int32_t itemH,
    std::int32_t pitch, std::int32_t gap, std::int32_t upImgX, std::int32_t upImgY, std::int32_t upX, std::int32_t upY,
    std::int32_t upW, std::int32_t upH, std::int32_t downImgX, std::int32_t downImgY, std::int32_t downX,
    std::int32_t downY, std::int32_t downW, std::int32_t downH, std::int32_t pictureX, std::int32_t pictureY,
    std::int32_t pictureFormat, std::uint8_t pictureOption, std::int32_t markX, std::int32_t markY,
    std::int32_t visibleCount, std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t chosenR,
    std::int32_t chosenG, std::int32_t chosenB, std::int32_t bgR, std::int32_t bgG, std::int32_t bgB,
    std::int32_t font, std::uint8_t readSource) {
    aPuzzle* p = GetPuz(puzzle);
    if (!p) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::VisAddLisToPuz -> Puzzle ID is wrong ->", puzzle);
        return false;
    }
    // Visual ids are unique within a close-up, whatever the kind of object, because the other
    // operations find a list by this id. The test comes before anything is allocated or loaded,
    // and the object already there stays as it is.
    if (p->HasVisualObject(static_cast<std::uint32_t>(visual))) {
        ErrorLog.ErrorLong(visual, "aApplication::VisAddLisToPuz -> Visual with that ID is alredy on Puzzle -> ",
                           puzzle);
        return false;
    }
    // The nothrow form gives null instead of throwing, which is what makes the test below
    // meaningful. Until the release at the end, the unique_ptr frees the list on every early
    // return.
    std::unique_ptr<aVisualObjectList> list(new (std::nothrow) aVisualObjectList());
    if (!list) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::VisAddLisToPuz -> vo == NULL ->");
        return false;
    }
    // The pictures are told apart by position alone, so this order has to agree with the one Init
    // expects: background, the four of the up button, the four of the down button, then the two
    // marks.
    const std::array<const char*, aVisualObjectList::kImageCount> names = {
        background, upOff, upOver, upThird, upOn, downOff, downOver, downThird, downOn, mark, markChosen};
    if (!list->Init(layout, imageDir, iconDir, names, loadOption, readSource)) {
        ErrorLog.ErrorLong(puzzle, "aApplication::VisAddLisToPuz -> can not Init Visual -> ", visual);
        return false;
    }
    // The id and type are set before the list is added, since the close-up's lookup goes by the
    // id. The list starts switched on; VisLisSetOff turns it off.
    list->id = static_cast<std::uint32_t>(visual);
    list->type = aVisualObject::kList;
    list->on = 1;
    list->SetPos(x, y);
    list->SetBgrOffset(bgrX, bgrY);
    list->SetItemArea(itemX, itemY, itemW, itemH, pitch, gap);
    list->SetUpImgOffset(upImgX, upImgY);
    list->SetUpHotSpot(upX, upY, upW, upH);
    list->SetDownImgOffset(downImgX, downImgY);
    list->SetDownHotSpot(downX, downY, downW, downH);
    list->SetPicture(pictureX, pictureY, pictureFormat, pictureOption);
    list->SetMarkOffset(markX, markY);
    list->SetVisibleCount(visibleCount);
    // Called only after the position, the item area, both buttons' rectangles and the visible
    // count are set. A new setter that affects geometry belongs above this call; the colours and
    // the font can follow it.
    list->MakeHotSpots();
    list->SetColors(r, g, b, chosenR, chosenG, chosenB);
    list->SetBackgroundColors(bgR, bgG, bgB);
    list->SetFont(font);
    // The close-up gets a plain pointer while the unique_ptr still owns the list. When the add
    // fails, the list is destroyed on return, so a failing AddVisualObject must not have kept the
    // pointer.
    if (!p->AddVisualObject(list.get())) {
        ErrorLog.ErrorLong(visual, "aApplication::VisAddLisToPuz -> Can  not Add Visual To Puzzle -> ", puzzle);
        return false;
    }
    // From here on the close-up holds the list; without the release it would be left with a
    // pointer to a destroyed object.
    list.release();
    return true;
}

// False stands for a missing close-up, a missing list or a refusal by the list itself; FindList
// logs only the first two.
bool aApplication::VisLisAdd(std::int32_t visual, std::int32_t puzzle, std::int32_t object) {
    aVisualObjectList* list = FindList(*this, "aApplication::VisLisAdd", visual, puzzle);
    return list && list->Add(object);
}

// The list decides what removeFromWorld means for the object; the flag is handed on unchanged,
// here and in VisLisRemAll.
bool aApplication::VisLisRem(std::int32_t visual, std::int32_t puzzle, std::int32_t object,
                             std::uint8_t removeFromWorld) {
    aVisualObjectList* list = FindList(*this, "aApplication::VisLisRem", visual, puzzle);
    return list && list->Rem(object, removeFromWorld);
}

bool aApplication::VisLisRemAll(std::int32_t visual, std::int32_t puzzle, std::uint8_t removeFromWorld) {
    aVisualObjectList* list = FindList(*this, "aApplication::VisLisRemAll", visual, puzzle);
    return list && list->RemAll(removeFromWorld);
}

// Searches by name, where VisLisAdd and VisLisRem take an object id.
bool aApplication::VisLisIsIn(std::int32_t visual, std::int32_t puzzle, const char* name) {
    aVisualObjectList* list = FindList(*this, "aApplication::VisLisIsIn Name", visual, puzzle);
    return list && list->IsIn(name);
}

// The result 0 covers both a list that was not found and one with nothing chosen. SysKey relies on
// this: it asks about deleting a saved game only when the result is not 0.
std::uint32_t aApplication::VisLisGetObjCli(std::int32_t visual, std::int32_t puzzle) {
    aVisualObjectList* list = FindList(*this, "aApplication::VisLisGetObjCli", visual, puzzle);
    return list ? list->GetChosenObject() : 0;
}

// Changes the flag alone and leaves the contents as they are; the save and load screens call it
// before they fill their lists.
bool aApplication::VisLisSetOn(std::int32_t visual, std::int32_t puzzle) {
    aVisualObjectList* list = FindList(*this, "aApplication::VisLisSetOn", visual, puzzle);
    if (!list) return false;
    list->on = 1;
    return true;
}

// With the blank dropped, the line for a wrong close-up begins "aApplication::VisLisSetOff->
// Puzzle ID is wrong ->". The line for a missing list keeps its blank.
bool aApplication::VisLisSetOff(std::int32_t visual, std::int32_t puzzle) {
    aVisualObjectList* list = FindList(*this, "aApplication::VisLisSetOff", visual, puzzle, true);
    if (!list) return false;
    list->on = 0;
    return true;
}

// SysOpenLoadScreen logs its own line on false, so a missing list gives two lines there: one from
// FindList and one from the caller.
bool aApplication::VisLisSetIcoDir(std::int32_t visual, std::int32_t puzzle, const char* dir) {
    aVisualObjectList* list = FindList(*this, "aApplication::VisLisSetIcoDir", visual, puzzle, true);
    return list && list->SetIcoDir(dir);
}

// On the save screen SysKey calls this for each typed character before it edits the save name.
// True means that the list was found, not that something had been chosen.
bool aApplication::VisLisResObjCli(std::int32_t visual, std::int32_t puzzle) {
    aVisualObjectList* list = FindList(*this, "aApplication::VisLisResObjCli", visual, puzzle);
    if (!list) return false;
    list->ResetChoice();
    return true;
}
