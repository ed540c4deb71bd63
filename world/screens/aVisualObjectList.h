// The list view: a scrolling list of game objects shown by name on a
// close-up, with up and down buttons, a mark beside each name and the
// chosen item's picture. The system space's load and save screens list the
// saved games with it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/model/aVisualObject.h"

class aHotSpot;
class aImageHandle;
class aObject;
class aString;
class aText;

class aVisualObjectList final : public aVisualObject {
public:
    // Layout flags.
    static constexpr std::uint32_t kVertical = 1;
    static constexpr std::uint32_t kHorizontal = 2;
    static constexpr std::uint32_t kShowPicture = 0x40;
    // Hot spot kinds.
    static constexpr std::int32_t kUpButton = 1;
    static constexpr std::int32_t kDownButton = 2;
    static constexpr std::int32_t kItemSlot = 3;
    // Event codes.
    static constexpr std::uint32_t kScrolledUp = 1;
    static constexpr std::uint32_t kScrolledDown = 2;
    static constexpr std::uint32_t kChosen = 3;
    static constexpr std::uint32_t kOverUp = 4;
    static constexpr std::uint32_t kOverDown = 5;
    static constexpr std::uint32_t kOverItem = 6;
    // The cursor over every button and item.
    static constexpr std::int32_t kActiveCursor = 57;
    // The pictures, in Init's order.
    enum Image : std::size_t {
        kBackground, kUpOff, kUpOver, kUpThird, kUpOn, kDownOff, kDownOver, kDownThird, kDownOn, kMark, kMarkChosen,
        kImageCount
    };

    aVisualObjectList();
    ~aVisualObjectList() override;
    aVisualObjectList(const aVisualObjectList&) = delete;
    aVisualObjectList& operator=(const aVisualObjectList&) = delete;

