/*
 * Shows a scrollable list of world objects: a background, two scroll buttons, a window of object
 * names with marks, and the picture of the chosen object. Init creates the image handles and text
 * lines, the setters store places, colours and font, MakeHotSpots turns the places into click
 * areas, and Alloc reads the list's own pictures, which stay undrawn until then. Add, Rem, RemAll
 * and ForgetObject change items_ and bring itemCount_, first_ and the choice into step with it. A
 * click goes through HitTest, moves first_ or sets the choice, and is reported to the application;
 * the next Draw shows the result.
 */
#include "world/screens/aVisualObjectList.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/animation/aAnimationImage.h"
#include "engine/animation/aImageHandle.h"
#include "engine/core/aErrorLog.h"
#include "engine/core/aString.h"
#include "engine/video/aText.h"
#include "engine/video/aVideoDevice.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"

namespace {

// The parts of Init's eleven pictures, in order, as its failure lines name
// them.
constexpr const char* kMissingImage[aVisualObjectList::kImageCount] = {
    "aVisualObjectList::Init -> bgrImg == NULL",  "aVisualObjectList::Init -> bUpGun == NULL",
    "aVisualObjectList::Init -> bUpGur == NULL",  "aVisualObjectList::Init -> bUpGus == NULL",
    "aVisualObjectList::Init -> bUpGua == NULL",  "aVisualObjectList::Init -> bDnGun == NULL",
    "aVisualObjectList::Init -> bDnGur == NULL",  "aVisualObjectList::Init -> bDnGus == NULL",
    "aVisualObjectList::Init -> bDnGua == NULL",  "aVisualObjectList::Init -> cliImgP == NULL",
    "aVisualObjectList::Init -> cliImgA == NULL",
};

// The list's own pictures are still images of the current space, whatever
// the constructor's values 1000, 0, 5 and 4 stand for.
constexpr std::int32_t kImageOrder = 1000;
constexpr std::uint8_t kImageLoadFrom = 5;
constexpr std::uint8_t kImageFormat = 4;

// Alloc passes the stored read source through here, so that Load receives one of two values: 'e'
// stays 'e' and anything else becomes 'f'.
char LoadSource(std::uint8_t readSource) { return readSource == 'e' ? 'e' : 'f'; }

// An empty name marks a picture this list does without. Init turns a null name into "", and both
// Alloc and DrawImage then pass over the handle instead of failing.
bool Named(const aImageHandle* image) { return image && image->GetNameID()[0] != '\0'; }

// The two lines of an object's name: before and after its first '#'.
void SplitName(const char* name, std::string& first, std::string& second) {
    // "Iron#Key" gives "Iron" and "Key", and "a#b#c" gives "a" and "b#c", as the search stops at
    // the first '#'. Without a '#' the second string must be cleared, because DrawItems reuses the
    // same two strings from one item to the next.
    const char* hash = std::strchr(name, '#');
    if (!hash) {
        first.assign(name);
        second.clear();
        return;
    }
    first.assign(name, static_cast<std::size_t>(hash - name));
    second.assign(hash + 1);
}

}  // namespace

// The two text lines kept for one visible slot, not for one item. After scrolling, a slot meets
// another object's name, and DrawItems compares name and fontId to know that the lines must be set
// again.
struct aVisualObjectList::SlotLines {
    std::string name;  // the object name the lines were measured for
    std::int32_t fontId = -1;
    aText first, second;
};

aVisualObjectList::aVisualObjectList() = default;

// Defined here rather than in the header because SlotLines is complete only in this file, and
// destroying slots_ needs the whole type.
aVisualObjectList::~aVisualObjectList() {
    iconDir_.reset();
    // The objects stay the application's; only the still images the list
    // made go with it.
    items_.clear();
    hotSpots_.clear();
    for (auto& image : images_) image.reset();
    firstLine_.reset();
    secondLine_.reset();
}

// The folder ends in a backslash because PicturePath appends the icon name directly. With an
// application the folder depends on its current space directory, so the result can differ from one
// call to the next.
std::string aVisualObjectList::DefaultIconDir() {
    aApplication* app = GetApplication();
    if (!app) return "Data\\\\Visual\\";
    return app->GetInstallPath() + "Data\\" + app->GetActSpaDirNam() + "\\Visual\\";
}

