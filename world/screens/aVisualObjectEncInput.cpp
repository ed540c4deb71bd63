// The encyclopedia page's input and links: the arrows and page keys scroll,
// a press on a link shows its picture, plays its movie or sound, jumps or
// opens another article, and every release and move is reported to the
// scripts. The page never consumes input.
#include "world/screens/aVisualObjectEnc.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/animation/aImageHandle.h"
#include "engine/core/aErrorLog.h"
#include "engine/shell/Shell.h"
#include "engine/video/aText.h"
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"

namespace {

constexpr std::int32_t kVisualEvent = 1;

void Report(std::uint32_t id, std::int32_t x, std::int32_t y) {
    if (aApplication* app = GetApplication()) app->VisObjEvent(static_cast<std::int32_t>(id), kVisualEvent, x, y);
}

}  // namespace

void aVisualObjectEnc::ShowPicture(const std::string& target) {
    playing_ = 0;
    CloseMovie();
    image_.reset();
    aApplication* app = GetApplication();
    const auto space = static_cast<std::uint8_t>(app ? app->GetSpace() : 0);
    image_.reset(new (std::nothrow)
                     aImageHandle(target.c_str(), 10, 10, 1, 1, 1000, 0, space, 2, 4, readSource_));
    if (!image_) {
        ErrorLog.Error(10000, "aVisualObjectEnc::Init -> Image == NULL");
        return;
    }
    image_->SetDirectory(MediaDirectory("IMAGE").c_str());
    if (!target.empty()) {
        const std::string path = std::string(image_->GetDirectory()) + target;
        if (!image_->Load(path.c_str(), static_cast<char>(readSource_), space, 2, image_->GetLoadOption()))
            ErrorLog.ErrorString(10000, "aVisualObjectEnc::Alloc -> Can not Load -> ", path.c_str());
    }
    pictureShown_ = 1;
}

void aVisualObjectEnc::PlayMovie(const std::string& target) {
    const std::string dir = MediaDirectory("PLA");
    CloseMovie();
    EncMovieLibrary& library = Library();
    const EncMovieLibrary::Handle movie = library.Open(dir.c_str(), target.c_str());
    if (!movie) {
        ErrorLog.Error(0, ("Error in initialization of movie: " + target).c_str());
        return;
    }
    movie_ = movie;
    frameCount_ = library.GetNumberOfFrames(movie);
    library.SetSynchroOff(movie);
    playing_ = 1;
    pictureShown_ = 0;
}

void aVisualObjectEnc::PlayLinkSound(std::uint32_t sound) {
    CloseMovie();
    aApplication* app = GetApplication();
    if (!app) return;
    app->SouKinSto(2, 1024);
    app->SouPla(sound, 1);
}

void aVisualObjectEnc::Jump(std::int32_t jumpTarget) {
    for (std::size_t i = 0; i < words_.size() && i < lines_.size(); ++i) {
        if (words_[i].anchor != jumpTarget) continue;
        const aText& text = *lines_[i];
        // A word below the area comes up until its line is the last one
        // seen; one above comes down until its line is the first.
        const std::int64_t below = std::int64_t{text.Y()} + text.Height() - bottom_;
        const std::int64_t above = std::int64_t{top_} - text.Y();
        if (below > 0)
            ScrollDown(static_cast<std::int32_t>(std::min<std::int64_t>(below, INT32_MAX)));
        else if (above > 0)
            ScrollUp(static_cast<std::int32_t>(std::min<std::int64_t>(above, INT32_MAX)));
        return;
    }
}

void aVisualObjectEnc::LinkAction(std::int32_t i) {
    if (i < kFirstLink || i >= HotSpotCount()) return;
    const std::int32_t wordIndex = hotSpotWord_[static_cast<std::size_t>(i)];
    if (wordIndex < 0 || wordIndex >= static_cast<std::int32_t>(words_.size())) return;
    // Copied: opening an article replaces the words and the hot spots.
    const aEncWord word = words_[static_cast<std::size_t>(wordIndex)];
    switch (hotSpots_[static_cast<std::size_t>(i)]->GetExtra()) {
    case 3:
        skipPress_ = 1;
        ShowPicture(word.target);
        break;
    case 6: ShowPicture(word.target); break;
    case 4:
    case 7: PlayMovie(word.target); break;
    case 5:
    case 8: PlayLinkSound(hotSpotSound_[static_cast<std::size_t>(i)]); break;
    case 9: Jump(word.jumpTarget); break;
    case 10: Open(word.target); break;
    default: break;
    }
}

std::uint32_t aVisualObjectEnc::MouseLeftDownEvent(std::int32_t x, std::int32_t y) {
    if (!on) return 0;
    if (skipPress_) {
        skipPress_ = 0;
        // The 32-bit colour build lets the press go on.
        if (Shell.displayBits != 32) return 0;
    }
    pressTime_ = plat::TickCount();
    held_ = 1;
    repeatWait_ = 1;
    if (hotSpots_[kUpArrow]->IsIn(x, y)) upState_ = 2;
    if (hotSpots_[kDownArrow]->IsIn(x, y)) downState_ = 2;
    // Text outside the area is not drawn: a link scrolled out of it does
    // not act on a press where it would stand.
    if (y < top_ || y >= bottom_) return 0;
    // The first link under the pointer acts, and the walk stops there: the
    // action may scroll the links or replace them.
    for (std::int32_t i = kFirstLink; i < HotSpotCount(); ++i) {
        if (!hotSpots_[static_cast<std::size_t>(i)]->IsIn(x, y)) continue;
        LinkAction(i);
        break;
    }
    return 0;
}

std::uint32_t aVisualObjectEnc::MouseMoveEvent(std::int32_t x, std::int32_t y) {
    if (!on) return 0;
    const bool overUp = hotSpots_[kUpArrow]->IsIn(x, y);
    const bool overDown = hotSpots_[kDownArrow]->IsIn(x, y);
    if (held_) {
        if ((upState_ || downState_) && plat::TickCount() - pressTime_ > kRepeatDelay) repeatWait_ = 0;
        if (overUp) {
            upState_ = 2;
            if (!repeatWait_) ScrollUp(kLineStep);
        }
        if (overDown) {
            downState_ = 2;
            if (!repeatWait_) ScrollDown(kLineStep);
        }
    } else {
        upState_ = overUp ? 1 : 0;
        downState_ = overDown ? 1 : 0;
    }
    Report(id, x, y);
    return 0;
}

std::uint32_t aVisualObjectEnc::MouseLeftEvent(std::int32_t x, std::int32_t y) {
    if (!on) return 0;
    if (upState_ || downState_) {
        const std::uint32_t held = plat::TickCount() - pressTime_;
        if (held > 0 && held < kRepeatDelay) {
            if (upState_) ScrollUp(kPageStep);
            if (downState_) ScrollDown(kPageStep);
        }
    }
    held_ = 0;
    repeatWait_ = 0;
    Report(id, x, y);
    return 0;
}

std::uint32_t aVisualObjectEnc::KeyEvent(std::int32_t key) {
    switch (key) {
    case 33: ScrollUp(kPageStep); break;
    case 34: ScrollDown(kPageStep); break;
    case 38: ScrollUp(kLineStep); break;
    case 40: ScrollDown(kLineStep); break;
    default: break;
    }
    skipPress_ = 0;
    return 0;
}
