/*
 * Keeps an encyclopedia page's resources and draws it. Init records the article name and makes the
 * arrow handles, Alloc lays the article out and loads the arrows' pixels, and DeAlloc gives
 * pixels, words and movie up again while the name stays for the next Alloc. ShowFile goes through
 * Open, which lays out at once only on an allocated page. Draw reads the state that input leaves
 * behind: the arrow states, the shown picture and the running movie. Hot spots, their words and
 * their sounds are parallel vectors and have to change together.
 */
#include "world/screens/aVisualObjectEnc.h"

#include <algorithm>
#include <new>

#include "engine/animation/aImageHandle.h"
#include "engine/cinema/EncMovieLibraryCinema.h"
#include "engine/core/aErrorLog.h"
#include "engine/core/aString.h"
#include "engine/file/aFileIo.h"
#include "engine/image/aScreenFormat.h"
#include "engine/shell/Shell.h"
#include "engine/video/aText.h"
#include "engine/video/aVideoDevice.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Font.h"
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"

namespace {

// The arrows' pictures, in the order they are made and loaded.
constexpr const char* kArrowNames[4] = {"enc_ardnh.bmp", "enc_ardna.bmp", "enc_aruph.bmp", "enc_arupa.bmp"};
// Same order as kArrowNames, since Init uses one index for both.
constexpr const char* kArrowFailures[4] = {
    "aVisualObjectEnc::Init -> ArrDwn_hlt == NULL", "aVisualObjectEnc::Init -> ArrDwn_nor == NULL",
    "aVisualObjectEnc::Init -> ArrUp_hlt == NULL", "aVisualObjectEnc::Init -> ArrUp_nor == NULL"};
// The arrows are drawn at these corners, and MakeArrowHotSpots repeats the numbers in its
// rectangles; move both together or the press area leaves the picture.
constexpr std::int32_t kArrowX = 406;
constexpr std::int32_t kUpArrowY = 32;
constexpr std::int32_t kDownArrowY = 395;

// The pixels of a handle, loaded from its directory and name unless they are
// there; false (logged) when they cannot be read.
bool LoadHandle(aImageHandle& handle) {
    // Makes a repeated Alloc cheap: after a failure on one arrow, the next try skips those already
    // loaded.
    if (handle.IsCreated()) return true;
    const std::string path = std::string(handle.GetDirectory()) + handle.GetNameID();
    if (!handle.Load(path.c_str(), static_cast<char>(handle.GetReadFrom()), handle.GetSpaceId(),
                     handle.GetLoadFrom(), handle.GetLoadOption())) {
        ErrorLog.ErrorString(10000, "aVisualObjectEnc::Alloc -> Can not Load -> ", path.c_str());
        return false;
    }
    return true;
}

void DrawHandle(aVideoDevice* vd, aImageHandle* handle, std::int32_t x, std::int32_t y) {
    if (vd && handle && handle->IsCreated()) vd->Update(handle, x, y, handle->GetLoadOption());
}

}  // namespace

// The arrows' hot spots exist from the start: input may reach a page whose
// Init has not run.
aVisualObjectEnc::aVisualObjectEnc() { MakeArrowHotSpots(); }

aVisualObjectEnc::~aVisualObjectEnc() {
    // DeAlloc closed the movie; a page deleted while allocated closes it
    // here, so a library's movie never outlives the page.
    CloseMovie();
}

// A library set by the caller wins; otherwise the page makes its own on first use and keeps it, so
// a page that never needs a library creates none.
EncMovieLibrary& aVisualObjectEnc::Library() {
    if (library_) return *library_;
    if (!ownLibrary_) ownLibrary_ = std::make_unique<EncMovieLibraryCinema>();
    return *ownLibrary_;
}

void aVisualObjectEnc::SetMovieLibrary(EncMovieLibrary* library) {
    // Has to come before the switch: a handle belongs to the library that opened it, and
    // CloseMovie asks whichever one Library() returns.
    CloseMovie();
    library_ = library;
}

const aText* aVisualObjectEnc::Line(std::int32_t i) const {
    return i >= 0 && i < LineCount() ? lines_[static_cast<std::size_t>(i)].get() : nullptr;
}

const aHotSpot* aVisualObjectEnc::HotSpot(std::int32_t i) const {
    return i >= 0 && i < HotSpotCount() ? hotSpots_[static_cast<std::size_t>(i)].get() : nullptr;
}

std::uint32_t aVisualObjectEnc::HotSpotSound(std::int32_t i) const {
    return i >= 0 && i < HotSpotCount() ? hotSpotSound_[static_cast<std::size_t>(i)] : 0;
}

const char* aVisualObjectEnc::FileName() const {
    return fileName_ && fileName_->Text() ? fileName_->Text() : "";
}

