/*
 * Offers keywords as lines of text to click and tells the application which one was taken. Show
 * fills offered_ from a remembered set or from the keyword file, and Rebuild makes a text line and
 * a hot spot for each entry, all three sharing one index. A press raises an event first; then Pick
 * swaps the keyword for those that follow it and remembers the result. An event handler may change
 * or delete the box, so a press checks the state again after its event. LoadSave carries the
 * offered and the remembered keywords through a saved game.
 */
#include "world/screens/aVisualObjectBox.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/animation/aImageHandle.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aAppPaths.h"
#include "engine/file/aFileIo.h"
#include "engine/video/aText.h"
#include "engine/video/aVideoDevice.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/ModelServices.h"
#include "world/model/aHotSpot.h"
#include "world/screens/KeywordsIni.h"

namespace {

constexpr const char* kReadError = "aVisualObjectBox::LoadSave -> Read error";
constexpr const char* kWriteError = "aVisualObjectBox::LoadSave -> Writing error";

// The font and the extra value of the lines' hot spots.
constexpr std::uint32_t kFont = 1;
constexpr std::int32_t kLineValue = 10;

// Positions come from save records too: sums wrap as the game's 32-bit
// arithmetic did, without overflowing.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    // Unsigned addition wraps where signed overflow would be undefined: 0x7FFFFFFF plus 1 gives
    // the lowest negative number.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Without paths the result is empty, and names built on it are relative.
std::string InstallPath() {
    aAppPaths* paths = GetAppPaths();
    return paths ? paths->GetInstallPath() : std::string();
}

// ---- the save record ----

bool WriteKeyword(aFileIo& fp, const aKeyword& k) {
    // The field holds 49 characters and the zero; a longer text is cut.
    std::uint8_t text[aVisualObjectBox::kTextField] = {};
    std::memcpy(text, k.text.data(), std::min<std::size_t>(k.text.size(), sizeof text - 1));
    // ReadKeyword takes the fields in this same order. The first failed write ends the chain.
    return fp.WriteI32(k.id) && fp.WriteI32(k.red) && fp.WriteI32(k.green) && fp.WriteI32(k.blue) &&
           fp.Write(text, sizeof text);
}

bool ReadKeyword(aFileIo& fp, aKeyword& k) {
    std::uint8_t text[aVisualObjectBox::kTextField];
    if (!(fp.ReadI32(k.id) && fp.ReadI32(k.red) && fp.ReadI32(k.green) && fp.ReadI32(k.blue) &&
          fp.Read(text, sizeof text)))
        return false;
    // A record without its zero ends at the last byte.
    text[sizeof text - 1] = 0;
    k.text.assign(reinterpret_cast<const char*>(text));
    return true;
}

// The bytes between the position and the end of the file.
std::int64_t BytesLeft(aFileIo& fp) {
    // The position is put back after measuring, so the next read starts where the caller was.
    const std::int32_t pos = fp.Tell();
    const std::int64_t end = fp.Seek(0, 2);
    fp.Seek(pos, 0);
    return std::max<std::int64_t>(0, end - pos);
}

// A count read from the record, refused when its records cannot fit in
// what is left of the file, before anything is allocated for them.
bool ReadCount(aFileIo& fp, std::int64_t& left, std::int64_t recordSize, std::uint32_t& count) {
    // left is a running budget: the count's own 4 bytes come off here, the records' bytes as they
    // are read. With 100 bytes left and records of 20, a count of 4 fits into the remaining 96,
    // and a count of 5 is refused.
    if (left < 4 || !fp.ReadU32(count)) return false;
    left -= 4;
    if (static_cast<std::int64_t>(count) * recordSize > left) return false;
    return true;
}

// Expects a count that ReadCount has accepted, which keeps the reserve within the size of the
// file. After a failure out may hold part of the list; LoadSave then drops it.
bool ReadKeywords(aFileIo& fp, std::int64_t& left, std::uint32_t count, std::vector<aKeyword>& out) {
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        aKeyword k;
        if (!ReadKeyword(fp, k)) return false;
        left -= aVisualObjectBox::kKeywordRecord;
        out.push_back(std::move(k));
    }
    return true;
}

}  // namespace

