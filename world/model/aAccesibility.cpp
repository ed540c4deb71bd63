/*
 * Ties one clickable rectangle to the object it belongs to. The object is set once, at
 * construction, and only pointed at; the rectangle comes later through SetHotSpot. Until then
 * GetHotSpot logs and returns null, and switching does nothing.
 */
#include "world/model/aAccesibility.h"

#include <new>

#include "engine/core/aErrorLog.h"

aAccesibility::aAccesibility(aObject* object) : object_(object) {
    // A null object is logged but the construction still completes, so GetObject can later return
    // null and logs again on each such call.
    if (!object_) ErrorLog.Error(10000, "aAccesibility::aAccesibility -> obj == NULL");
}

aAccesibility::~aAccesibility() { object_ = nullptr; }

void aAccesibility::SetHotSpot(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                               std::uint8_t active, std::int32_t cursorId, std::int32_t extra) {
    // A failed second call keeps the hot spot there is.
    std::unique_ptr<aHotSpot> h = aHotSpot::Make(left, top, right, bottom, active, aHotSpot::kAccesibility, cursorId,
                                                 extra, "aAccesibility::SetHotSpot -> hsp = new aHotSpot");
    if (h) hotSpot_ = std::move(h);
}

aHotSpot* aAccesibility::GetHotSpot() const {
    if (!hotSpot_) ErrorLog.Error(10000, "aAccesibility::GetHotSpot -> hsp == NULL");
    return hotSpot_.get();
}

aObject* aAccesibility::GetObject() const {
    if (!object_) ErrorLog.Error(10000, "aAccesibility::GetObject -> obj == NULL");
    return object_;
}

void aAccesibility::SwitchOn() {
    if (hotSpot_) hotSpot_->SwitchOn();
}

void aAccesibility::SwitchOff() {
    if (hotSpot_) hotSpot_->SwitchOff();
}

bool aAccesibility::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) {
        ErrorLog.Error(10000, "aAccesibility::LoadSave -> fp == NULL");
        return false;
    }
    // No bytes and no marker stand for a missing hot spot, so a load stays in step only when the
    // same accessibilities have one as at the save.
    if (!hotSpot_) return true;
    if (!hotSpot_->LoadSave(fp, mode)) {
        ErrorLog.Error(10000, "aAccesibility::LoadSave -> Hot Spot");
        return false;
    }
    return true;
}
