// The keyword box: the conversation menu. A column of keyword lines on a
// close-up; pressing one reports it to the scripts, plays its dialogue,
// takes it from the offer and adds its follow-up keywords. What is left of
// each set is remembered, so a set opened again goes on where it was left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/model/aVisualObject.h"
#include "world/screens/aKeyword.h"

class aHotSpot;
class aImageHandle;
class aText;

class aVisualObjectBox final : public aVisualObject {
public:
    // Record sizes of LoadSave.
    static constexpr std::int32_t kKeywordRecord = 66;
    static constexpr std::int32_t kSetRecord = 20;
    static constexpr std::int32_t kTextField = 50;
    // The keyword sets' file, in the install directory.
    static constexpr const char* kFileName = "keywords.ini";
    // Cursor over a line.
    static constexpr std::int32_t kLineCursor = 57;
    // Events raised to the scripts.
    static constexpr std::int32_t kChosen = 6;
    static constexpr std::int32_t kUsedUp = 7;

    aVisualObjectBox();
    ~aVisualObjectBox() override;
    aVisualObjectBox(const aVisualObjectBox&) = delete;
    aVisualObjectBox& operator=(const aVisualObjectBox&) = delete;

    // The text is not used; the read source picks loose files ('e') or the
    // art archive for the background strip.
    bool Init(const char* text, std::uint8_t readSource);
    void Show(std::int32_t set, std::int32_t x, std::int32_t y);
    void Hide();

    void Draw() override;
    std::uint32_t MouseLeftEvent(std::int32_t x, std::int32_t y) override;
    std::uint32_t MouseMoveEvent(std::int32_t x, std::int32_t y) override;
    std::uint32_t MouseLeftDownEvent(std::int32_t x, std::int32_t y) override;
    std::uint32_t KeyEvent(std::int32_t key) override;
    bool Alloc() override;
    bool DeAlloc() override;
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough) override;
    void ForgetDrawFailures() override;

    const std::vector<aKeyword>& Offered() const { return offered_; }
    const std::vector<aKeyword>& FollowUp() const { return followUp_; }
    const std::vector<aKeywordSet>& Remembered() const { return remembered_; }
    const std::vector<std::unique_ptr<aText>>& Lines() const { return lines_; }
    const std::vector<std::unique_ptr<aHotSpot>>& HotSpots() const { return hotSpots_; }
    aImageHandle* GetBackground() const { return background_.get(); }
    std::int32_t GetShown() const { return shown_; }
    std::int32_t GetCurrentSet() const { return currentSet_; }
    std::int32_t GetX() const { return x_; }
    std::int32_t GetY() const { return y_; }
    std::uint8_t GetAllocated() const { return allocated_; }
    std::uint8_t GetReadSource() const { return readSource_; }

private:
    // Set s of keywords.ini; empty without the file or the set.
    static std::vector<aKeyword> ReadSet(std::int32_t set);
    void ReadFollowUpSet(std::int32_t set);
    // A remembered set's keywords into the offer; false when none has the
    // id.
    bool Recall(std::int32_t set);
    void Remember();
    bool IsRemembered(std::int32_t set) const;
    void Pick(std::size_t index, std::int32_t id);
    void Rebuild();
    void Clear();
    // Raises a visual-object event to the scripts; false when the box was
    // deleted meanwhile.
    bool Raise(std::int32_t code, std::int32_t a, std::int32_t b);

    std::uint8_t allocated_ = 0;
    std::uint8_t readSource_ = 'e';
    std::vector<std::unique_ptr<aHotSpot>> hotSpots_;
    std::vector<std::unique_ptr<aText>> lines_;
    std::vector<aKeyword> offered_;
    std::vector<aKeyword> followUp_;
    std::vector<aKeywordSet> remembered_;
    std::unique_ptr<aImageHandle> background_;
    std::int32_t shown_ = 0;
    std::int32_t currentSet_ = 0;
    std::int32_t x_ = 0, y_ = 0;
    std::uint8_t firstShow_ = 1;
    // Cleared by the destructor: a handler of an event may delete the box.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
