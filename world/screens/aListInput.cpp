// The bar opened and closed, its clicks and the pointer resting on it.
#include "world/screens/aList.h"

#include <algorithm>
#include <string>

#include "engine/animation/aAnimationImage.h"
#include "engine/sound/CNoice.h"
#include "engine/video/aText.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

namespace {

// The keyword sounds stopped by the bar are reported with this code.
constexpr std::int32_t kKeywordSoundStop = 1024;
// While 99901 is set no act hears a media end; the bar clears both.
constexpr std::uint32_t kMediaEndMute = 99901;
constexpr std::uint32_t kBagState = 99902;
constexpr std::int32_t kScreenWidth = 640;
// Pixels left free between the lower edge of an item's name and the top of its icon.
constexpr std::int32_t kTooltipGap = 4;
// Keyword names appear at this one point, whichever slot the pointer rests on.
constexpr std::int32_t kKeywordNameX = 360, kKeywordNameY = 65;

}  // namespace

// Restarts the icon animations of both lists from one common tick, then looks for the keyword
// record of the current place: the active rotation's id, or the puzzle's when there is no
// rotation. Without a match currentKeywords_ stays null, and ChooseKeyword and the keyword names
// in Hover then do nothing.
void aList::Open() {
    open_ = 1;
    // The tooltip's missing font is told once an opening, as a missing icon.
    if (tooltip_) tooltip_->ForgetMissingFont();
    const std::uint32_t now = plat::TickCount();
    for (std::vector<Entry>* list : {&items_, &actionItems_})
        for (Entry& entry : *list)
            if (entry.animation) entry.animation->Start(now);
    // Dropped before the early returns below, so none of them leaves the record of the place where
    // the bar was last opened.
    currentKeywords_ = nullptr;
    aApplication* app = GetApplication();
    if (!app) return;
    std::int32_t place = 0;
    if (aRotation* node = app->GetActRot())
        place = static_cast<std::int32_t>(node->Id());
    else if (aPuzzle* puzzle = app->GetActPuz())
        place = static_cast<std::int32_t>(puzzle->Id());
    if (place == 0) return;
    // Null entries are gaps that SetKeywordRecord and Load leave in the list; where two records
    // name the same place, the first one is used.
    for (const auto& record : keywords_)
        if (record && record->place == place) {
            currentKeywords_ = record.get();
            return;
        }
}

// An id that ChooseKeyword has set to 0 is passed over, so the sound of a keyword chosen earlier
// is not cut off when the bar is closed again.
void aList::StopKeywordSounds() {
    if (currentKeywords_) {
        if (aApplication* app = GetApplication())
            for (std::int32_t id : currentKeywords_->ids)
                if (id != 0) app->SouSto(static_cast<std::uint32_t>(id), kKeywordSoundStop);
    }
    slotSoundFlags_ = {};
}

// On a bar already closed nothing happens, so a second call neither unfreezes the rotation nor
// moves the pointer again.
void aList::Close() {
    if (!open_) return;
    StopKeywordSounds();
    aApplication* app = GetApplication();
    if (app) {
        app->VarSetByte(kMediaEndMute, 0);
        app->VarSetByte(kBagState, 0);
    }
    open_ = 0;
    // The entries stay in their lists and just give up their pictures; DrawIcon loads a still
    // again when the bar is next drawn.
    for (std::vector<Entry>* list : {&items_, &actionItems_})
        for (Entry& entry : *list) ReleaseIcon(entry);
    showMenuHighlight_ = showScreenHighlight_ = showButtonHover_ = false;
    if (app) app->UnfreezeRot();
    if (plat::Current().window) plat::GameWindow().WarpPointer(320, 240);
}

// Where two controls overlap, the earlier one in the list gets the mouse. The pointer returned
// still belongs to controls_.
aHotSpot* aList::ControlAt(std::int32_t x, std::int32_t y) const {
    for (const auto& control : controls_)
        if (control && control->IsIn(x, y)) return control.get();
    return nullptr;
}

