// The script interface of the encyclopedia page: adding it to a close-up,
// its parameters, and the article it shows.
#include <memory>
#include <new>

#include "engine/core/aErrorLog.h"
#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectEnc.h"

namespace {

// The page of that id on the close-up, or null; a visual of another kind
// under the id is no page.
aVisualObjectEnc* FindPage(aPuzzle& puzzle, std::int32_t id) {
    return dynamic_cast<aVisualObjectEnc*>(puzzle.GetVisualObject(static_cast<std::uint32_t>(id)));
}

}  // namespace

bool aApplication::VisAddEncToPuz(std::int32_t id, std::int32_t puzId, const char* fileName,
                                  std::uint8_t readSource) {
    aPuzzle* puzzle = GetPuz(puzId);
    if (!puzzle) {
        ErrorLog.ErrorLong(10000, "aApplication::VisAddEncToPuz -> Puzzle ID is wrong ->", puzId);
        return false;
    }
    if (puzzle->HasVisualObject(static_cast<std::uint32_t>(id))) {
        ErrorLog.ErrorLong(id, "aApplication::VisAddEncToPuz -> Visual with that ID is alredy on Puzzle -> ", puzId);
        return false;
    }
    std::unique_ptr<aVisualObjectEnc> page(new (std::nothrow) aVisualObjectEnc());
    if (!page) {
        ErrorLog.Error(10000, "aApplication::VisAddEncToPuz -> vo == NULL ->");
        return false;
    }
    if (!page->Init(fileName, readSource)) {
        ErrorLog.ErrorLong(puzId, "aApplication::VisAddEncToPuz -> can not Init Visual -> ", id);
        return false;
    }
    page->id = static_cast<std::uint32_t>(id);
    page->type = aVisualObjectEnc::kType;
    page->on = 1;
    if (!puzzle->AddVisualObject(page.get())) {
        ErrorLog.ErrorLong(id, "aApplication::VisAddEncToPuz -> Can  not Add Visual To Puzzle -> ", puzId);
        return false;
    }
    page.release();
    return true;
}

bool aApplication::VisEncSetParameters(std::int32_t id, std::int32_t puzId, std::int32_t pictureX,
                                       std::int32_t pictureY, std::int32_t top, std::int32_t bottom,
                                       std::int32_t left, std::int32_t right, std::uint8_t autoOn) {
    aPuzzle* puzzle = GetPuz(puzId);
    if (!puzzle) {
        ErrorLog.ErrorLong(10000, "aApplication::VisEncSetParameters -> Puzzle ID is wrong ->", puzId);
        return false;
    }
    aVisualObjectEnc* page = FindPage(*puzzle, id);
    if (!page) {
        ErrorLog.ErrorLong(id, "aApplication::VisEncSetParameters -> Visual with that ID is not on Puzzle -> ", puzId);
        return false;
    }
    page->SetParameters(pictureX, pictureY, top, bottom, left, right, autoOn);
    return true;
}

bool aApplication::ShowFile(std::int32_t id, std::int32_t puzId, const char* fileName) {
    aPuzzle* puzzle = GetPuz(puzId);
    if (!puzzle) {
        ErrorLog.ErrorLong(10000, "aApplication::ShowFile -> Puzzle ID is wrong ->", puzId);
        return false;
    }
    aVisualObjectEnc* page = FindPage(*puzzle, id);
    if (!page) {
        ErrorLog.ErrorLong(id, "aApplication::ShowFile -> Visual with that ID is not on Puzzle -> ", puzId);
        return false;
    }
    return page->ShowFile(fileName);
}
