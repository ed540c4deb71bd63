// The inventory bar (the bag): its geometry, pictures, controls, the item
// held on the cursor, and its items and action slots. The application makes
// it at start-up with fixed geometry; the frame draws it while it is open.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/aShellClient.h"

class aAnimationImage;
class aFileIo;
class aHotSpot;
class aImage;
class aObject;
class aText;

// The keywords of one place (a node or a close-up), stored as is in the
// save file: 4 + 16 + 4 * 255 bytes.
struct aKeywordRecord {
    static constexpr std::size_t kNameSize = 255;
    static constexpr std::size_t kSize = 1040;
    std::int32_t place = 0;
    std::array<std::int32_t, 4> ids{};
    std::array<std::array<char, kNameSize>, 4> names{};
};

class aList final : public aShellBag {
public:
    // The control codes, carried in each control's extra value.
    static constexpr std::int32_t kScrollLeft = 1001;
    static constexpr std::int32_t kScrollRight = 1002;
    static constexpr std::int32_t kMenuButton = 1003;
    static constexpr std::int32_t kItemSlot = 1004;
    static constexpr std::int32_t kItemScreen = 1005;
    static constexpr std::int32_t kHoverButton = 1006;
    static constexpr std::int32_t kActionSlot = 1007;
    static constexpr std::int32_t kActionItem = 1008;
    // Every control is a hot spot of this kind.
    static constexpr std::int32_t kControlKind = 1000;
    // Nine names are loaded, one more than the eight pictures the bar was
    // once said to hold.
    static constexpr std::size_t kImageCount = 9;

    aList();
    ~aList() override;
    aList(const aList&) = delete;
    aList& operator=(const aList&) = delete;