// Prepares handles and text lines; the picture files are read later, by Alloc. On false the parts
// made so far stay in place, and the later ones are missing, which the drawing code and setters
// check for.
bool aVisualObjectList::Init(std::uint32_t layout, const char* imageDir, const char* iconDir,
                             const std::array<const char*, kImageCount>& names, std::uint8_t loadOption,
                             std::uint8_t readSource) {
    readSource_ = readSource;
    aApplication* app = GetApplication();

    iconDir_.reset(new (std::nothrow) aString((iconDir && *iconDir ? std::string(iconDir) : DefaultIconDir()).c_str()));
    if (!iconDir_) {
        ErrorLog.Error(kWorldErrorCode, "aVisualObjectList::Init -> icoDir == NULL");
        return false;
    }

    // A folder given by the caller wins. Otherwise source 'e' leads to the VISUAL folder of the
    // current space below the install path, and any other source to "\VISUAL\". Alloc joins folder
    // and file name without a separator, so a caller's folder has to end in one.
    std::string images;
    if (imageDir && *imageDir)
        images = imageDir;
    else if (readSource == 'e')
        images = (app ? app->GetInstallPath() : std::string()) + "DATA\\" + (app ? app->GetActSpaDirNam() : "") +
                 "\\VISUAL\\";
    else
        images = "\\VISUAL\\";

    layout_ = layout;

    const auto space = static_cast<std::uint8_t>(app ? app->GetSpace() : 0);
    for (std::size_t i = 0; i < kImageCount; ++i) {
        images_[i].reset(new (std::nothrow) aImageHandle(names[i] ? names[i] : "", 0, 0, 1, loadOption, kImageOrder,
                                                         0, space, kImageLoadFrom, kImageFormat, readSource));
        if (!images_[i]) {
            ErrorLog.Error(kWorldErrorCode, kMissingImage[i]);
            return false;
        }
        images_[i]->SetDirectory(images.c_str());
    }

    // Holds a reference to the member pointer, so that the loop below fills firstLine_ and
    // secondLine_ themselves while each keeps its own error texts.
    struct Line {
        std::unique_ptr<aText>& text;
        const char* noAlloc;
        const char* noInit;
    };
    const Line lines[] = {
        {firstLine_, "aList::openImage -> Can not ALLOC text oaoTxt1 = NULL", "aList::openImage -> Can not Init text1"},
        {secondLine_, "aList::openImage -> Can not ALLOC text oaoTxt2 = NULL", "aList::openImage -> Can not Init text2"},
    };
    for (const Line& line : lines) {
        line.text.reset(new (std::nothrow) aText());
        if (!line.text) {
            ErrorLog.Error(kWorldErrorCode, line.noAlloc);
            return false;
        }
        // Uses the font and colours stored so far. SetFont, SetColors and SetBackgroundColors may
        // therefore be called before Init: they return false then, but their values arrive here.
        if (!line.text->Init("", 0, 0, static_cast<std::uint32_t>(fontId_), normalR_, normalG_, normalB_, backR_,
                             backG_, backB_)) {
            ErrorLog.Error(kWorldErrorCode, line.noInit);
            return false;
        }
    }
    return true;
}

// Draw adds this origin anew each time, but the hot spots hold finished screen coordinates. After
// a move they stay at the old place until MakeHotSpots runs again.
void aVisualObjectList::SetPos(std::int32_t x, std::int32_t y) {
    originX_ = x;
    originY_ = y;
}

void aVisualObjectList::SetBgrOffset(std::int32_t x, std::int32_t y) {
    backgroundX_ = x;
    backgroundY_ = y;
}

// The pitch is the distance from one slot's centre to the next, down or across depending on the
// layout; the gap is the space between an object's two name lines. Click areas follow a change
// only after MakeHotSpots.
void aVisualObjectList::SetItemArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                    std::int32_t pitch, std::int32_t gap) {
    itemX_ = x;
    itemY_ = y;
    itemWidth_ = width;
    itemHeight_ = height;
    pitch_ = pitch;
    gap_ = gap;
}

