/*
 * Gives a picture a position, an on/off byte and the parts of a path, from which its pixels are
 * read when LoadPixels is called. LoadPixels gets the path from ComposePath, which refuses the
 * combinations HasPath rules out, and hands it to Load with the draw mode as the option. LoadSave
 * stores just the position and the on/off byte, so names and places must come from the constructor
 * or the setters.
 */
#include "engine/animation/aImageHandle.h"

#include <new>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aAppPaths.h"
#include "engine/file/aFileIo.h"

// The short form fixes draw mode 1, order 0 and flag 0.
aImageHandle::aImageHandle(const char* name, std::int32_t x, std::int32_t y, std::uint8_t active,
                           std::uint8_t spaceId, std::uint8_t loadFrom, std::uint8_t format, std::uint8_t readFrom)
    : aImageHandle(name, x, y, active, 1, 0, 0, spaceId, loadFrom, format, readFrom) {}

aImageHandle::aImageHandle(const char* name, std::int32_t x, std::int32_t y, std::uint8_t active,
                           std::uint8_t drawMode, std::int32_t order, std::uint8_t flag, std::uint8_t spaceId,
                           std::uint8_t loadFrom, std::uint8_t format, std::uint8_t readFrom)
    : x_(x),
      y_(y),
      initX_(x),
      initY_(y),
      active_(active),
      drawMode_(drawMode),
      order_(order),
      flag_(flag),
      format_(format),
      spaceId_(spaceId),
      loadFrom_(loadFrom),
      readFrom_(readFrom) {
    // Only load-from 5 uses the directory, and its callers set it after construction.
    SetDirectory("");
    SetNameID(name);
}

aImageHandle::~aImageHandle() {
    directory_.reset();
    nameId_.reset();
    presentation_ = nullptr;
    spaceId_ = 0;
    loadFrom_ = 0;
}

// The old name is replaced only once the new string exists, so a failed allocation keeps it. A
// null name becomes an empty one.
bool aImageHandle::SetNameID(const char* name) {
    std::unique_ptr<aString> s(new (std::nothrow) aString(name ? name : ""));
    if (!s) {
        ErrorLog.Error(10000, "aImageHandle::SetNameID -> namID == NULL");
        return false;
    }
    nameId_ = std::move(s);
    return true;
}

// Never returns null, because ComposePath builds a std::string from the result.
const char* aImageHandle::GetNameID() const { return nameId_ && nameId_->Text() ? nameId_->Text() : ""; }

bool aImageHandle::SetDirectory(const char* directory) {
    std::unique_ptr<aString> s(new (std::nothrow) aString(directory ? directory : ""));
    if (!s) {
        ErrorLog.Error(10000, "aImageHandle::SetDirectory -> dir == NULL");
        return false;
    }
    directory_ = std::move(s);
    return true;
}

const char* aImageHandle::GetDirectory() const {
    return directory_ && directory_->Text() ? directory_->Text() : "";
}

bool aImageHandle::SetActive(std::uint8_t active) {
    if (active > 1) {
        ErrorLog.ErrorLong(10000, "aImageHandle::SetActive -> isActive wrong value", active);
        return false;
    }
    active_ = active;
    return true;
}

// The pointer is kept but not owned, and since null is refused it cannot be cleared through here.
bool aImageHandle::SetObjectPre(aObjectPresentation* presentation) {
    if (!presentation) {
        ErrorLog.Error(10000, "aImageHandle::SetObjectPre -> op == NULL");
        return false;
    }
    presentation_ = presentation;
    return true;
}

bool aImageHandle::SetAnimation(aAnimationImage* animation) {
    if (!animation) {
        ErrorLog.Error(10000, "aImageHandle::SetAnimation -> pa == NULL");
        return false;
    }
    animation_ = animation;
    return true;
}

// Mode 1 reads; any other value writes.
bool aImageHandle::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) {
        ErrorLog.Error(10000, "aImageHandle::LoadSave -> fp == NULL");
        return false;
    }
    if (mode == 1) {
        std::uint8_t record[kRecordSize];
        // The whole record is read before a field changes, so a failed read leaves position and
        // on/off byte as they were.
        if (!fp->Read(record, kRecordSize)) {
            ErrorLog.Error(10000, "aImageHandle::LoadSave -> Reading error");
            return false;
        }
        ByteReader r(record);
        std::uint8_t active;
        r.I32(x_);
        r.I32(y_);
        r.U8(active);
        // A damaged byte keeps the old value; the record still counts as read.
        SetActive(active);
        return true;
    }
    ByteWriter w;
    w.I32(x_);
    w.I32(y_);
    w.U8(active_);
    // The 9 bytes are the 4 + 4 + 1 put in above; a new field needs kRecordSize and the reading
    // branch changed with it.
    if (!fp->Write(w.Data().data(), kRecordSize)) {
        ErrorLog.Error(10000, "aImageHandle::LoadSave -> Writing error");
        return false;
    }
    return true;
}

bool aImageHandle::HasPath(std::uint8_t loadFrom, std::uint8_t readFrom) {
    return (readFrom == 'e' || readFrom == 'f') && (loadFrom == 1 || loadFrom == 2 || loadFrom == 5);
}

std::string aImageHandle::ComposePath(std::uint8_t& loadFrom) const {
    // Set before the path test, so the caller gets a value even when the returned path is empty.
    loadFrom = loadFrom_;
    if (!HasPath(loadFrom_, readFrom_)) return {};
    const std::string name = GetNameID();
    if (loadFrom_ == 5) {
        // An own directory: the archive of the disc root serves the archive
        // form, as the game has always read it.
        if (readFrom_ == 'f') loadFrom = 1;
        return GetDirectory() + name;
    }
    if (readFrom_ == 'f') return "\\IMAGE\\" + name;
    aAppPaths* paths = GetAppPaths();
    // Load-from 1 takes the CD path and 2 the install path. With root "R\", space "S" and name
    // "a.tga" the result is "R\DATA\S\IMAGE\a.tga".
    const std::string root = !paths ? "" : loadFrom_ == 1 ? paths->GetCDPath() : paths->GetInstallPath();
    const std::string space = paths ? paths->GetSpaDirNam(spaceId_) : "";
    return root + "DATA\\" + space + "\\IMAGE\\" + name;
}

bool aImageHandle::LoadPixels(std::string& path, std::uint8_t& loadFrom) {
    // When the pixels are already there, path and loadFrom stay untouched, so the caller cannot
    // take them as set by this call.
    if (IsCreated()) return true;
    path = ComposePath(loadFrom);
    if (path.empty()) return false;
    return Load(path.c_str(), static_cast<char>(readFrom_), spaceId_, loadFrom, drawMode_);
}