    // names holds the eleven picture names in Image order. False at the
    // first part that cannot be made; what was made stays for the
    // destructor.
    bool Init(std::uint32_t layout, const char* imageDir, const char* iconDir,
              const std::array<const char*, kImageCount>& names, std::uint8_t loadOption, std::uint8_t readSource);
    void SetPos(std::int32_t x, std::int32_t y);
    void SetBgrOffset(std::int32_t x, std::int32_t y);
    void SetItemArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t pitch,
                     std::int32_t gap);
    void SetUpImgOffset(std::int32_t x, std::int32_t y);
    void SetUpHotSpot(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    void SetDownImgOffset(std::int32_t x, std::int32_t y);
    void SetDownHotSpot(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    void SetPicture(std::int32_t x, std::int32_t y, std::int32_t format, std::uint8_t option);
    void SetMarkOffset(std::int32_t x, std::int32_t y);
    void SetVisibleCount(std::int32_t n);
    // Builds the hot spots anew from the geometry, all switched off.
    void MakeHotSpots();
    bool SetColors(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t cr, std::int32_t cg, std::int32_t cb);
    bool SetBackgroundColors(std::int32_t r, std::int32_t g, std::int32_t b);
    bool SetFont(std::int32_t fontId);

    // Puts the object at the top; an object listed already only resets the
    // choice.
    bool Add(std::int32_t objectId);
    // The first item of the object leaves the list, and with removeFromWorld
    // the object leaves the world. False when it is not listed.
    bool Rem(std::int32_t objectId, std::uint8_t removeFromWorld);
    bool RemAll(std::uint8_t removeFromWorld);
    bool IsIn(std::int32_t objectId) const;
    // Exact, case-sensitive comparison with the objects' names.
    bool IsIn(const char* name) const;
    // Empty text: the default directory of Init.
    bool SetIcoDir(const char* dir);
    std::uint32_t GetChosenObject() const { return chosenObject_; }
    void ResetChoice();

    // aVisualObject
    void Draw() override;
    std::uint32_t MouseLeftEvent(std::int32_t x, std::int32_t y) override;
    std::uint32_t MouseMoveEvent(std::int32_t x, std::int32_t y) override;
    std::uint32_t MouseLeftDownEvent(std::int32_t x, std::int32_t y) override;
    std::uint32_t KeyEvent(std::int32_t key) override;
    bool Alloc() override;
    bool DeAlloc() override;
    // A list is rebuilt by the scripts: nothing is read or written.
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough) override;
    void ForgetDrawFailures() override;

    // What tests and the state around the list read.
    std::int32_t GetItemCount() const { return itemCount_; }
    std::int32_t GetFirst() const { return first_; }
    std::int32_t GetChosenIndex() const { return chosenIndex_; }
    std::int32_t GetPreviousChosenIndex() const { return previousChosenIndex_; }
    std::int32_t GetVisibleCount() const { return visibleCount_; }
    std::uint32_t GetLayout() const { return layout_; }
    std::uint8_t GetAllocated() const { return allocated_; }
    std::uint8_t GetReadSource() const { return readSource_; }
    const char* GetIcoDir() const;
    aObject* GetItem(std::int32_t index) const;
    aImageHandle* GetEntry(std::int32_t index) const;
    const std::vector<std::unique_ptr<aHotSpot>>& GetHotSpots() const { return hotSpots_; }
    aImageHandle* GetImage(Image which) const { return images_[which].get(); }
    const aText* GetLine(int which) const { return (which == 0 ? firstLine_ : secondLine_).get(); }
    // The line (0 or 1) drawn last in a visible slot; null before the slot
    // was drawn.
    const aText* GetSlotLine(std::int32_t slot, int which) const;

    // The application is about to delete the object: its items leave the
    // list without raising anything.
    void ForgetObject(const aObject* object) override;

private:
    // One listed object and its picture; the still images the list made are
    // its own, a bag animation's frame stays with its animation.
    struct Item {
        aObject* object = nullptr;
        aImageHandle* entry = nullptr;
        std::unique_ptr<aImageHandle> owned;
    };
    // The two lines drawn for one visible slot, measured when their text
    // changes rather than on every frame.
    struct SlotLines;

    // Sets or clears the choice by index and object.
    void SetChoice(std::int32_t index, std::uint32_t object);
    // "%sData\%s\Visual\" from the install path and the current space.
    static std::string DefaultIconDir();
    // The picture file of an item: icon directory, icon name, the picture
    // format's ending.
    std::string PicturePath(const aObject& object) const;
    // Removes item index and its entry (deleted when the list made it).
    void RemoveAt(std::int32_t index);
    void DrawImage(Image which, std::int32_t x, std::int32_t y) const;
    void DrawItems(std::int32_t end);
    void DrawPicture();
    // The first switched-on hot spot under the point, or null.
    const aHotSpot* HitTest(std::int32_t x, std::int32_t y) const;

    std::uint8_t allocated_ = 0;
    std::unique_ptr<aString> iconDir_;
    // Newest first.
    std::vector<Item> items_;
    std::vector<std::unique_ptr<aHotSpot>> hotSpots_;
    std::array<std::unique_ptr<aImageHandle>, kImageCount> images_;
    std::int32_t originX_ = 0, originY_ = 0;
    std::int32_t backgroundX_ = 0, backgroundY_ = 0;
    std::int32_t itemX_ = 0, itemY_ = 0;
    std::int32_t itemWidth_ = 0, itemHeight_ = 0;
    std::int32_t pitch_ = 0;
    std::int32_t gap_ = 0;
    std::int32_t upImageX_ = 0, upImageY_ = 0, downImageX_ = 0, downImageY_ = 0;
    std::int32_t upX_ = 0, upY_ = 0, upW_ = 0, upH_ = 0;
    std::int32_t downX_ = 0, downY_ = 0, downW_ = 0, downH_ = 0;
    std::int32_t pictureX_ = 0, pictureY_ = 0;
    std::int32_t pictureFormat_ = 0;
    std::uint8_t pictureOption_ = 0;
    std::int32_t markX_ = 0, markY_ = 0;
    std::uint32_t layout_ = 0;
    std::int32_t visibleCount_ = 0;
    std::int32_t first_ = 0;
    std::int32_t itemCount_ = 0;
    std::uint32_t chosenObject_ = 0;
    std::int32_t chosenIndex_ = -1;
    std::int32_t previousChosenIndex_ = -1;
    std::uint8_t readSource_ = 'e';
    std::unique_ptr<aText> firstLine_, secondLine_;
    std::int32_t fontId_ = 1;
    std::int32_t normalR_ = 200, normalG_ = 200, normalB_ = 30;
    std::int32_t chosenR_ = 255, chosenG_ = 255, chosenB_ = 255;
    std::int32_t backR_ = 0, backG_ = 0, backB_ = 0;

    std::vector<std::unique_ptr<SlotLines>> slots_;
    // The entry whose picture could not be read: not tried again until the
    // choice changes or the list is allocated anew, since every frame would
    // add a line to the log.
    const aImageHandle* failedPicture_ = nullptr;
};