void aVisualObjectList::SetUpImgOffset(std::int32_t x, std::int32_t y) {
    upImageX_ = x;
    upImageY_ = y;
}

void aVisualObjectList::SetUpHotSpot(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    upX_ = x;
    upY_ = y;
    upW_ = w;
    upH_ = h;
}

void aVisualObjectList::SetDownImgOffset(std::int32_t x, std::int32_t y) {
    downImageX_ = x;
    downImageY_ = y;
}

void aVisualObjectList::SetDownHotSpot(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    downX_ = x;
    downY_ = y;
    downW_ = w;
    downH_ = h;
}

void aVisualObjectList::SetPicture(std::int32_t x, std::int32_t y, std::int32_t format, std::uint8_t option) {
    pictureX_ = x;
    pictureY_ = y;
    pictureFormat_ = format;
    pictureOption_ = option;
}

void aVisualObjectList::SetMarkOffset(std::int32_t x, std::int32_t y) {
    markX_ = x;
    markY_ = y;
}

// MakeHotSpots creates the item areas from this count, so it has to run again after a change. Draw
// uses the new count at once for the window and the down button.
void aVisualObjectList::SetVisibleCount(std::int32_t n) { visibleCount_ = n; }

// The order matters: Draw takes index 0 for the up button, index 1 for the down button and
// everything from 2 on for item slots. Existing spots are dropped first, so the method can be
// repeated after any change of place or size.
void aVisualObjectList::MakeHotSpots() {
    hotSpots_.clear();
    const std::int32_t ox = originX_, oy = originY_;
    hotSpots_.push_back(
        std::make_unique<aHotSpot>(ox + upX_, oy + upY_, ox + upX_ + upW_, oy + upY_ + upH_, 0, kUpButton, 0, 0));
    hotSpots_.push_back(std::make_unique<aHotSpot>(ox + downX_, oy + downY_, ox + downX_ + downW_,
                                                   oy + downY_ + downH_, 0, kDownButton, 0, 0));
    const std::int32_t p = pitch_, w = itemWidth_, h = itemHeight_;
    for (std::int32_t s = 0; s < visibleCount_; ++s) {
        // The centre of slot s along the list. With pitch 40 and item height 30, slot 1 has its
        // centre at 60, and its vertical area runs from 45 to 75 below itemY_. DrawItems computes
        // the same centre, and the two must stay equal for clicks to meet the names.
        const std::int32_t c = s * p + p / 2;
        if (layout_ & kVertical)
            hotSpots_.push_back(std::make_unique<aHotSpot>(ox + itemX_, oy + itemY_ + c - h / 2, ox + itemX_ + w,
                                                           oy + itemY_ + c + h / 2, 0, kItemSlot, s, 0));
        if (layout_ & kHorizontal)
            hotSpots_.push_back(std::make_unique<aHotSpot>(ox + itemX_ + c - w / 2, oy + itemY_,
                                                           ox + itemX_ + c + w / 2, oy + itemY_ + h, 0, kItemSlot, s,
                                                           0));
    }
}

// The colours are stored even when false is returned, which only says that Init has not made the
// text lines yet. DrawItems reads the stored values for each name it draws, so a change shows on
// the next frame.
bool aVisualObjectList::SetColors(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t cr, std::int32_t cg,
                                  std::int32_t cb) {
    normalR_ = r, normalG_ = g, normalB_ = b;
    chosenR_ = cr, chosenG_ = cg, chosenB_ = cb;
    if (!firstLine_ || !secondLine_) return false;
    firstLine_->SetColor(r, g, b);
    secondLine_->SetColor(r, g, b);
    return true;
}

bool aVisualObjectList::SetBackgroundColors(std::int32_t r, std::int32_t g, std::int32_t b) {
    backR_ = r, backG_ = g, backB_ = b;
    if (!firstLine_ || !secondLine_) return false;
    firstLine_->SetBackgroundColor(r, g, b);
    secondLine_->SetBackgroundColor(r, g, b);
    return true;
}