    // Geometry, set once by the application before the pictures and the
    // controls.
    void SetOrigin(std::int32_t x, std::int32_t y);
    void SetSlotRect(std::int32_t left, std::int32_t top, std::int32_t height, std::int32_t width);
    void SetBackgroundOffset(std::int32_t x, std::int32_t y);
    void SetSlotCount(std::int32_t count);
    void SetLeftStrip(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    void SetRightStrip(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    void SetLeftArrow(std::int32_t x, std::int32_t y);
    void SetRightArrow(std::int32_t x, std::int32_t y);
    void SetHighlightOffset(std::int32_t x, std::int32_t y);
    // The period of automatic scrolling; the last scroll step is now.
    void SetScrollPeriod(std::uint32_t ms);
    std::uint32_t GetScrollPeriod() const { return scrollPeriod_; }
    std::uint32_t GetLastScroll() const { return lastScroll_; }

    // Loads the bar's pictures from LIST (the install directory's for 'e',
    // the art archive's for 'f') and makes the tooltip text; false at the
    // first that fails, the ones after it not tried. The six further names
    // are accepted and not used: the application passes them empty.
    bool openImage(const char* background, const char* n1, const char* n2, const char* n3, const char* n4,
                   const char* n5, const char* n6, const char* highlight, char source);
    // Builds the controls from the geometry, in their fixed order.
    bool InitControls();
    const std::vector<std::unique_ptr<aHotSpot>>& GetControls() const { return controls_; }
    // The picture at an index of openImage's order: background, highlight,
    // action background, second highlight, button hover, four action
    // buttons; null before it is loaded.
    const aImage* GetImage(std::size_t index) const;
    char GetSource() const { return source_; }

    // aShellBag
    bool IsOpen() override { return open_ != 0; }
    void Update() override;
    // Nothing to do for a closed bar.
    void Close() override;

    // Click results.
    static constexpr std::int32_t kClickNothing = 0;
    static constexpr std::int32_t kClickChosen = 1;
    static constexpr std::int32_t kClickScrolled = 2;
    static constexpr std::int32_t kClickMenu = 3;
    static constexpr std::int32_t kClickHoverButton = 4;
    static constexpr std::int32_t kClickItemScreen = 5;

    // Shows the bar: bag animations restart now and the keyword record of
    // the active node (or else the active close-up) becomes current.
    void Open();
    // A click on the bar at a screen point; one of the kClick results.
    std::int32_t Click(std::int32_t x, std::int32_t y);
    // The pointer resting on the bar; 1 when it is over a control, else 0.
    std::int32_t Hover(std::int32_t x, std::int32_t y);

    // What result 3 (the menu button: save and go to the main menu) and
    // result 5 (the button of the item screen 97000, through the system
    // space's bag use of item 97001) run. Click calls them before it
    // returns; the application fills them, and nothing runs while they are
    // empty.
    void SetMenuHook(std::function<void()> hook) { menuHook_ = std::move(hook); }
    void SetItemScreenHook(std::function<void()> hook) { itemScreenHook_ = std::move(hook); }

    // Puts the object at the front of the items; nothing when it is there.
    bool add(std::int32_t id);
    // Puts the object in action slot 0 to 3, replacing what is there.
    bool addII(std::int32_t id, std::int32_t slot);
    // The first item with the id leaves the bag.
    bool rem(std::int32_t id);
    // Takes the id out of the action slots, which keep their places.
    void remFromActions(std::int32_t id);
    // Empties the items.
    bool remAll();
    // Empties the action menu.
    bool remAllII();
    bool isIn(std::int32_t id);
    bool BagIsIn(std::int32_t id) { return isIn(id); }
    // The item ids, newest first, and the action slots' ids (0 for empty).
    std::int32_t GetItemId(std::size_t index) const;
    std::int32_t GetActionId(std::size_t index) const;

    // The keyword records by index; a null entry is an empty one.
    std::size_t GetKeywordRecordCount() const { return keywords_.size(); }
    const aKeywordRecord* GetKeywordRecord(std::size_t index) const;
    // Stores a copy at the index, padding with empty entries.
    bool SetKeywordRecord(std::size_t index, const aKeywordRecord& record);
    // The record of the place where the bar was opened, or null.
    const aKeywordRecord* GetCurrentKeywords() const { return currentKeywords_; }
    // Forgets every record and the current one.
    void ClearKeywordRecords();

    // Stops the current record's keyword sounds (code 1024) and clears the
    // slot sound flags, as Close and the right button do.
    void StopKeywordSounds();

    // mode 1 reads the bag's record, any other mode writes it: the items
    // last to first, the action slots, the keyword records, the clicked
    // object. Reading forgets the keyword records first and adds to the
    // items and slots; a failed read may leave part of the record read, and
    // the save loader then resets the world. The tick is the save loader's
    // common argument; nothing in the bag's record is timed.
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t tick);

    std::size_t GetItemCount() const { return items_.size(); }
    std::size_t GetActionCount() const { return actionItems_.size(); }
    std::int32_t GetFirstShown() const { return firstShown_; }

    // The clicked object: the item held on the cursor, 0 when none.
    std::int32_t GetHeld() const { return held_; }
    void SetHeld(std::int32_t id) { held_ = id; }
    // Makes the id the clicked object when the application has an object
    // with it; else logs and leaves the clicked object as it was.
    bool SetObjectClicked(std::int32_t id);
    // The item released last.
    std::int32_t GetLastHeld() const { return lastHeld_; }
    void SetLastHeld(std::int32_t id) { lastHeld_ = id; }

private:
    // An item or an action slot: the object and its icon, the object's bag
    // animation when it has one, else a still picture read from path.
    struct Entry {
        aObject* object = nullptr;  // null: an empty action slot
        aAnimationImage* animation = nullptr;
        std::unique_ptr<aImage> still;
        std::string path;
        // Noted when the icon is drawn: where the tooltip goes.
        std::int32_t centreX = 0, top = 0;
        // A still picture that could not be read is not tried again until
        // the bar closes, so a missing file logs once per opening.
        bool loadFailed = false;
    };
    // The icon of an object; false when there is none.
    bool MakeIcon(Entry& entry, aObject& object);
    // The entry of an object with its icon; false, with the line for what is
    // missing, when there is no such object or no icon.
    bool MakeEntry(Entry& entry, std::int32_t id, const char* noObject, const char* noIcon);
    // Frees a still icon's pixels, stops an animated one.
    static void ReleaseIcon(Entry& entry);
    // Draws the icon centred in the slot and notes where.
    void DrawIcon(Entry& entry, std::int32_t slot);
    static std::int32_t EntryId(const Entry& entry);
    // The first control that holds the point, or null.
    aHotSpot* ControlAt(std::int32_t x, std::int32_t y) const;
    bool ScrollLeft();
    bool ScrollRight();
    // The action slot's keyword (slot 1 to 4) goes to the space's handler.
    std::int32_t ChooseKeyword(std::int32_t slot);
    // Draws the tooltip text black at (x, y), then white a pixel up and left.
    void ShowTooltip(const char* text, std::int32_t x, std::int32_t y);
    bool Load(aFileIo& fp, std::uint32_t tick);
    bool Save(aFileIo& fp);

    std::vector<Entry> items_;
    std::vector<std::unique_ptr<aHotSpot>> controls_;
    std::int32_t originX_ = 0, originY_ = 0;
    std::int32_t slotLeft_ = 0, slotTop_ = 0, slotHeight_ = 0, slotWidth_ = 0;
    std::int32_t slotCount_ = 0;
    std::int32_t firstShown_ = 0;
    std::int32_t backgroundX_ = 0, backgroundY_ = 0;
    std::array<std::int32_t, 4> leftStrip_{}, rightStrip_{};
    std::int32_t leftArrowX_ = 0, leftArrowY_ = 0, rightArrowX_ = 0, rightArrowY_ = 0;
    std::int32_t highlightX_ = 0, highlightY_ = 0;
    std::uint8_t open_ = 0;
    std::int32_t held_ = 0;
    std::int32_t lastHeld_ = 0;
    std::uint32_t scrollPeriod_ = 0, lastScroll_ = 0;
    std::unique_ptr<aText> tooltip_;
    char source_ = 'e';
    std::array<std::unique_ptr<aImage>, kImageCount> images_;
    std::vector<Entry> actionItems_;
    std::array<std::uint8_t, 4> slotSoundFlags_{};
    std::vector<std::unique_ptr<aKeywordRecord>> keywords_;
    aKeywordRecord* currentKeywords_ = nullptr;
    // The highlights the hover of this frame asked for: the menu button,
    // the item screen button, the button 1006.
    bool showMenuHighlight_ = false, showScreenHighlight_ = false, showButtonHover_ = false;
    std::function<void()> menuHook_, itemScreenHook_;
};
