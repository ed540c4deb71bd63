// The open bar drawn once a frame: background, highlights, the visible
// icons, and which controls answer the mouse.
#include "world/screens/aList.h"

#include "engine/animation/aAnimationImage.h"
#include "engine/animation/aImageHandle.h"
#include "engine/image/aImage.h"
#include "engine/video/aVideoDevice.h"
#include "world/model/aHotSpot.h"

namespace {

constexpr std::uint8_t kBlitAlpha = 3;
constexpr std::uint8_t kBlitPlain = 1;
constexpr std::int32_t kButtonHoverX = 107;

}  // namespace

// Centres the picture in its slot and notes centreX and top, from which Hover places the item's
// name.
void aList::DrawIcon(Entry& entry, std::int32_t slot) {
    aVideoDevice* device = GetAppVideoDevice();
    const std::int32_t slotX = originX_ + slotLeft_ + slotWidth_ * slot;
    const std::int32_t y = originY_ + slotTop_;
    if (entry.animation) {
        aAnimationImage& animation = *entry.animation;
        // The step comes first, so the frame that is allocated, measured and drawn is the one
        // active after it.
        animation.StepNow();
        animation.AllocActiveFrame();
        aImageHandle* frame = animation.GetFrame(animation.GetActiveFrame());
        const std::int32_t width = frame && frame->IsCreated() ? frame->Width() : 0;
        // With slotX 100, a slot 60 wide and a frame 40 wide, x is 100 + 30 - 20 = 110, and
        // centreX becomes 130.
        const std::int32_t x = slotX + slotWidth_ / 2 - width / 2;
        animation.DisplayActiveFrame(x, y);
        entry.centreX = x + width / 2;
        entry.top = y;
        return;
    }
    aImage* still = entry.still.get();
    if (!still) return;
    // Loaded at the first draw, and again once ReleaseIcon has destroyed it. loadFailed keeps an
    // unreadable file from being tried in each frame.
    if (!still->IsCreated() && !entry.loadFailed &&
        !still->Load(entry.path.c_str(), source_, 100, 2, kBlitAlpha))
        entry.loadFailed = true;
    // Without a picture the width is 0 and centreX is the middle of the slot, so the item's name
    // can still be placed.
    const std::int32_t width = still->IsCreated() ? still->Width() : 0;
    const std::int32_t x = slotX + slotWidth_ / 2 - width / 2;
    if (device && still->IsCreated()) device->Update(still, x, y, kBlitAlpha);
    entry.centreX = x + width / 2;
    entry.top = y;
}

// The order of drawing is the order of the layers: the background lies under the highlights, and
// the icons come last.
void aList::Update() {
    if (!open_) return;
    aVideoDevice* device = GetAppVideoDevice();
    auto blit = [&](std::size_t index, std::int32_t x, std::int32_t y, std::uint8_t mode) {
        aImage* image = images_[index].get();
        // Without a device or a loaded image just the drawing is skipped; the controls below are
        // still switched.
        if (device && image && image->IsCreated()) device->Update(image, x, y, mode);
    };
    blit(0, originX_ + backgroundX_, originY_ + backgroundY_, kBlitAlpha);

    const auto count = static_cast<std::int32_t>(items_.size());
    for (auto& control : controls_) {
        if (!control) continue;
        // Kinds not named in the switch keep the state they have.
        bool on = control->GetActive() != 0;
        switch (control->GetExtra()) {
            // The arrows use the same tests as ScrollLeft and ScrollRight, so one is on just when
            // a step is possible.
            case kScrollLeft: on = firstShown_ > 0; break;
            case kScrollRight: on = firstShown_ + slotCount_ < count; break;
            // With 5 items and firstShown_ at 3, slots 0 and 1 are on, and slot 2 is off because 3
            // + 2 is not below 5.
            case kItemSlot: on = firstShown_ + control->GetCursorId() < count; break;
            // The action menu is not drawn, so its controls never answer
            // while the bar is shown.
            case kActionSlot:
            case kActionItem:
            case kHoverButton: on = false; break;
            default: break;
        }
        if (on)
            control->SwitchOn();
        else
            control->SwitchOff();
    }

    if (showMenuHighlight_) blit(1, originX_ + highlightX_, originY_ + highlightY_, kBlitAlpha);
    if (showScreenHighlight_) blit(3, originX_ + highlightX_, originY_ + highlightY_, kBlitAlpha);
    if (showButtonHover_) blit(4, originX_ + kButtonHoverX, originY_, kBlitPlain);
    // Good for one frame: Hover has to set them again before the next Update for a highlight to
    // stay.
    showMenuHighlight_ = showScreenHighlight_ = showButtonHover_ = false;

    for (std::int32_t slot = 0; slot < slotCount_; ++slot) {
        const std::int32_t index = firstShown_ + slot;
        // Items fill the slots without gaps, so the first index past the end finishes the strip.
        if (index < 0 || index >= count) break;
        DrawIcon(items_[static_cast<std::size_t>(index)], slot);
    }
}