std::string aVisualObjectEnc::MediaDirectory(const char* sub) const {
    // For "VISUAL" this gives "\VISUAL\" in the archive, and "DATA\VISUAL\" for loose files
    // without an application. The install path is joined as it stands, so it must bring its own
    // trailing separator.
    if (readSource_ != 'e') return std::string("\\") + sub + "\\";
    aApplication* app = GetApplication();
    if (!app) return std::string("DATA\\") + sub + "\\";
    return app->GetInstallPath() + "DATA\\" + app->GetActSpaDirNam() + "\\" + sub + "\\";
}

// Drops all links and puts the up arrow at index 0 and the down arrow at 1, where the input code
// indexes them without a check. Word -1 marks a hot spot without a word, which LinkAction ignores.
void aVisualObjectEnc::MakeArrowHotSpots() {
    hotSpots_.clear();
    hotSpotWord_.clear();
    hotSpotSound_.clear();
    hotSpots_.push_back(std::make_unique<aHotSpot>(406, 32, 446, 72, 1, 0, 0, 0));
    hotSpots_.push_back(std::make_unique<aHotSpot>(406, 395, 446, 435, 1, 0, 0, 0));
    hotSpotWord_.assign(2, -1);
    hotSpotSound_.assign(2, 0);
}

bool aVisualObjectEnc::Init(const char* fileName, std::uint8_t readSource) {
    readSource_ = readSource;
    words_.clear();
    MakeArrowHotSpots();
    aApplication* app = GetApplication();
    const auto space = static_cast<std::uint8_t>(app ? app->GetSpace() : 0);
    const std::string dir = MediaDirectory("VISUAL");
    // The order must follow kArrowNames, or an arrow would get another one's picture.
    std::unique_ptr<aImageHandle>* arrows[4] = {&arrDwnHlt_, &arrDwnNor_, &arrUpHlt_, &arrUpNor_};
    for (int i = 0; i < 4; ++i) {
        arrows[i]->reset(new (std::nothrow) aImageHandle(kArrowNames[i], 0, 0, 1, 1, 1000, 0, space, 2, 4, readSource));
        if (!*arrows[i]) {
            ErrorLog.Error(10000, kArrowFailures[i]);
            return false;
        }
        (*arrows[i])->SetDirectory(dir.c_str());
    }
    fileName_.reset(new (std::nothrow) aString(fileName ? fileName : ""));
    return fileName_ != nullptr;
}

void aVisualObjectEnc::SetParameters(std::int32_t pictureX, std::int32_t pictureY, std::int32_t top,
                                     std::int32_t bottom, std::int32_t left, std::int32_t right,
                                     std::uint8_t autoOn) {
    pictureX_ = pictureX;
    pictureY_ = pictureY;
    top_ = top;
    bottom_ = bottom;
    left_ = left;
    right_ = right;
    auto_ = autoOn;
    // Widened to 64 bits so that extreme bounds cannot overflow in the subtraction. With top 20
    // and bottom 450 the result is 215.
    halfAreaHeight_ = static_cast<std::int32_t>((std::int64_t{bottom} - top) / 2);
}

bool aVisualObjectEnc::Alloc() {
    if (allocated_) return true;
    movie_ = 0;
    // An article that cannot be read leaves the page usable: the arrows
    // still load and draw, and a later ShowFile lays out the next one.
    Layout();
    // A failed arrow returns with allocated_ still 0, so the next Alloc runs again instead of
    // stopping at the check above.
    for (aImageHandle* arrow : {arrDwnHlt_.get(), arrDwnNor_.get(), arrUpHlt_.get(), arrUpNor_.get()})
        if (arrow && !LoadHandle(*arrow)) return false;
    allocated_ = 1;
    return true;
}

bool aVisualObjectEnc::DeAlloc() {
    allocated_ = 0;
    playing_ = 0;
    CloseMovie();
    // Lines and hot spots stay, but with no words left LinkAction finds every word index out of
    // range and does nothing.
    words_.clear();
    // Only pixels go; the handles remain for Alloc to reload. The link picture is not reloaded
    // there, and Draw skips it while it is not created.
    for (aImageHandle* image : {arrDwnHlt_.get(), arrDwnNor_.get(), arrUpHlt_.get(), arrUpNor_.get(), image_.get()})
        if (image && image->IsCreated()) image->Destroy();
    return true;
}

bool aVisualObjectEnc::ShowFile(const char* fileName) {
    Open(fileName ? fileName : "");
    return true;
}

void aVisualObjectEnc::Open(const std::string& name) {
    // Copied before anything is torn down, so a failed allocation leaves the current article in
    // place.
    std::unique_ptr<aString> copy(new (std::nothrow) aString(name.c_str()));
    if (!copy) return;
    fileName_ = std::move(copy);
    if (!allocated_) return;
    ClearArticle();
    Layout();
}

// Words, lines and link hot spots refer to each other by index, so they are emptied together.
// Fonts and registered link sounds are kept for the next article.
void aVisualObjectEnc::ClearArticle() {
    words_.clear();
    lines_.clear();
    CloseMovie();
    playing_ = 0;
    pictureShown_ = 0;
    MakeArrowHotSpots();
}