// The slots' own lines are not touched here: DrawItems sees that their fontId differs from the new
// one and sets them again.
bool aVisualObjectList::SetFont(std::int32_t fontId) {
    fontId_ = fontId;
    if (!firstLine_ || !secondLine_) return false;
    firstLine_->SetFont(static_cast<std::uint32_t>(fontId));
    secondLine_->SetFont(static_cast<std::uint32_t>(fontId));
    return true;
}

// ---- content ----

aObject* aVisualObjectList::GetItem(std::int32_t index) const {
    // An index outside the list gives null rather than an error. MouseLeftEvent relies on this
    // when a slot has no item behind it.
    if (index < 0 || index >= static_cast<std::int32_t>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)].object;
}

aImageHandle* aVisualObjectList::GetEntry(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)].entry;
}

// Slots come into being as DrawItems first needs them, so a slot not drawn yet gives null. They
// are not removed when the list shrinks, so a slot past the last item can still hold an earlier
// name.
const aText* aVisualObjectList::GetSlotLine(std::int32_t slot, int which) const {
    if (slot < 0 || slot >= static_cast<std::int32_t>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)])
        return nullptr;
    const SlotLines& lines = *slots_[static_cast<std::size_t>(slot)];
    return which == 0 ? &lines.first : &lines.second;
}

const char* aVisualObjectList::GetIcoDir() const { return iconDir_ && iconDir_->Text() ? iconDir_->Text() : ""; }

// Nothing is put between folder and icon name: the folder has to bring its own closing separator.
// The extension comes from pictureFormat_, so SetPicture must have set the format before paths are
// built.
std::string aVisualObjectList::PicturePath(const aObject& object) const {
    return std::string(GetIcoDir()) + object.GetIcon() + "." + GetImageFileExtension(pictureFormat_);
}

void aVisualObjectList::ResetChoice() { SetChoice(-1, 0); }

// A previous index of -1 tells DrawPicture that no earlier picture has to be freed. Clearing
// failedPicture_ gives a picture that could not be read another try with each new choice.
void aVisualObjectList::SetChoice(std::int32_t index, std::uint32_t object) {
    chosenObject_ = object;
    chosenIndex_ = index;
    previousChosenIndex_ = -1;
    failedPicture_ = nullptr;
}

bool aVisualObjectList::Add(std::int32_t objectId) {
    // An object is listed once: adding it again succeeds without moving it, but still drops the
    // current choice.
    if (IsIn(objectId)) {
        ResetChoice();
        return true;
    }
    aApplication* app = GetApplication();
    aObject* object = app ? app->GetObj(objectId) : nullptr;
    if (!object) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aList::Add -> ObjPtr == NULL", objectId);
        return false;
    }
    Item item;
    item.object = object;
    // For an animated object the entry is borrowed from the animation's active frame and owned
    // stays empty. Otherwise the item owns a still image handle, which goes when the item is
    // erased; its pixels are read by DrawPicture once it is chosen.
    if (aAnimationImage* animation = object->GetBagAnimation()) {
        item.entry = animation->GetFrame(animation->GetActiveFrame());
    } else {
        std::string name = "dummyLS.bmp";
        if (object->GetIcon()[0] != '\0' && plat::Files().Exists(PicturePath(*object)))
            name = std::string(object->GetIcon()) + "." + GetImageFileExtension(pictureFormat_);
        item.owned.reset(new (std::nothrow) aImageHandle(name.c_str(), 0, 0, 1, 0, 2,
                                                         static_cast<std::uint8_t>(pictureFormat_), 'e'));
        item.entry = item.owned.get();
    }
    if (!item.entry) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aList::Add -> aDisObjPtr == NULL", objectId);
        return false;
    }
    // New items go to the front, which moves every other index up by one. The chosen index would
    // then mean another object, so the choice is reset below.
    items_.insert(items_.begin(), std::move(item));
    itemCount_ = static_cast<std::int32_t>(items_.size());
    // Scrolls back to the start when the items no longer fit, so that the one just added is in
    // view.
    if (itemCount_ > visibleCount_) first_ = 0;
    ResetChoice();
    return true;
}

