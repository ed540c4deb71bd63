/*
 * Keeps a list of cursors that it owns, each under its own id, and draws one of them on request.
 * Add picks the class for a type, sets the cursor up and appends it only on success. The current
 * cursor is remembered as a list index, not as an id or pointer, so a deletion that shifts the
 * list has to select again. The drawing call and GetType both check that index against the count
 * before they use it.
 */
#include "engine/animation/aCursorHandler.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>

#include "engine/file/aAppPaths.h"
#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"

namespace {

// The letter must be given in lower case, since only the name's last character is folded: "hand_P"
// matches 'p', while "map" fails for want of the underscore. The length test keeps n - 2 from
// wrapping below zero.
bool EndsWith(const char* name, char letter) {
    const std::size_t n = std::strlen(name);
    return n >= 2 && name[n - 2] == '_' && std::tolower(static_cast<unsigned char>(name[n - 1])) == letter;
}

}  // namespace

aCursorHandler::aCursorHandler() : cursors_(new (std::nothrow) aPtrArray()) {}

aCursorHandler::~aCursorHandler() {
    if (cursors_) cursors_->DeleteAll<aCursor>();
    cursors_.reset();
    current_ = 0;
}

// Writes index only on a match. Add refuses a taken id, so the first match is the only one.
aCursor* aCursorHandler::Find(std::int32_t id, std::int32_t* index) const {
    for (std::int32_t i = 0; i < Count(); ++i) {
        aCursor* c = Get(i);
        if (c && c->GetID() == id) {
            if (index) *index = i;
            return c;
        }
    }
    return nullptr;
}

bool aCursorHandler::InitImage(aCursorImage& cursor, std::int32_t id, const char* name, std::uint8_t flag,
                               std::int32_t kind, char readFrom) {
    if (kind != 3 && kind != 4) {
        ErrorLog.ErrorLong(10000, "aCursorHandler::Add -> Load kind does not exist -> ", kind);
        return false;
    }
    const char* dir = kind == 3 ? "CURSOR" : "LSTICON";
    std::string path;
    if (readFrom == 'f') {
        path = std::string("\\") + dir + "\\" + name + ".tga";
    } else if (readFrom == 'e') {
        aAppPaths* paths = GetAppPaths();
        const std::string install = paths ? paths->GetInstallPath() : "";
        // No separator is put after the install path, so it has to end in one itself.
        path = install + dir + "\\" + name + ".tga";
        if (!plat::Files().Exists(path)) {
            // A missing picture is replaced so that the game goes on; the
            // hand cursors of objects end in _p (passive) and _a (active).
            const char* dummy = EndsWith(name, 'p') ? "dummy_p.tga" : EndsWith(name, 'a') ? "dummy_a.tga" : "dummy.tga";
            // The replacement comes from CURSOR even for kind 4, and the cursor keeps the
            // requested id. For "door_a" it is dummy_a.tga.
            path = install + "CURSOR\\" + dummy;
            ErrorLog.ErrorString(paths ? paths->GetSpace() : 0, "aCursorHandler::Add -> Dummy requested -> ", name);
        }
    } else {
        ErrorLog.ErrorLong(10000, "aCursorHandler::Add -> Read source does not exist -> ",
                           static_cast<unsigned char>(readFrom));
        return false;
    }
    // With a flag other than 1 this reads no pixels, so a bad picture first shows up when the
    // cursor is drawn.
    if (!cursor.Init(id, path.c_str(), kCursorImage, flag, readFrom)) {
        ErrorLog.ErrorString(10000, "aCursorHandler::Add -> Can not Load cursor IMAGE -> ", name);
        return false;
    }
    return true;
}