aVisualObjectBox::aVisualObjectBox() { type = kBox; }

// Raise holds its own reference to this flag, and so learns that a handler has deleted the box.
aVisualObjectBox::~aVisualObjectBox() { *alive_ = false; }

// Forgets the remembered sets as well as the lines, so a set shown afterwards is read from the
// file again. The strip's picture is just set up here; Alloc loads it.
bool aVisualObjectBox::Init(const char*, std::uint8_t readSource) {
    Clear();
    remembered_.clear();
    readSource_ = readSource;
    const std::uint8_t space = ModelSpaceId();
    std::string directory = "\\VISUAL\\";
    // Source 'e' looks under the install path in the directory of the current space; any other
    // source uses the fixed directory.
    if (readSource == 'e') {
        aAppPaths* paths = GetAppPaths();
        directory = InstallPath() + "DATA\\" + (paths ? paths->GetSpaDirNam(space) : std::string()) + "\\VISUAL\\";
    }
    background_.reset(new (std::nothrow) aImageHandle("keywords.tga", 0, 0, 1, 3, 1000, 0, space, 2, 4, readSource));
    if (!background_) {
        ErrorLog.Error(kWorldErrorCode, "aVisualObjectBox::Init -> bgrImg == NULL");
        return false;
    }
    // Alloc joins directory and file name without a separator, so the directory has to end in a
    // backslash.
    background_->SetDirectory(directory.c_str());
    return true;
}

// Opens a set and keeps the one open before it, so that choices made there are still in force when
// it is shown again. A set that is remembered is taken from memory and not from the file, where
// the keywords already used would be back.
void aVisualObjectBox::Show(std::int32_t set, std::int32_t x, std::int32_t y) {
    // Has to run before Clear empties offered_ and before currentSet_ changes, since it stores
    // both. On the first showing there is no earlier set to keep.
    if (!firstShow_) Remember();
    Clear();
    on = 1;
    if (!Recall(set)) offered_ = ReadSet(set);
    x_ = x;
    y_ = y;
    // Comes after x_ and y_, from which the lines get their places, and sets shown_.
    Rebuild();
    firstShow_ = 0;
    currentSet_ = set;
}

// The keywords stay in offered_, so the next Show can still remember what was left of the set.
void aVisualObjectBox::Hide() {
    shown_ = 0;
    on = 0;
}

void aVisualObjectBox::ForgetDrawFailures() {
    for (const auto& line : lines_) line->ForgetMissingFont();
}

// An empty list is acted on here, at drawing time, which also covers a set that could not be read
// or was remembered with nothing left.
void aVisualObjectBox::Draw() {
    if (!on || !shown_) return;
    if (offered_.empty()) {
        // Closed and cleared before the scripts hear of it, so a handler
        // that opens the box again on this event keeps what it opened.
        shown_ = 0;
        on = 0;
        Clear();
        // The last argument is 1 here and 0 when the event comes from the press itself. The
        // handler may delete the box, so no member is touched afterwards.
        Raise(kUsedUp, currentSet_, 1);
        return;
    }
    if (lines_.empty()) return;
    aVideoDevice* vd = GetAppVideoDevice();
    const std::int32_t y0 = lines_[0]->Y();
    const std::int32_t h0 = lines_[0]->Height();
    const bool strip = vd && background_ && background_->IsCreated();
    // One strip goes above the first line and one more with each line. With the first line at 100
    // and 16 high, this one stands at 100 + 1 - 8 = 93, and the strip of that line at 100 + 8 + 2
    // = 110.
    if (strip) vd->Update(background_.get(), x_, Plus(y0, 1 - h0 / 2), background_->GetLoadOption());
    for (const auto& line : lines_) {
        if (strip) vd->Update(background_.get(), x_, Plus(line->Y(), h0 / 2 + 2), background_->GetLoadOption());
        DrawTextOnScreen(line.get());
    }
}