// The index is not checked, so the caller must have found it in the list. Erasing frees the item's
// own still image but leaves itemCount_, first_ and the choice for the caller to put right.
void aVisualObjectList::RemoveAt(std::int32_t index) {
    items_.erase(items_.begin() + index);
}

bool aVisualObjectList::Rem(std::int32_t objectId, std::uint8_t removeFromWorld) {
    std::int32_t index = -1;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].object && static_cast<std::int32_t>(items_[i].object->Id()) == objectId) {
            index = static_cast<std::int32_t>(i);
            break;
        }
    if (index < 0) return false;
    // The item goes first: deleting the object takes it out of every list
    // that still shows it, this one included.
    RemoveAt(index);
    itemCount_ = static_cast<std::int32_t>(items_.size());
    // When what is left fits the window, the list returns to its start. With 6 items, 5 visible
    // and first_ at 1, removing one leaves 5, and first_ becomes 0.
    if (visibleCount_ >= itemCount_) first_ = 0;
    ResetChoice();
    if (removeFromWorld)
        if (aApplication* app = GetApplication()) app->RemObj(objectId);
    return true;
}

bool aVisualObjectList::RemAll(std::uint8_t removeFromWorld) {
    // The ids are collected before the list is emptied, because the items are the way to reach
    // them. The objects are removed from the world last, when this list no longer points to any of
    // them. Without removeFromWorld the vector stays empty and the final loop does nothing.
    std::vector<std::int32_t> ids;
    if (removeFromWorld) {
        ids.reserve(items_.size());
        for (const Item& item : items_)
            if (item.object) ids.push_back(static_cast<std::int32_t>(item.object->Id()));
    }
    items_.clear();
    first_ = 0;
    itemCount_ = 0;
    ResetChoice();
    if (aApplication* app = GetApplication())
        for (std::int32_t id : ids) app->RemObj(id);
    return true;
}

// Compares pointers without reading the object. After an erase the next item has slid into
// position i, so i advances only when nothing was removed. A list that did not hold the object
// keeps its scroll position and choice.
void aVisualObjectList::ForgetObject(const aObject* object) {
    bool changed = false;
    for (std::size_t i = 0; i < items_.size();) {
        if (items_[i].object == object) {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        } else {
            ++i;
        }
    }
    if (!changed) return;
    itemCount_ = static_cast<std::int32_t>(items_.size());
    if (visibleCount_ >= itemCount_) first_ = 0;
    ResetChoice();
}

bool aVisualObjectList::IsIn(std::int32_t objectId) const {
    return std::any_of(items_.begin(), items_.end(), [objectId](const Item& item) {
        return item.object && static_cast<std::int32_t>(item.object->Id()) == objectId;
    });
}

// Compares the whole name, including any '#' that separates its two lines, and with case; a null
// name matches nothing.
bool aVisualObjectList::IsIn(const char* name) const {
    if (!name) return false;
    return std::any_of(items_.begin(), items_.end(),
                       [name](const Item& item) { return item.object && std::strcmp(item.object->GetName(), name) == 0; });
}

bool aVisualObjectList::SetIcoDir(const char* dir) {
    // The new string is built first, so the old folder stays in use if the allocation fails.
    std::unique_ptr<aString> next(
        new (std::nothrow) aString((dir && *dir ? std::string(dir) : DefaultIconDir()).c_str()));
    if (!next) {
        ErrorLog.Error(kWorldErrorCode, "aVisualObjectList::SetIcoDir -> icoDir == NULL");
        return false;
    }
    iconDir_ = std::move(next);
    // A picture missing from the old folder may exist in the new one, so DrawPicture is allowed to
    // try it again.
    failedPicture_ = nullptr;
    return true;
}

// ---- drawing ----

void aVisualObjectList::DrawImage(Image which, std::int32_t x, std::int32_t y) const {
    aImageHandle* image = images_[which].get();
    // A picture without a name or without loaded pixels is passed over, so Draw may run before
    // Alloc or after DeAlloc.
    if (!Named(image) || !image->IsCreated()) return;
    if (aVideoDevice* vd = GetAppVideoDevice()) vd->Update(image, x, y, image->GetLoadOption());
}