// A strip scrolls only where there is something to bring into view, so the
// view never runs past the last slot's worth of items.
bool aList::ScrollLeft() {
    if (firstShown_ <= 0) return false;
    --firstShown_;
    // Also starts the waiting time in Hover anew, so a click on an arrow is not followed at once
    // by a hover step.
    lastScroll_ = plat::TickCount();
    return true;
}

// With 8 items and 6 slots firstShown_ can reach 2: there 2 + 6 is no longer below 8, and the last
// item stands in the last slot.
bool aList::ScrollRight() {
    if (firstShown_ + slotCount_ >= static_cast<std::int32_t>(items_.size())) return false;
    ++firstShown_;
    lastScroll_ = plat::TickCount();
    return true;
}

// Slots count from 1, so slot 3 reads ids[2]. The handler hears of the keyword first, then the bar
// closes, the keyword's sound starts and its slot is emptied, so it cannot be chosen a second
// time.
std::int32_t aList::ChooseKeyword(std::int32_t slot) {
    if (!currentKeywords_ || slot < 1 || slot > 4) return kClickNothing;
    const auto index = static_cast<std::size_t>(slot - 1);
    // A used slot is empty: no handler hears of keyword 0.
    const std::int32_t keyword = currentKeywords_->ids[index];
    if (keyword == 0) return kClickNothing;
    aApplication* app = GetApplication();
    if (!app) return kClickNothing;
    // The record stays where it is while the handler runs, but the handler
    // may reset the world and free it: only the pointer read afterwards is
    // trusted.
    aKeywordRecord* record = currentKeywords_;
    if (const aSpaceHandlers* h = app->GetHandlers().Space(app->GetSpace()); h && h->keywordChosen)
        h->keywordChosen(*app, keyword);
    // Close stops the sounds of the ids in the record, this keyword's among them, so it has to
    // come before SouPla.
    Close();
    // In mode 4 the choice ends here: no sound is started and the slot keeps its keyword.
    if (app->GetMode() == 4) return kClickChosen;
    const auto id = static_cast<std::uint32_t>(keyword);
    app->SouSetVol(id, 100);
    app->SouPla(id, 1);
    // Set after Close, because StopKeywordSounds clears all the flags.
    slotSoundFlags_[index] = 1;
    // A handler that called ClearKeywordRecords has made currentKeywords_ null; the comparison
    // then fails and nothing is written through the old pointer.
    if (currentKeywords_ == record && record) {
        record->ids[index] = 0;
        record->names[index].fill(0);
    }
    return kClickChosen;
}

// The control's extra value selects the action, and its cursor id says which slot or entry is
// meant. An empty place or an arrow that cannot scroll gives kClickNothing, the same as a click
// beside the controls.
std::int32_t aList::Click(std::int32_t x, std::int32_t y) {
    aHotSpot* control = ControlAt(x, y);
    if (!control) return kClickNothing;
    const std::int32_t value = control->GetCursorId();
    switch (control->GetExtra()) {
        case kActionSlot:
            return ChooseKeyword(value);
        case kScrollLeft:
            return ScrollLeft() ? kClickScrolled : kClickNothing;
        case kScrollRight:
            return ScrollRight() ? kClickScrolled : kClickNothing;
        case kMenuButton:
            // The result is the same with or without a hook, so the caller learns of the press
            // either way.
            if (menuHook_) menuHook_();
            return kClickMenu;
        case kItemScreen:
            if (itemScreenHook_) itemScreenHook_();
            return kClickItemScreen;
        case kHoverButton:
            return kClickHoverButton;
        case kItemSlot: {
            // The slot counts from the scrolled view: slot 2 with firstShown_ at 3 is item 5. The
            // sum is made in 64 bits so that it cannot overflow.
            const std::int64_t index = static_cast<std::int64_t>(value) + firstShown_;
            if (index < 0 || index >= static_cast<std::int64_t>(items_.size())) return kClickNothing;
            held_ = EntryId(items_[static_cast<std::size_t>(index)]);
            return kClickChosen;
        }
        case kActionItem: {
            if (value < 0 || static_cast<std::size_t>(value) >= actionItems_.size()) return kClickNothing;
            const std::int32_t id = EntryId(actionItems_[static_cast<std::size_t>(value)]);
            // addII can leave entries without an object in front of a filled slot; a click on one
            // must not empty the hand.
            if (id == 0) return kClickNothing;
            held_ = id;
            return kClickChosen;
        }
        default:
            return kClickNothing;
    }
}