std::uint32_t aVisualObjectBox::MouseLeftEvent(std::int32_t x, std::int32_t y) {
    // A release only sets the cursor: the choice is made on the press.
    if (!on) return 0;
    return MouseMoveEvent(x, y);
}

// The first hot spot under the pointer sets the cursor; 1 tells the caller that the pointer is on
// a line.
std::uint32_t aVisualObjectBox::MouseMoveEvent(std::int32_t x, std::int32_t y) {
    if (!on) return 0;
    for (const auto& spot : hotSpots_) {
        if (!spot->IsIn(x, y)) continue;
        if (aApplication* app = GetApplication()) app->CurSet(kLineCursor);
        return 1;
    }
    return 0;
}

// The index of the hot spot is also that of the keyword, because Rebuild makes both in the order
// of offered_. A press on a line gives 1 whatever the handler does; a press beside the lines gives
// 0.
std::uint32_t aVisualObjectBox::MouseLeftDownEvent(std::int32_t x, std::int32_t y) {
    if (!on || !shown_) return 0;
    std::size_t index = 0;
    while (index < hotSpots_.size() && !hotSpots_[index]->IsIn(x, y)) ++index;
    if (index >= hotSpots_.size() || index >= offered_.size()) return 0;
    // Copied before the event, as the handler may replace the list these are read from.
    const std::int32_t id = offered_[index].id;
    const std::int32_t set = currentSet_;
    // False means the box was deleted by the handler, so the method has to leave without reading a
    // member.
    if (!Raise(kChosen, id, 0)) return 1;
    // In mode 4 the press ends here, and the list keeps the keyword.
    if (aApplication* app = GetApplication(); app && app->GetMode() == 4) return 1;
    // The handler may have opened another set or changed this one: the
    // line pressed is taken only while it still offers the same keyword.
    if (currentSet_ != set || index >= offered_.size() || offered_[index].id != id) {
        // The list is left as the handler made it, but the keyword's sound is still played under
        // the same rule as in Pick: not when a set of that id is already remembered.
        if (!IsRemembered(id))
            if (aApplication* app = GetApplication()) app->SouPla(static_cast<std::uint32_t>(id), 1);
        return 1;
    }
    Pick(index, id);
    // The box stays open after this event. Unless the handler fills or hides it, the next Draw
    // closes it and raises the event once more, with 1 as the last argument.
    if (followUp_.empty() && offered_.empty()) Raise(kUsedUp, currentSet_, 0);
    return 1;
}

// Keys do nothing here; 0 is also what the mouse methods return when no line is hit.
std::uint32_t aVisualObjectBox::KeyEvent(std::int32_t) { return 0; }

// A box without a picture, or with a nameless one, counts as allocated. After a failed load
// allocated_ stays 0, so the next call tries again.
bool aVisualObjectBox::Alloc() {
    if (allocated_) return true;
    if (background_ && *background_->GetNameID()) {
        const std::string path = std::string(background_->GetDirectory()) + background_->GetNameID();
        if (!background_->IsCreated() &&
            !background_->Load(path.c_str(), static_cast<char>(readSource_), background_->GetSpaceId(),
                               background_->GetLoadFrom(), background_->GetLoadOption())) {
            ErrorLog.ErrorString(kWorldErrorCode, "aVisualObjectBox::Alloc -> Can not Load -> ", path.c_str());
            return false;
        }
    }
    allocated_ = 1;
    return true;
}

// The picture is destroyed but its handle stays, so Alloc can load it again.
bool aVisualObjectBox::DeAlloc() {
    allocated_ = 0;
    if (background_ && background_->IsCreated()) background_->Destroy();
    return true;
}

