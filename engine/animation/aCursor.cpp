/*
 * Stores a cursor's id, name, type, flag and offset; drawing, setting and loading are empty here,
 * and Alloc simply reports success.
 */
#include "engine/animation/aCursor.h"

#include <new>

#include "engine/core/aErrorLog.h"

// Puts the offset back to 0, 0, so SetOffset has to follow Init.
bool aCursor::Init(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag) {
    id_ = id;
    SetName(name);
    type_ = type;
    hotX_ = 0;
    hotY_ = 0;
    flag_ = flag;
    return true;
}

void aCursor::DeInit() {
    id_ = 0;
    name_.reset();
    type_ = 0;
    hotX_ = 0;
    hotY_ = 0;
    flag_ = 0;
}

void aCursor::Draw(aDeviceContext, std::int32_t, std::int32_t) {}
void aCursor::Set() {}
bool aCursor::Alloc() { return true; }
void aCursor::DeAlloc() {}
void aCursor::SetID(std::int32_t id) { id_ = id; }
std::int32_t aCursor::GetID() { return id_; }

// The new string is made before the old one is released, so a failed allocation keeps the previous
// name. A null name is stored as "".
bool aCursor::SetName(const char* name) {
    std::unique_ptr<aString> s(new (std::nothrow) aString(name ? name : ""));
    if (!s) {
        ErrorLog.Error(0, "aCursor::SetName -> nam == NULL");
        return false;
    }
    name_ = std::move(s);
    return true;
}

// Gives "" rather than null when there is no name, as after DeInit.
const char* aCursor::GetName() { return name_ && name_->Text() ? name_->Text() : ""; }
void aCursor::SetType(std::int32_t type) { type_ = type; }
std::int32_t aCursor::GetType() { return type_; }

void aCursor::SetOffset(std::int32_t x, std::int32_t y) {
    hotX_ = x;
    hotY_ = y;
}

void aCursor::SetFlag(std::uint8_t flag) { flag_ = flag; }
std::uint8_t aCursor::GetFlag() { return flag_; }
