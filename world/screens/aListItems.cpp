// The bag's items and action slots, and the icons they show.
#include "world/screens/aList.h"

#include <new>

#include "engine/animation/aAnimationImage.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aAppPaths.h"
#include "engine/image/aImage.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"

namespace {

// addII takes slots 0 to 3.
constexpr std::size_t kActionSlots = 4;

aObject* FindObject(std::int32_t id) {
    aApplication* app = GetApplication();
    return app ? app->GetObj(id) : nullptr;
}

}  // namespace

// An entry without an object has id 0; Save writes that for an empty action slot, and Load skips
// it.
std::int32_t aList::EntryId(const Entry& entry) {
    return entry.object ? static_cast<std::int32_t>(entry.object->Id()) : 0;
}

// Settles where the picture comes from but loads no still: an object's bag animation goes first,
// otherwise the path is noted and DrawIcon reads the file at the first draw.
bool aList::MakeIcon(Entry& entry, aObject& object) {
    entry.object = &object;
    if (aAnimationImage* animation = object.GetBagAnimation()) {
        entry.animation = animation;
        return true;
    }
    // The non-throwing form gives null when memory runs out, so that MakeEntry can log the
    // failure.
    entry.still.reset(new (std::nothrow) aImage());
    if (!entry.still) return false;
    const std::string icon = object.GetIcon();
    // Source 'f' gets a path without the install directory, and the icon's existence is not
    // checked, so the dummy is not used there.
    if (source_ == 'f') {
        entry.path = "\\LSTICON\\" + icon + ".tga";
        return true;
    }
    aAppPaths* paths = GetAppPaths();
    const std::string dir = (paths ? paths->GetInstallPath() : std::string()) + "LSTICON\\";
    // The dummy stands in for an icon that was never drawn, and stays the
    // icon's picture whenever it is read again.
    const std::string path = dir + icon + ".tga";
    // An empty icon name goes straight to the dummy, without a search for a file called just
    // ".tga".
    entry.path = !icon.empty() && plat::Files().Exists(path) ? path : dir + "dummy.tga";
    return true;
}

// Object, animation and path are kept, so the icon can be shown again later. Clearing loadFailed
// gives a file that could not be read one more try.
void aList::ReleaseIcon(Entry& entry) {
    if (entry.animation) entry.animation->Stop();
    if (entry.still && entry.still->IsCreated()) entry.still->Destroy();
    entry.loadFailed = false;
}

// The caller passes both messages, so the log names the method that was asked to add the object.
bool aList::MakeEntry(Entry& entry, std::int32_t id, const char* noObject, const char* noIcon) {
    aObject* object = FindObject(id);
    if (!object) {
        ErrorLog.ErrorLong(kWorldErrorCode, noObject, id);
        return false;
    }
    if (!MakeIcon(entry, *object)) {
        ErrorLog.ErrorLong(kWorldErrorCode, noIcon, id);
        return false;
    }
    return true;
}

// An id already in the bag counts as success and keeps its place. A new item goes to the front,
// and once there are more items than slots the view returns to the start, where the new one can be
// seen.
bool aList::add(std::int32_t id) {
    if (isIn(id)) return true;
    Entry entry;
    if (!MakeEntry(entry, id, "aList::add -> ObjPtr == NULL", "aList::add -> aDisObjPtr == NULL")) return false;
    items_.insert(items_.begin(), std::move(entry));
    if (static_cast<std::int32_t>(items_.size()) > slotCount_) firstShown_ = 0;
    return true;
}

bool aList::addII(std::int32_t id, std::int32_t slot) {
    // A negative slot is refused as one past the menu is, rather than
    // padding the menu towards it.
    if (slot < 0 || slot >= static_cast<std::int32_t>(kActionSlots)) {
        ErrorLog.Error(0, "Only four items allowed in Action menu!");
        return false;
    }
    Entry entry;
    if (!MakeEntry(entry, id, "aList::addII -> ObjPtr == NULL", "aList::addII -> aDisObjPtr == NULL")) return false;
    const auto index = static_cast<std::size_t>(slot);
    // Slot 2 in an empty menu makes three entries, of which 0 and 1 have no object.
    if (actionItems_.size() <= index) actionItems_.resize(index + 1);
    actionItems_[index] = std::move(entry);
    return true;
}

// add lets no id in twice, so the search can end at the first match. When the remaining items fit
// into the slots there is nothing left to scroll, and the view goes back to the first.
bool aList::rem(std::int32_t id) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (EntryId(*it) != id) continue;
        ReleaseIcon(*it);
        items_.erase(it);
        if (static_cast<std::int32_t>(items_.size()) <= slotCount_) firstShown_ = 0;
        return true;
    }
    return false;
}

// The entry is emptied rather than erased, so the items after it keep their slots. The search goes
// on after a match, since addII accepts the same object in several slots.
void aList::remFromActions(std::int32_t id) {
    for (Entry& entry : actionItems_)
        if (entry.object && EntryId(entry) == id) {
            ReleaseIcon(entry);
            entry = Entry();
        }
}

bool aList::remAll() {
    // Released before the list is cleared, so no animation is left running for an entry that is
    // gone.
    for (Entry& entry : items_) ReleaseIcon(entry);
    items_.clear();
    firstShown_ = 0;
    return true;
}

bool aList::remAllII() {
    for (Entry& entry : actionItems_) ReleaseIcon(entry);
    actionItems_.clear();
    return true;
}

// Asks about the item strip and not the action menu. The test for an object keeps id 0 from
// matching an empty entry.
bool aList::isIn(std::int32_t id) {
    for (const Entry& entry : items_)
        if (entry.object && EntryId(entry) == id) return true;
    return false;
}

std::int32_t aList::GetItemId(std::size_t index) const {
    return index < items_.size() ? EntryId(items_[index]) : 0;
}

std::int32_t aList::GetActionId(std::size_t index) const {
    return index < actionItems_.size() ? EntryId(actionItems_[index]) : 0;
}