void aVisualObjectEnc::CloseMovie() {
    if (movie_) {
        const EncMovieLibrary::Handle movie = movie_;
        // Cleared first: whatever the library does, it is asked to close once.
        movie_ = 0;
        Library().Close(movie);
    }
    playing_ = 0;
}

// Only the article's name is stored. Mode 1 replaces it without laying anything out; the page
// shows it after a later layout. Before Init there is no name, and the call succeeds without
// touching the file.
bool aVisualObjectEnc::LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough) {
    (void)passThrough;
    if (!fp) {
        ErrorLog.Error(10000, "aVisualObjectEnc::LoadSave -> fp == NULL");
        return false;
    }
    if (!fileName_) return true;
    if (mode == 1) {
        // Read into a new string: a damaged record keeps the article shown.
        std::unique_ptr<aString> name(new (std::nothrow) aString());
        if (!name || !name->LoadSave(fp, 1)) {
            ErrorLog.Error(0, "aVisualObjectEnc::LoadSave -> Error Load Save");
            return false;
        }
        if (!name->Text()) name->SetString("");
        fileName_ = std::move(name);
        return true;
    }
    if (!fileName_->LoadSave(fp, mode)) {
        ErrorLog.Error(0, "aVisualObjectEnc::LoadSave -> Error Load Save");
        return false;
    }
    return true;
}

void aVisualObjectEnc::Draw() {
    if (!on) return;
    aVideoDevice* vd = GetAppVideoDevice();
    // State 0 draws no arrow, 1 the normal picture, 2 the highlighted one. Text, picture and movie
    // frame follow in that order, so the later ones cover the earlier.
    if (upState_ == 1) DrawHandle(vd, arrUpNor_.get(), kArrowX, kUpArrowY);
    if (upState_ == 2) DrawHandle(vd, arrUpHlt_.get(), kArrowX, kUpArrowY);
    if (downState_ == 1) DrawHandle(vd, arrDwnNor_.get(), kArrowX, kDownArrowY);
    if (downState_ == 2) DrawHandle(vd, arrDwnHlt_.get(), kArrowX, kDownArrowY);
    DrawLines();
    if (pictureShown_ && image_ && image_->IsCreated() && vd)
        vd->Update(image_.get(), pictureX_, pictureY_, image_->GetLoadOption());
    if (playing_ && movie_) {
        const std::int32_t frame = Library().PlayNextFrame(movie_, pictureX_, pictureY_);
        // With a frame count of 50, a returned 49 keeps the movie open and 50 closes it.
        if (frame >= frameCount_) CloseMovie();
    }
}

void aVisualObjectEnc::ForgetDrawFailures() {
    for (const auto& line : lines_) line->ForgetMissingFont();
}

void aVisualObjectEnc::DrawLines() {
    plat::Display* display = Shell.display;
    if (!display || lines_.empty()) return;
    plat::ScopedLock lock(*display);
    if (!lock) return;
    const plat::SurfaceLock& s = lock.Surface();
    // Only the band between the area's top and bottom takes text; a line
    // wholly outside it is skipped, one across its edge is cut there.
    const std::int32_t top = std::clamp(top_, 0, s.height);
    // Clamped from the already clamped top, which keeps the range valid for std::clamp. An area
    // wholly below the surface ends up with bottom equal to top and draws nothing.
    const std::int32_t bottom = std::clamp(bottom_, top, s.height);
    if (bottom <= top) return;
    const aScreenFormat f = CurrentScreenFormat();
    plat::PixelTarget t;
    // Row 0 of the target is the area's top row, so text positions are shifted by top below: with
    // top 20, a line at 50 is drawn at 30.
    t.pixels = s.pixels + static_cast<std::int64_t>(top) * s.pitch;
    t.pitch = s.pitch;
    t.width = s.width;
    t.height = bottom - top;
    t.bitsPerPixel = f.bits;
    t.redMask = f.redMask;
    t.greenMask = f.greenMask;
    t.blueMask = f.blueMask;
    // Lines of one font share its lookup; a missing one is told by the
    // first line that names it, once until the page forgets it.
    std::uint32_t fontId = 0;
    plat::Font* font = nullptr;
    bool looked = false;
    for (const auto& line : lines_) {
        const aText& text = *line;
        // With top 20 and a height of 12, a line at 8 ends at 20 and is skipped, while one at 12
        // is drawn at -8 and loses its upper rows.
        if (text.Y() >= bottom || text.Y() + text.Height() <= top) continue;
        // The flag forces the first lookup even if the first line's font id equals the initial 0.
        // A null result is remembered too, so a run of lines with one missing font looks it up
        // once.
        if (!looked || text.FontId() != fontId) {
            fontId = text.FontId();
            font = TextFont(text);
            looked = true;
        }
        if (!font) continue;
        font->Draw(t, text.X(), text.Y() - top, text.GetText(), text.Colour(), text.NoBackground() == 0,
                   text.BackgroundColour());
    }
}