bool aCursorHandler::Add(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag, std::int32_t a,
                         float b, std::uint32_t c, std::int32_t d, char e) {
    if (!cursors_) {
        ErrorLog.Error(10000, "aCursorHandler::Add -> cur == NULL ");
        return false;
    }
    if (Find(id)) {
        ErrorLog.ErrorLong(10000, "aCursorHandler::Add -> id already exist -> ", id);
        return false;
    }
    // InitImage joins the name into a std::string, which a null pointer would break.
    if (!name) name = "";
    std::unique_ptr<aCursor> cursor;
    switch (type) {
        case kCursorSystem:
        case kCursorResource:
            cursor.reset(new (std::nothrow) aCursorSystem());
            break;
        case kCursorImage:
            cursor.reset(new (std::nothrow) aCursorImage());
            break;
        case kCursorAnimation:
            cursor.reset(new (std::nothrow) aCursorAnimation());
            break;
        default:
            ErrorLog.ErrorLong(10000, "aCursorHandler::Add -> Cursor Type does not exist -> ", type);
            return false;
    }
    if (!cursor) {
        ErrorLog.ErrorLong(10000, "aCursorHandler::Add -> Cursor Type does not exist pc == NULL -> ", type);
        return false;
    }
    // A cursor that fails here goes with the unique pointer.
    switch (type) {
        // The casts hold because the switch above made the object from the same type; they are
        // needed because these longer Init forms are not in aCursor.
        case kCursorImage:
            if (!InitImage(static_cast<aCursorImage&>(*cursor), id, name, flag, d, e)) return false;
            break;
        case kCursorAnimation:
            if (!static_cast<aCursorAnimation&>(*cursor).Init(id, name, kCursorAnimation, flag, a, b, c, d, e)) {
                ErrorLog.ErrorString(10000, "aCursorHandler::Add -> Can not Load cursor ANIMATION -> ", name);
                return false;
            }
            break;
        default:
            if (!cursor->Init(id, name, type, flag)) {
                ErrorLog.ErrorString(10000, "aCursorHandler::Add -> Can not Load cursor W 32-> ", name);
                return false;
            }
            break;
    }
    cursors_->Add(cursor.release());
    return true;
}

// Here type is compared with the cursors' flag, not with their type 1 to 4.
bool aCursorHandler::DeleteTypeDelete(std::uint8_t type) {
    if (!cursors_) {
        ErrorLog.Error(10000, "aCursorHandler::DeleteTypeDelete -> cur == NULL ");
        return false;
    }
    for (std::int32_t i = 0; i < cursors_->count;) {
        aCursor* c = Get(i);
        if (c && c->GetFlag() == type) {
            delete c;
            // The index stays put, as the next cursor moves into this slot; stepping on would skip
            // it.
            cursors_->RemoveAt(i);
        } else {
            ++i;
        }
    }
    // The current index may now name another cursor or none. Without a cursor 50 it stays as it
    // was.
    Set(kFallback);
    return true;
}

// An unknown id returns false and leaves the current index alone, whether or not the miss is
// logged.
bool aCursorHandler::Set(std::int32_t id) {
    if (!cursors_) {
        ErrorLog.Error(10000, "aCursorHandler::Set -> cur == NULL ");
        return false;
    }
    std::int32_t index = 0;
    if (!Find(id, &index)) {
        if (hovering_) {
            if (std::find(missingTold_.begin(), missingTold_.end(), id) != missingTold_.end()) return false;
            missingTold_.push_back(id);
        }
        ErrorLog.ErrorLong(10000, "aCursorHandler::Set -> ID does not exist -> ", id);
        return false;
    }
    current_ = index;
    return true;
}

bool aCursorHandler::Set(aDeviceContext dc, std::int32_t x, std::int32_t y) {
    if (!cursors_) {
        ErrorLog.Error(10000, "aCursorHandler::Set(HDC hc, INT x, INT y) -> cur == NULL ");
        return false;
    }
    if (Count() == 0) return true;
    // If cursor 50 is missing too, the index stays beyond the list and the null test below guards
    // the draw.
    if (current_ >= Count()) Set(kFallback);
    if (aCursor* c = Get(current_)) c->Draw(dc, x, y);
    return true;
}

bool aCursorHandler::SetOffset(std::int32_t id, std::int32_t x, std::int32_t y) {
    if (!cursors_) {
        ErrorLog.Error(10000, "aCursorHandler::SetOffset -> cur == NULL ");
        return false;
    }
    aCursor* c = Find(id);
    if (!c) {
        ErrorLog.ErrorLong(10000, "aCursorHandler::SetOffset -> ID does not exist -> ", id);
        return false;
    }
    c->SetOffset(x, y);
    return true;
}

std::int32_t aCursorHandler::GetType() {
    if (!cursors_) {
        ErrorLog.Error(10000, "aCursorHandler::GetType() -> cur == NULL ");
        return 0;
    }
    // An empty list reports 1, the system type, while a missing list reports 0.
    if (Count() == 0) return 1;
    if (current_ >= Count()) Set(kFallback);
    aCursor* c = Get(current_);
    return c ? c->GetType() : 1;
}
