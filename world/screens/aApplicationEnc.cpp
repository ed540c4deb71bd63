// The script interface of the encyclopedia page: adding it to a close-up,
// its parameters, and the article it shows.
#include <memory>
#include <new>
#include <string>

#include "engine/core/aErrorLog.h"
#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectEnc.h"

namespace {

// The page of that id on the close-up, or null with the operation's line; a
// visual of another kind under the id is no page.
aVisualObjectEnc* FindPage(aApplication& app, std::int32_t id, std::int32_t puzId, const std::string& operation) {
    // The puzzle is looked up first because the page can only be reached through it. The caller's
    // operation name opens each log line, so an error raised in this shared lookup still names the
    // script call that failed.
    aPuzzle* puzzle = app.GetPuz(puzId);
    if (!puzzle) {
        ErrorLog.ErrorLong(10000, (operation + " -> Puzzle ID is wrong ->").c_str(), puzId);
        return nullptr;
    }
    // The cast gives null for a null pointer as well as for an object of another class, so an
    // unused id and an id held by another kind of visual end in the same log line.
    auto* page = dynamic_cast<aVisualObjectEnc*>(puzzle->GetVisualObject(static_cast<std::uint32_t>(id)));
    if (!page)
        ErrorLog.ErrorLong(id, (operation + " -> Visual with that ID is not on Puzzle -> ").c_str(), puzId);
    return page;
}

}  // namespace

bool aApplication::VisAddEncToPuz(std::int32_t id, std::int32_t puzId, const char* fileName,
                                  std::uint8_t readSource) {
    aPuzzle* puzzle = GetPuz(puzId);
    if (!puzzle) {
        ErrorLog.ErrorLong(10000, "aApplication::VisAddEncToPuz -> Puzzle ID is wrong ->", puzId);
        return false;
    }
    // A taken id is refused before a page is built or its file touched, so the visual already
    // there stays as it is.
    if (puzzle->HasVisualObject(static_cast<std::uint32_t>(id))) {
        ErrorLog.ErrorLong(id, "aApplication::VisAddEncToPuz -> Visual with that ID is alredy on Puzzle -> ", puzId);
        return false;
    }
    // With nothrow a failed allocation gives null instead of an exception, which is what makes the
    // check below work. The unique_ptr frees the page on each failing return that follows.
    std::unique_ptr<aVisualObjectEnc> page(new (std::nothrow) aVisualObjectEnc());
    if (!page) {
        ErrorLog.Error(10000, "aApplication::VisAddEncToPuz -> vo == NULL ->");
        return false;
    }
    if (!page->Init(fileName, readSource)) {
        ErrorLog.ErrorLong(puzId, "aApplication::VisAddEncToPuz -> can not Init Visual -> ", id);
        return false;
    }
    // The id, type and on flag are filled in before the puzzle is given the page, so it never
    // receives a half-labelled one.
    page->id = static_cast<std::uint32_t>(id);
    page->type = aVisualObjectEnc::kType;
    page->on = 1;
    if (!puzzle->AddVisualObject(page.get())) {
        ErrorLog.ErrorLong(id, "aApplication::VisAddEncToPuz -> Can  not Add Visual To Puzzle -> ", puzId);
        return false;
    }
    // From here the puzzle's pointer is the one that counts. Without the release the page would be
    // destroyed on return while the puzzle still refers to it.
    page.release();
    return true;
}

bool aApplication::VisEncSetParameters(std::int32_t id, std::int32_t puzId, std::int32_t pictureX,
                                       std::int32_t pictureY, std::int32_t top, std::int32_t bottom,
                                       std::int32_t left, std::int32_t right, std::uint8_t autoOn) {
    aVisualObjectEnc* page = FindPage(*this, id, puzId, "aApplication::VisEncSetParameters");
    if (!page) return false;
    page->SetParameters(pictureX, pictureY, top, bottom, left, right, autoOn);
    return true;
}

bool aApplication::ShowFile(std::int32_t id, std::int32_t puzId, const char* fileName) {
    aVisualObjectEnc* page = FindPage(*this, id, puzId, "aApplication::ShowFile");
    // False means either that no page was found, which FindPage has logged, or that the page
    // itself refused the file, which is not logged here.
    return page && page->ShowFile(fileName);
}