void aVisualObjectList::Draw() {
    if (!on) return;
    const std::int32_t ox = originX_, oy = originY_;
    DrawImage(kBackground, ox + backgroundX_, oy + backgroundY_);

    const bool upOn = first_ >= 1;
    DrawImage(upOn ? kUpOn : kUpOff, ox + upImageX_, oy + upImageY_);
    if (!hotSpots_.empty()) upOn ? hotSpots_[0]->SwitchOn() : hotSpots_[0]->SwitchOff();
    // True while items remain below the window: with 7 items and 5 visible, first_ at 1 gives 6 <
    // 7 and the button is on, first_ at 2 gives 7 < 7 and it is off. The sum is taken in 64 bits
    // so that it cannot overflow.
    const bool downOn = static_cast<std::int64_t>(first_) + visibleCount_ < itemCount_;
    DrawImage(downOn ? kDownOn : kDownOff, ox + downImageX_, oy + downImageY_);
    if (hotSpots_.size() > 1) downOn ? hotSpots_[1]->SwitchOn() : hotSpots_[1]->SwitchOff();

    const auto count = static_cast<std::int32_t>(items_.size());
    // One past the last item to draw. The smallest of the three limits keeps DrawItems inside
    // items_ even if itemCount_ and the real size should differ.
    const std::int32_t end = static_cast<std::int32_t>(
        std::min<std::int64_t>({static_cast<std::int64_t>(first_) + visibleCount_, itemCount_, count}));
    DrawItems(end);
    if ((layout_ & kShowPicture) && end > first_) DrawPicture();

    // Slots without an item are switched off. With 3 items in a window of 5, slots 0 to 2 are on
    // and 3 and 4 off; if first_ has passed the end, the difference is not positive and no slot is
    // on.
    for (std::size_t h = 2; h < hotSpots_.size(); ++h) {
        aHotSpot& spot = *hotSpots_[h];
        // The item hot spots carry their slot number.
        spot.GetCursorId() < end - first_ ? spot.SwitchOn() : spot.SwitchOff();
    }
}

void aVisualObjectList::DrawItems(std::int32_t end) {
    if (first_ < 0 || end <= first_ || !(layout_ & (kVertical | kHorizontal))) return;
    const auto visible = static_cast<std::size_t>(end - first_);
    // The vector grows but does not shrink, so lines already set are kept when fewer items are
    // visible for a while.
    if (slots_.size() < visible) slots_.resize(visible);
    const std::int32_t ox = originX_, oy = originY_;
    // The size of the normal mark centres the chosen mark too, so both pictures need the same size
    // to sit at the same place.
    const aImageHandle* mark = images_[kMark].get();
    const std::int32_t markW = mark ? mark->Width() : 0, markH = mark ? mark->Height() : 0;
    std::string first, second;
    for (std::int32_t i = first_; i < end; ++i) {
        const std::int32_t s = i - first_;
        const aObject* object = items_[static_cast<std::size_t>(i)].object;
        if (!object) continue;
        auto& slot = slots_[static_cast<std::size_t>(s)];
        if (!slot) slot = std::make_unique<SlotLines>();
        const char* name = object->GetName();
        // Splitting the name and setting the texts happens just when the slot shows another name
        // or the font has changed. Colours and positions are set on each pass, since they depend
        // on the choice and the layout.
        if (slot->fontId != fontId_ || slot->name != name) {
            SplitName(name, first, second);
            slot->first.SetFont(static_cast<std::uint32_t>(fontId_));
            slot->second.SetFont(static_cast<std::uint32_t>(fontId_));
            slot->first.SetText(first.c_str());
            slot->second.SetText(second.c_str());
            slot->name = name;
            slot->fontId = fontId_;
        }
        aText& one = slot->first;
        aText& two = slot->second;
        // The highlight follows the object's id, whereas DrawPicture goes by chosenIndex_.
        // SetChoice has to receive a matching pair, or the marked name and the picture will belong
        // to different objects.
        const bool chosen = object->Id() == chosenObject_;
        for (aText* t : {&one, &two}) {
            chosen ? t->SetColor(chosenR_, chosenG_, chosenB_) : t->SetColor(normalR_, normalG_, normalB_);
            t->SetBackgroundColor(backR_, backG_, backB_);
        }
        const std::int32_t c = s * pitch_ + pitch_ / 2;
        std::int32_t markPosX, markPosY;
        if (layout_ & kVertical) {
            one.SetPosition(ox + itemX_, oy + itemY_ + c - one.Height() / 2);
            two.SetPosition(ox + itemX_, oy + itemY_ + c + one.Height() + gap_ - two.Height() / 2);
            markPosX = ox + markX_;
            markPosY = oy + markY_ + c - markH / 2;
        } else {
            one.SetPosition(ox + itemX_ + c - one.Width() / 2, oy + itemY_);
            two.SetPosition(ox + itemX_ + c - two.Width() / 2, oy + itemY_ + one.Height() + gap_);
            markPosX = ox + markX_ + c - markW / 2;
            markPosY = oy + markY_;
        }
        DrawImage(chosen ? kMarkChosen : kMark, markPosX, markPosY);
        DrawTextOnScreen(&one);
        DrawTextOnScreen(&two);
    }
}