// The text is drawn twice, black first and then white one pixel up and to the left, which leaves
// the black as a shadow. For 100, 50 the white copy stands at 99, 49.
void aList::ShowTooltip(const char* text, std::int32_t x, std::int32_t y) {
    if (!tooltip_) return;
    tooltip_->SetText(text);
    tooltip_->SetPosition(x, y);
    tooltip_->SetColor(0, 0, 0);
    DrawTextOnScreen(tooltip_.get());
    tooltip_->SetPosition(x - 1, y - 1);
    tooltip_->SetColor(255, 255, 255);
    DrawTextOnScreen(tooltip_.get());
}

// Answers 1 as soon as a control is hit, even when it has nothing to show. The buttons just set
// flags here, which the next Update draws and clears.
std::int32_t aList::Hover(std::int32_t x, std::int32_t y) {
    aHotSpot* control = ControlAt(x, y);
    if (!control) return 0;
    const std::int32_t value = control->GetCursorId();
    const std::uint32_t now = plat::TickCount();
    const Entry* item = nullptr;
    switch (control->GetExtra()) {
        case kScrollLeft:
            // A resting pointer scrolls one step per scrollPeriod_, since ScrollLeft stamps
            // lastScroll_ with each step it makes.
            if (now - lastScroll_ >= scrollPeriod_) ScrollLeft();
            break;
        case kScrollRight:
            if (now - lastScroll_ >= scrollPeriod_) ScrollRight();
            break;
        case kMenuButton:
            showMenuHighlight_ = true;
            break;
        case kItemScreen:
            showScreenHighlight_ = true;
            break;
        case kHoverButton:
            showButtonHover_ = true;
            break;
        case kItemSlot: {
            const std::int64_t index = static_cast<std::int64_t>(value) + firstShown_;
            if (index >= 0 && index < static_cast<std::int64_t>(items_.size()))
                item = &items_[static_cast<std::size_t>(index)];
            break;
        }
        case kActionItem:
            if (value >= 0 && static_cast<std::size_t>(value) < actionItems_.size())
                item = &actionItems_[static_cast<std::size_t>(value)];
            break;
        case kActionSlot: {
            if (!currentKeywords_ || value < 1 || value > 4) break;
            aApplication* app = GetApplication();
            // While a dialogue sound is playing the name is held back, unless the mute variable is
            // set to 1.
            if (app && app->SouKinIsPla(CNoice::kDialogue) && app->VarGetByte(kMediaEndMute) != 1) break;
            const auto& name = currentKeywords_->names[static_cast<std::size_t>(value - 1)];
            // The search stops at the end of the array, so a name that fills its field without a
            // zero is still read within bounds.
            const std::string text(name.data(), std::find(name.begin(), name.end(), '\0'));
            if (!text.empty()) ShowTooltip(text.c_str(), kKeywordNameX, kKeywordNameY);
            break;
        }
        default:
            break;
    }
    if (item && item->object && item->object->GetName()[0] != '\0' && tooltip_) {
        // The text is set before measuring, so Width and Height are those of this name and not of
        // the one shown before.
        tooltip_->SetText(item->object->GetName());
        const std::int32_t width = tooltip_->Width();
        // centreX and top are where DrawIcon last put the icon. A name 100 wide over an icon
        // centred at 620 would start at 570 and is moved to 540; one wider than the screen starts
        // at 0.
        std::int32_t left = item->centreX - width / 2;
        left = std::max(0, std::min(left, kScreenWidth - width));
        ShowTooltip(item->object->GetName(), left, item->top - kTooltipGap - tooltip_->Height());
    }
    return 1;
}
