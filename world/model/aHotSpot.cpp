/*
 * Keeps a rectangle with its switch, answers whether a point hits it, and saves or loads itself as
 * one record of fixed size. The record carries no tags, so the reading and writing halves of
 * LoadSave must name the same fields in the same order.
 */
#include "world/model/aHotSpot.h"

#include <new>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"

aHotSpot::aHotSpot(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   std::uint8_t active, std::int32_t kind, std::int32_t cursorId, std::int32_t extra)
    : left_(left),
      top_(top),
      right_(right),
      bottom_(bottom),
      active_(active),
      kind_(kind),
      cursorId_(cursorId),
      extra_(extra) {}

std::unique_ptr<aHotSpot> aHotSpot::Make(std::int32_t left, std::int32_t top, std::int32_t right,
                                         std::int32_t bottom, std::uint8_t active, std::int32_t kind,
                                         std::int32_t cursorId, std::int32_t extra, const char* failLine) {
    std::unique_ptr<aHotSpot> h(new (std::nothrow) aHotSpot(left, top, right, bottom, active, kind, cursorId, extra));
    if (!h) ErrorLog.Error(10000, failLine);
    return h;
}

// With left 10 and right 20, x = 10 hits and x = 20 misses, so neighbours sharing an edge never
// both claim a point. A rectangle whose right is not greater than its left is never hit.
bool aHotSpot::IsIn(std::int32_t x, std::int32_t y) const {
    return active_ != 0 && left_ <= x && x < right_ && top_ <= y && y < bottom_;
}

void aHotSpot::SetRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

bool aHotSpot::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) {
        ErrorLog.Error(10000, "aHotSpot:LoadSave -> fp == NULL");
        return false;
    }
    if (mode == 1) {
        // The whole record is read before a field is touched, so a failed read leaves them as they
        // were. Eight 32-bit values and one byte make the 33 bytes.
        std::uint8_t record[kRecordSize];
        if (!fp->Read(record, kRecordSize)) {
            ErrorLog.Error(10000, "aHotSpot::LoadSave -> Reading error ");
            return false;
        }
        ByteReader r(record);
        r.I32(left_);
        r.I32(top_);
        r.I32(right_);
        r.I32(bottom_);
        r.U8(active_);
        r.I32(kind_);
        r.I32(cursorId_);
        r.I32(extra_);
        r.I32(key_);
        return true;
    }
    ByteWriter w;
    w.I32(left_);
    w.I32(top_);
    w.I32(right_);
    w.I32(bottom_);
    w.U8(active_);
    w.I32(kind_);
    w.I32(cursorId_);
    w.I32(extra_);
    w.I32(key_);
    // The constant sets the length written, so a field added above needs kRecordSize raised with
    // it.
    if (!fp->Write(w.Data().data(), kRecordSize)) {
        ErrorLog.Error(10000, "aHotSpot:LoadSave -> Writing error");
        return false;
    }
    return true;
}
