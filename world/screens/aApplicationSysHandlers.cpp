// The system space's entries of the handler table, and the events of its
// visual objects: the saved-game lists and the keyword box.
#include "world/app/aApplication.h"
#include "world/screens/SysIds.h"

using namespace sysids;

namespace {

constexpr std::int32_t kItemChosen = 3;
constexpr std::int32_t kKeywordChosen = 6;

}  // namespace

aSystemHandlers aApplication::SystemHandlers() {
    using I = std::int32_t;
    aSystemHandlers h;
    h.objClick = [](aApplication& a, I o, I e, I w, I p, I x, I y) { a.SysObjClick(o, e, w, p, x, y); };
    h.objDrag = [](aApplication& a, I o, I e, I w, I p, aDragControl* d, I m) { a.SysObjDrag(o, e, w, p, d, m); };
    h.bagUse = [](aApplication& a, I held, I previous) { a.SysBagUse(held, previous); };
    h.objOver = [](aApplication& a, I o, I e, I w, I p, I x, I y) { a.SysObjOver(o, e, w, p, x, y); };
    h.bagOver = [](aApplication& a, I, I) { a.SysHoverReset(); };
    h.aniNewFrame = [](aApplication& a, I id, const char* n, I f, I c) { a.SysAniNewFrame(id, n, f, c); };
    // A keyword chosen in the system space is a system command.
    h.keywordChosen = [](aApplication& a, I value) { a.SysCom(value); };
    h.key = [](aApplication& a, I key, aKeyTag tag) { a.SysKey(key, tag); };
    h.visObjEvent = [](aApplication& a, I id, I event, I v, I w) { return a.SysVisObjEvent(id, event, v, w); };
    return h;
}

std::int32_t aApplication::SysVisObjEvent(std::int32_t id, std::int32_t event, std::int32_t value, std::int32_t) {
    if (id == kKeywordBox && event == kKeywordChosen) {
        const std::int32_t space = GetSpace();
        const aSpaceHandlers* h = space == aHandlerTable::kSystemSpace ? &handlers_.system : handlers_.Space(space);
        if (h && h->keywordChosen) h->keywordChosen(*this, value);
        return 0;
    }
    if (event != kItemChosen) return 0;
    if (id == kSaveList) {
        SetSaveName(ObjGetNam(static_cast<std::int32_t>(VisLisGetObjCli(kSaveList, kSaveScreen))).c_str());
        SysShowSaveName();
        // A record of user.aba may carry an empty name; the save button
        // stays off for it as for an empty typed name.
        if (!GetSaveName().empty()) ObjSetAccOn(kSaveOk);
    } else if (id == kLoadList) {
        const std::string name = ObjGetNam(static_cast<std::int32_t>(VisLisGetObjCli(kLoadList, kLoadScreen)));
        SetSaveName(name.c_str());
        ObjPreSetTxtToPuz(kSaveNameCursor, 1, 1, name.c_str());
        ObjPreSho(kSaveNameCursor, 1);
        ObjSetAccOn(kLoadOk);
    }
    return 0;
}