void aVisualObjectList::DrawPicture() {
    const auto count = static_cast<std::int32_t>(items_.size());
    if (previousChosenIndex_ != -1) {
        // Freed only when another item is chosen: the item clicked again
        // would otherwise be read anew on every frame.
        if (previousChosenIndex_ != chosenIndex_ && previousChosenIndex_ >= 0 && previousChosenIndex_ < count)
            if (aImageHandle* previous = items_[static_cast<std::size_t>(previousChosenIndex_)].entry;
                previous && previous->IsCreated())
                previous->Destroy();
        previousChosenIndex_ = -1;
    }
    // A choice made before a removal can point past the items until the
    // scripts choose again.
    if (chosenIndex_ < 0 || chosenIndex_ >= count) return;
    const Item& item = items_[static_cast<std::size_t>(chosenIndex_)];
    aImageHandle* entry = item.entry;
    if (!entry || !item.object) return;
    const std::int32_t x = originX_ + pictureX_, y = originY_ + pictureY_;
    // A still picture is read from its file the first time it is drawn as the chosen one and then
    // kept. An entry of another kind plays through its animation instead.
    if (entry->GetKind() == aImageHandle::kStill) {
        if (!entry->IsCreated()) {
            // Without this memory a missing file would be tried again on every frame. A new
            // choice, another icon folder, Alloc and DeAlloc clear it.
            if (failedPicture_ == entry) return;
            const std::string path = PicturePath(*item.object);
            if (!entry->Load(path.c_str(), 'e', entry->GetSpaceId(), entry->GetLoadFrom(), entry->GetLoadOption())) {
                failedPicture_ = entry;
                return;
            }
        }
        if (aVideoDevice* vd = GetAppVideoDevice()) vd->Update(entry, x, y, pictureOption_);
    } else if (aAnimationImage* animation = entry->GetAnimation()) {
        animation->PlayFrame(x, y);
    }
}

// ---- input ----

const aHotSpot* aVisualObjectList::HitTest(std::int32_t x, std::int32_t y) const {
    // The first spot that contains the point wins. As the buttons come first in the vector, they
    // take precedence over an item area they overlap.
    for (const auto& spot : hotSpots_)
        if (spot->IsIn(x, y)) return spot.get();
    return nullptr;
}

