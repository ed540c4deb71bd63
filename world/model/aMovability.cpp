/*
 * Describes an exit: where it leads, the views on leaving and arriving, and the hot spot that
 * triggers it. Which constructor runs decides whether it starts from a node or a close-up; the
 * other back-pointer stays null. The hot spot and views are filled in by later calls, and LoadSave
 * handles the hot spot's record first, then the exit's own fields.
 */
#include "world/model/aMovability.h"

#include <bit>
#include <new>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"

namespace {

// The bits are carried over unchanged instead of the value being converted: 1.0f travels as
// 0x3F800000, not as the integer 1, and is read back exactly.
float FloatOf(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint32_t BitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

}  // namespace

aMovability::aMovability(aRotation* from, std::uint32_t targetId, const char* name, std::uint32_t type)
    : fromRotation_(from), targetId_(targetId), type_(type) {
    if (!from) ErrorLog.Error(10000, "aMovability::aMovability -> rot == NULL");
    SetName(name);
}

aMovability::aMovability(aPuzzle* from, std::uint32_t targetId, const char* name, std::uint32_t type)
    : fromPuzzle_(from), targetId_(targetId), type_(type) {
    if (!from) ErrorLog.Error(10000, "aMovability::aMovability -> puz == NULL");
    SetName(name);
}

aMovability::~aMovability() {
    fromRotation_ = nullptr;
    fromPuzzle_ = nullptr;
    targetId_ = 0;
}

void aMovability::SetName(const char* name) {
    // A null name is stored as an empty string. Should the allocation fail, name_ is null and
    // GetName still returns "", so its callers need no null test.
    name_.reset(new (std::nothrow) aString(name ? name : ""));
    if (!name_) ErrorLog.Error(10000, "aMovability::aMovability -> rna = new aString");
}

const char* aMovability::GetName() const { return name_ && name_->Text() ? name_->Text() : ""; }

void aMovability::SetHotSpot(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                             std::uint8_t active, std::int32_t cursorId, std::int32_t extra) {
    // A failed second call keeps the hot spot there is.
    std::unique_ptr<aHotSpot> h = aHotSpot::Make(left, top, right, bottom, active, aHotSpot::kMovability, cursorId,
                                                 extra, "aMovability::SetHotSpot -> hsp = new aHotSpot");
    if (h) hotSpot_ = std::move(h);
}

aHotSpot* aMovability::GetHotSpot() const {
    if (!hotSpot_) ErrorLog.Error(10000, "aMovability::GetHotSpot -> hsp == NULL");
    return hotSpot_.get();
}

// Until this is called the views have angles of 0, a field of view of 85 and the turn mode
// kTurnNone. LoadSave also sets its loaded values through here.
void aMovability::SetViews(float leaveAlpha, float leaveBeta, float leaveFov, std::uint32_t value,
                           std::uint8_t turnMode, float arriveAlpha, float arriveBeta, float arriveFov) {
    leaveAlpha_ = leaveAlpha;
    leaveBeta_ = leaveBeta;
    leaveFov_ = leaveFov;
    value_ = value;
    turnMode_ = turnMode;
    arriveAlpha_ = arriveAlpha;
    arriveBeta_ = arriveBeta;
    arriveFov_ = arriveFov;
}

bool aMovability::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) return false;
    // The hot spot loads its fields at once, so when the exit's own record fails or is refused
    // afterwards, the hot spot already has its loaded values. Without a hot spot no bytes are used
    // for it, so saving and loading must agree on whether there is one.
    if (hotSpot_ && !hotSpot_->LoadSave(fp, mode)) return false;
    if (mode == 1) {
        std::uint8_t record[kRecordSize];
        if (!fp->Read(record, kRecordSize)) return false;
        ByteReader r(record);
        // Everything is read into locals first, so that a refused type leaves the exit unchanged.
        // Nine 32-bit values and one byte make the 37 bytes.
        std::uint32_t target, type, leaveA, leaveB, leaveF, value, arriveA, arriveB, arriveF;
        std::uint8_t turn;
        r.U32(target);
        r.U32(type);
        r.U32(leaveA);
        r.U32(leaveB);
        r.U32(leaveF);
        r.U32(value);
        r.U8(turn);
        r.U32(arriveA);
        r.U32(arriveB);
        r.U32(arriveF);
        // The type picks how the exit is taken: a damaged or foreign save
        // must not bring one that no dispatch knows.
        if (type > kPuzzleToPuzzle) {
            ErrorLog.ErrorLong(10000, "aMovability::LoadSave -> Wrong type -> ", static_cast<std::int32_t>(type));
            return false;
        }
        targetId_ = target;
        type_ = type;
        SetViews(FloatOf(leaveA), FloatOf(leaveB), FloatOf(leaveF), value, turn, FloatOf(arriveA),
                 FloatOf(arriveB), FloatOf(arriveF));
        return true;
    }
    ByteWriter w;
    // The order must match the reads above. The name and the back-pointers are not written: after
    // a load they are still those given at construction, even if the target has changed.
    w.U32(targetId_);
    w.U32(type_);
    w.U32(BitsOf(leaveAlpha_));
    w.U32(BitsOf(leaveBeta_));
    w.U32(BitsOf(leaveFov_));
    w.U32(value_);
    w.U8(turnMode_);
    w.U32(BitsOf(arriveAlpha_));
    w.U32(BitsOf(arriveBeta_));
    w.U32(BitsOf(arriveFov_));
    return fp->Write(w.Data().data(), kRecordSize);
}
