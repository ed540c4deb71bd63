/*
 * Sets up the inventory bar in three steps: the setters store its geometry, openImage fills the
 * picture array and makes the tooltip text, and InitControls turns the stored geometry into hot
 * spots. InitControls copies the numbers into the controls, so it has to run after the setters,
 * and a later change of geometry moves no control until it runs again. The pictures are known only
 * by their index, which follows the loading order.
 */
#include "world/screens/aList.h"

#include <new>
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/video/aText.h"
#include "platform/Platform.h"
#include "engine/file/aAppPaths.h"
#include "world/app/WorldErrorCode.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"

namespace {

// What openImage loads, in its order, with each picture's load option: the
// button hover is the one bitmap and loads with option 1.
struct Picture {
    const char* name;
    std::uint8_t option;
};

}  // namespace

// Defined here and not in the header, because destroying the unique_ptr members needs the full
// types of aImage, aText and aHotSpot, which the header only declares.
aList::aList() = default;
aList::~aList() = default;

void aList::SetOrigin(std::int32_t x, std::int32_t y) {
    originX_ = x;
    originY_ = y;
}

// The height comes before the width here, while the strips take the width first.
void aList::SetSlotRect(std::int32_t left, std::int32_t top, std::int32_t height, std::int32_t width) {
    slotLeft_ = left;
    slotTop_ = top;
    slotHeight_ = height;
    slotWidth_ = width;
}

void aList::SetBackgroundOffset(std::int32_t x, std::int32_t y) {
    backgroundX_ = x;
    backgroundY_ = y;
}

void aList::SetSlotCount(std::int32_t count) { slotCount_ = count; }

void aList::SetLeftStrip(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    leftStrip_ = {left, top, width, height};
}

void aList::SetRightStrip(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    rightStrip_ = {left, top, width, height};
}

void aList::SetLeftArrow(std::int32_t x, std::int32_t y) {
    leftArrowX_ = x;
    leftArrowY_ = y;
}

void aList::SetRightArrow(std::int32_t x, std::int32_t y) {
    rightArrowX_ = x;
    rightArrowY_ = y;
}

void aList::SetHighlightOffset(std::int32_t x, std::int32_t y) {
    highlightX_ = x;
    highlightY_ = y;
}

// Restarting the clock here makes the first period count from this call and not from tick 0.
void aList::SetScrollPeriod(std::uint32_t ms) {
    scrollPeriod_ = ms;
    lastScroll_ = plat::TickCount();
}

// Stops at the first failure and keeps what was loaded up to then, so after false some indexes of
// GetImage may hold pictures and later ones null.
bool aList::openImage(const char* background, const char*, const char*, const char*, const char*, const char*,
                      const char*, const char* highlight, char source) {
    source_ = source;
    aAppPaths* paths = GetAppPaths();
    const std::string install = paths ? paths->GetInstallPath() : std::string();
    // The archive path starts with a backslash and has no install directory. For other sources the
    // install path must end with a separator; without a paths object the directory is the relative
    // "LIST\".
    const std::string dir = source == 'f' ? std::string("\\LIST\\") : install + "LIST\\";
    // The image moves into its place only once it has loaded, so a failure leaves that place as it
    // was.
    auto load = [&](std::size_t index, const char* name, std::uint8_t option) {
        auto image = std::unique_ptr<aImage>(new (std::nothrow) aImage());
        if (!image) return false;
        const std::string path = dir + (name ? name : "");
        if (!image->Load(path.c_str(), source, 100, 2, option)) return false;
        images_[index] = std::move(image);
        return true;
    };
    if (!load(0, background, 3)) return false;
    if (!load(1, highlight, 3)) return false;
    tooltip_.reset(new (std::nothrow) aText());
    if (!tooltip_) {
        ErrorLog.Error(kWorldErrorCode, "aList::openImage -> Can not ALLOC text oaoTxt = NULL");
        return false;
    }
    if (!tooltip_->Init("", 0, 0, 1, 255, 255, 255, -1, -1, -1)) {
        ErrorLog.Error(kWorldErrorCode, "aList::openImage -> Can not Init text");
        return false;
    }
    static const Picture kRest[] = {
        {"actbgr.tga", 3},  {"bag_h2.tga", 3},  {"but_b2h.bmp", 1}, {"but_sh1.tga", 3},
        {"but_sh2.tga", 3}, {"but_sh3.tga", 3}, {"but_sh4.tga", 3},
    };
    // Indexes 0 and 1 are taken above, so the seven names fill 2 to 8, the last of the nine
    // places. Another name here needs a larger kImageCount, or the write goes past the array.
    std::size_t index = 2;
    for (const Picture& p : kRest)
        if (!load(index++, p.name, p.option)) return false;
    return true;
}