// Mode 1 loads and any other value saves. Without a file there is nothing to do, and that counts
// as success.
bool aVisualObjectBox::LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t) {
    if (!fp) return true;
    if (mode != 1) {
        bool ok = fp->WriteI32(currentSet_) && fp->WriteI32(x_) && fp->WriteI32(y_) && fp->WriteI32(shown_) &&
                  fp->WriteU32(static_cast<std::uint32_t>(offered_.size()));
        for (std::size_t i = 0; ok && i < offered_.size(); ++i) ok = WriteKeyword(*fp, offered_[i]);
        ok = ok && fp->WriteU32(static_cast<std::uint32_t>(remembered_.size()));
        for (std::size_t s = 0; ok && s < remembered_.size(); ++s) {
            const aKeywordSet& set = remembered_[s];
            // Three zero fields follow the id. The loader reads and drops them, so they have to
            // stay for the layout to match.
            ok = fp->WriteI32(set.id) && fp->WriteU32(0) && fp->WriteU32(0) && fp->WriteU32(0) &&
                 fp->WriteU32(static_cast<std::uint32_t>(set.keywords.size()));
            for (std::size_t i = 0; ok && i < set.keywords.size(); ++i) ok = WriteKeyword(*fp, set.keywords[i]);
        }
        if (!ok) ErrorLog.Error(kWorldErrorCode, kWriteError);
        return ok;
    }

    // Everything is read before the box changes, so a damaged record leaves
    // it as it was.
    std::int64_t left = BytesLeft(*fp);
    std::int32_t set = 0, x = 0, y = 0, shown = 0;
    std::uint32_t count = 0;
    std::vector<aKeyword> offered;
    std::vector<aKeywordSet> remembered;
    // Four fields of 4 bytes each, hence the 16 that are asked for and then taken off the budget.
    bool ok = left >= 16 && fp->ReadI32(set) && fp->ReadI32(x) && fp->ReadI32(y) && fp->ReadI32(shown);
    left -= 16;
    ok = ok && ReadCount(*fp, left, kKeywordRecord, count) && ReadKeywords(*fp, left, count, offered);
    // Limits the number of sets by kSetRecord bytes for each; the keywords inside a set get a
    // check of their own in the loop.
    ok = ok && ReadCount(*fp, left, kSetRecord, count);
    if (ok) remembered.reserve(count);
    for (std::uint32_t s = 0; ok && s < count; ++s) {
        aKeywordSet stored;
        std::uint32_t reserved = 0, keywords = 0;
        ok = fp->ReadI32(stored.id) && fp->ReadU32(reserved) && fp->ReadU32(reserved) && fp->ReadU32(reserved);
        // The id and the three reserved fields. After a failed read the budget no longer matters,
        // because ok stops the reads that follow.
        left -= 16;
        ok = ok && ReadCount(*fp, left, kKeywordRecord, keywords) && ReadKeywords(*fp, left, keywords, stored.keywords);
        if (ok) remembered.push_back(std::move(stored));
    }
    if (!ok) {
        ErrorLog.Error(kWorldErrorCode, kReadError);
        return false;
    }
    Clear();
    currentSet_ = set;
    x_ = x;
    y_ = y;
    offered_ = std::move(offered);
    Rebuild();
    // Rebuild sets shown_ to 1, so the saved value has to be put in after it.
    shown_ = shown;
    remembered_ = std::move(remembered);
    return true;
}

// A missing, unreadable or oversized file gives an empty set, and a box opened with one closes at
// its next Draw.
std::vector<aKeyword> aVisualObjectBox::ReadSet(std::int32_t set) {
    // The file is read whole: one far larger than any keyword list would
    // otherwise be allocated whole too.
    constexpr std::int64_t kMaxFileSize = 10000000;
    const std::string path = InstallPath() + kFileName;
    const auto st = plat::Files().Stat(path);
    if (st && !st->directory && st->size > kMaxFileSize) {
        ErrorLog.ErrorString(kWorldErrorCode, "aVisualObjectBox -> keywords.ini too large -> ", path.c_str());
        return {};
    }
    const auto text = plat::Files().ReadAll(path);
    if (!text) return {};
    return keywordsini::ReadSet(*text, set);
}