std::uint32_t aVisualObjectList::MouseLeftEvent(std::int32_t x, std::int32_t y) {
    if (!on) return 0;
    const aHotSpot* spot = HitTest(x, y);
    if (!spot) return 0;
    std::uint32_t code = 0;
    switch (spot->GetKind()) {
        case kUpButton:
            if (first_ > 0) --first_;
            code = kScrolledUp;
            break;
        case kDownButton:
            if (first_ < itemCount_) ++first_;
            code = kScrolledDown;
            break;
        case kItemSlot: {
            const std::int32_t previous = chosenIndex_;
            // The spot carries its slot number, to which the scroll position is added: slot 2 with
            // first_ at 3 means item 5.
            const std::int32_t index = first_ + spot->GetCursorId();
            const aObject* object = GetItem(index);
            SetChoice(index, object ? object->Id() : 0);
            // Has to follow SetChoice, which sets this field to -1. DrawPicture uses the old index
            // to free the picture that was shown before.
            previousChosenIndex_ = previous;
            code = kChosen;
            break;
        }
        default: return 0;
    }
    // The handler may change or delete the list: nothing of it is read
    // after the event.
    const std::uint32_t visual = id;
    if (aApplication* app = GetApplication())
        app->VisObjEvent(static_cast<std::int32_t>(visual), static_cast<std::int32_t>(code), x, y);
    return code;
}

std::uint32_t aVisualObjectList::MouseMoveEvent(std::int32_t x, std::int32_t y) {
    if (!on) return 0;
    const aHotSpot* spot = HitTest(x, y);
    if (!spot) return 0;
    aApplication* app = GetApplication();
    std::uint32_t code = 0;
    switch (spot->GetKind()) {
        case kUpButton:
            code = kOverUp;
            if (app) app->CurSet(kActiveCursor);
            // Painted at once over the button that Draw has put there; the next Draw covers it
            // again with the normal state.
            DrawImage(kUpOver, originX_ + upImageX_, originY_ + upImageY_);
            break;
        case kDownButton:
            code = kOverDown;
            if (app) app->CurSet(kActiveCursor);
            DrawImage(kDownOver, originX_ + downImageX_, originY_ + downImageY_);
            break;
        case kItemSlot:
            code = kOverItem;
            if (app) app->CurSet(kActiveCursor);
            break;
        default: return 0;
    }
    const std::uint32_t visual = id;
    if (app) app->VisObjEvent(static_cast<std::int32_t>(visual), static_cast<std::int32_t>(code), x, y);
    return code;
}

std::uint32_t aVisualObjectList::MouseLeftDownEvent(std::int32_t, std::int32_t) { return 0; }

std::uint32_t aVisualObjectList::KeyEvent(std::int32_t) { return 0; }

// ---- pixels ----

bool aVisualObjectList::Alloc() {
    // Once it has succeeded, further calls return at once until DeAlloc clears the flag. After a
    // failure the flag stays 0, and a repeated call skips the pictures already loaded and goes on
    // with the rest.
    if (allocated_) return true;
    failedPicture_ = nullptr;
    for (auto& image : images_) {
        if (!Named(image.get()) || image->IsCreated()) continue;
        const std::string path = std::string(image->GetDirectory()) + image->GetNameID();
        if (!image->Load(path.c_str(), LoadSource(image->GetReadFrom()), image->GetSpaceId(), image->GetLoadFrom(),
                         image->GetLoadOption())) {
            ErrorLog.ErrorString(kWorldErrorCode, "aVisualObjectList::Alloc -> Can not Load -> ", path.c_str());
            return false;
        }
    }
    allocated_ = 1;
    return true;
}

// Gives up the pixels but keeps handles, items and choice. Alloc can then load the list's pictures
// again, and DrawPicture reads a chosen still picture anew when it is next drawn.
bool aVisualObjectList::DeAlloc() {
    allocated_ = 0;
    for (auto& image : images_)
        if (image && image->IsCreated()) image->Destroy();
    for (Item& item : items_)
        if (item.entry && item.entry->IsCreated()) item.entry->Destroy();
    failedPicture_ = nullptr;
    return true;
}

// Reads and writes nothing and reports success, so the items and the choice are not carried over
// by this call.
bool aVisualObjectList::LoadSave(aFileIo*, std::uint8_t, std::int32_t) { return true; }

void aVisualObjectList::ForgetDrawFailures() {
    for (const auto& slot : slots_) {
        // A slot can be empty: DrawItems enlarges the vector first and creates the lines only for
        // items that have an object.
        if (!slot) continue;
        slot->first.ForgetMissingFont();
        slot->second.ForgetMissingFont();
    }
}