const aImage* aList::GetImage(std::size_t index) const {
    return index < images_.size() ? images_[index].get() : nullptr;
}

// Clearing first lets this run again without doubling the controls, but it destroys the old ones,
// so pointers to them must not be kept. The order matters where rectangles overlap: ControlAt
// gives the first control that holds the point.
bool aList::InitControls() {
    controls_.clear();
    auto add = [&](std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::uint8_t on,
                   std::int32_t value, std::int32_t code) {
        controls_.push_back(std::make_unique<aHotSpot>(l, t, r, b, on, kControlKind, value, code));
    };
    // The strips are stored as left, top, width and height, while a hot spot takes right and
    // bottom. Both start switched off.
    add(leftStrip_[0], leftStrip_[1], leftStrip_[0] + leftStrip_[2], leftStrip_[1] + leftStrip_[3], 0, kScrollLeft,
        kScrollLeft);
    add(rightStrip_[0], rightStrip_[1], rightStrip_[0] + rightStrip_[2], rightStrip_[1] + rightStrip_[3], 0,
        kScrollRight, kScrollRight);
    // These three rectangles are fixed screen positions and do not follow SetOrigin.
    add(512, 10, 630, 30, 1, kMenuButton, kMenuButton);
    add(393, 10, 504, 30, 1, kItemScreen, kItemScreen);
    add(107, 0, 199, 23, 1, kHoverButton, kHoverButton);
    const std::int32_t top = originY_ + slotTop_;
    const std::int32_t bottom = originY_ + slotTop_ + slotHeight_ + 1;
    // Each slot is drawn in by a pixel on either side, so neighbours share no edge: with the slots
    // starting at 10 and 60 wide, the first runs from 11 to 69 and the second from 71 to 129.
    auto slotLeft = [&](std::int32_t i) { return originX_ + slotLeft_ + slotWidth_ * i + 1; };
    auto slotRight = [&](std::int32_t i) { return originX_ + slotLeft_ + slotWidth_ * (i + 1) - 1; };
    for (std::int32_t i = 0; i < slotCount_; ++i) add(slotLeft(i), top, slotRight(i), bottom, 0, i, kItemSlot);
    // Four squares of 30 pixels, numbered clockwise from the top left, 1 to 4; the item slots
    // count from 0.
    add(296, 15, 326, 45, 1, 1, kActionSlot);
    add(326, 15, 356, 45, 1, 2, kActionSlot);
    add(326, 45, 356, 75, 1, 3, kActionSlot);
    add(296, 45, 326, 75, 1, 4, kActionSlot);
    // These lie on the same rectangles as the first four item slots and also start switched off.
    // Their number is fixed at four, whatever slotCount_ is.
    for (std::int32_t i = 0; i < 4; ++i) add(slotLeft(i), top, slotRight(i), bottom, 0, i, kActionItem);
    // Runs from 520 to 580 and carries the value 3 like the last one of the loop, but is switched
    // on from the start.
    add(2 * (320 - 60), top, 640 - 60, bottom, 1, 3, kActionItem);
    return true;
}