// The id of a chosen keyword is also the number of the set that follows it. Its keywords go behind
// those still on offer, and followUp_ keeps them on their own.
void aVisualObjectBox::ReadFollowUpSet(std::int32_t set) {
    followUp_ = ReadSet(set);
    offered_.insert(offered_.end(), followUp_.begin(), followUp_.end());
}

// Copies the set, so picks made afterwards change offered_ alone until Remember stores the list
// again.
bool aVisualObjectBox::Recall(std::int32_t set) {
    for (const aKeywordSet& s : remembered_) {
        if (s.id != set) continue;
        offered_ = s.keywords;
        return true;
    }
    return false;
}

void aVisualObjectBox::Remember() {
    // The older state of this set goes first, so Recall cannot find it in place of the new one.
    std::erase_if(remembered_, [&](const aKeywordSet& s) { return s.id == currentSet_; });
    // An empty list is stored too: a set that was used up comes back empty instead of being read
    // from the file again.
    remembered_.push_back({currentSet_, offered_});
}

bool aVisualObjectBox::IsRemembered(std::int32_t set) const {
    return std::any_of(remembered_.begin(), remembered_.end(), [&](const aKeywordSet& s) { return s.id == set; });
}

// From 10, 20, 30, picking 20 when set 20 holds 40 and 50 leaves 10, 30, 40, 50.
void aVisualObjectBox::Pick(std::size_t index, std::int32_t id) {
    offered_.erase(offered_.begin() + static_cast<std::ptrdiff_t>(index));
    // Asked before Remember, which stores currentSet_ and would turn the answer to yes if the
    // chosen id were that same number.
    const bool remembered = IsRemembered(id);
    ReadFollowUpSet(id);
    Rebuild();
    // Stored after the change, so the set is remembered without the chosen keyword and with those
    // that followed it.
    Remember();
    if (!remembered)
        if (aApplication* app = GetApplication()) app->SouPla(static_cast<std::uint32_t>(id), 1);
}

// Has to run after offered_ or the position changes: Draw uses the lines and the mouse methods use
// the hot spots, and neither is updated elsewhere.
void aVisualObjectBox::Rebuild() {
    lines_.clear();
    hotSpots_.clear();
    shown_ = 1;
    std::int32_t top = Plus(y_, 10);
    for (const aKeyword& k : offered_) {
        auto line = std::make_unique<aText>();
        line->Init("", Plus(x_, 10), top, kFont, 255, 255, 255, -1, -1, -1);
        line->SetText(k.text.c_str());
        line->SetColor(k.red, k.green, k.blue);
        // Taken before the line is added, so it is the line's own index, counted from 0.
        const std::int32_t index = static_cast<std::int32_t>(lines_.size());
        // Built after SetText, so the clickable area has the width and height of this very text.
        hotSpots_.push_back(std::make_unique<aHotSpot>(line->X(), line->Y(), Plus(line->X(), line->Width()),
                                                       Plus(line->Y(), line->Height()), 1, index, kLineCursor,
                                                       kLineValue));
        top = Plus(top, line->Height());
        lines_.push_back(std::move(line));
    }
}

// Empties what is on offer but leaves remembered_, currentSet_ and the position alone, so Draw can
// still name the set in its event after calling this.
void aVisualObjectBox::Clear() {
    hotSpots_.clear();
    lines_.clear();
    offered_.clear();
    followUp_.clear();
}

// Sends an event under the box's own id and tells whether the box still exists afterwards. Without
// an application nothing is sent, and the answer is true.
bool aVisualObjectBox::Raise(std::int32_t code, std::int32_t a, std::int32_t b) {
    aApplication* app = GetApplication();
    if (!app) return true;
    // This local reference keeps the flag in memory when the handler deletes the box; the
    // destructor sets it to false, and reading alive_ itself would then touch a freed object.
    const std::shared_ptr<bool> alive = alive_;
    app->VisObjEvent(static_cast<std::int32_t>(id), code, a, b);
    return *alive;
}
