// The encyclopedia page's layout: words into lines of texts within the text
// area, lines justified where they wrap, the font cache, the link hot spots
// and sounds, and scrolling with the media links started by Auto.
#include "world/screens/aVisualObjectEnc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/aErrorLog.h"
#include "engine/core/aString.h"
#include "engine/video/aText.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"

namespace {

// A y far outside any screen, but far from overflowing either.
constexpr std::int64_t kFarY = 1 << 28;

std::int32_t SizeClass(std::int32_t size) {
    switch (size) {
    case 6: return 1;
    case 8: return 2;
    case 10: return 3;
    case 11: return 4;
    case 14: return 6;
    case 16: return 7;
    case 18: return 8;
    case 24: return 9;
    case 32: return 10;
    case 64: return 11;
    case 72: return 12;
    default: return 5;
    }
}

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Where a text ends; a text measured as wide as it can be stays within range.
std::int32_t Right(const aText& text) { return Clamp32(std::int64_t{text.X()} + text.Width()); }

bool InTable(std::int32_t size) { return size == 0 || size == 12 || SizeClass(size) != 5; }

const char* FaceName(int f) { return f == 1 ? "Courier" : f == 2 ? "Impact" : "Arial"; }

// Red in bits 0-7, green 8-15, blue 16-23.
std::int32_t Red(std::int32_t c) { return c & 0xFF; }
std::int32_t Green(std::int32_t c) { return (c >> 8) & 0xFF; }
std::int32_t Blue(std::int32_t c) { return (c >> 16) & 0xFF; }

}  // namespace

std::uint32_t aVisualObjectEnc::FontFor(const aEncWord& word) {
    const int f = word.face == 1 ? 1 : word.face == 2 ? 2 : 0;
    const int s = (word.linkKind != 0 ? 1 : 0) + 2 * (word.italic != 0 ? 1 : 0) + 4 * (word.bold != 0 ? 1 : 0);
    const std::int32_t height = word.size == 0 ? 12 : word.size;
    aApplication* app = GetApplication();
    auto add = [&](std::uint32_t id) {
        if (app)
            app->FonAdd(id, FaceName(f), height, word.bold ? 2 : 1, word.linkKind != 0 ? 1 : 2, word.italic ? 1 : 2,
                        2);
    };
    // Sizes outside the table used to share their class's slot with
    // whichever size came first; each has a font of its own now.
    if (!InTable(word.size)) {
        const auto key = std::make_tuple(f, s, word.size);
        if (auto it = extraFonts_.find(key); it != extraFonts_.end()) return it->second;
        if (static_cast<std::int32_t>(extraFonts_.size()) < kMaxExtraFonts) {
            const std::uint32_t id = kFirstExtraFont + static_cast<std::uint32_t>(extraFonts_.size());
            extraFonts_.emplace(key, id);
            add(id);
            return id;
        }
        if (extraFonts_.size() == static_cast<std::size_t>(kMaxExtraFonts)) {
            ErrorLog.ErrorLong(0, "aVisualObjectEnc -> too many font sizes, the rest share -> ", kMaxExtraFonts);
            // Logged once: the marker entry below is never looked up.
            extraFonts_.emplace(std::make_tuple(-1, -1, 0), 0);
        }
    }
    const std::int32_t slot = (f * 8 + s) * 12 + (SizeClass(word.size) - 1);
    const std::uint32_t id = kFirstSlotFont + static_cast<std::uint32_t>(slot);
    if (fontSlots_[slot] != 1) {
        add(id);
        fontSlots_[slot] = 1;
    }
    return id;
}

std::uint32_t aVisualObjectEnc::LinkSound(const std::string& target) {
    // Registered once for the page's life: a layout again (each entry to
    // the close-up, each article) reuses the id, so the sound table and the
    // saves do not grow.
    if (auto it = linkSounds_.find(target); it != linkSounds_.end()) return it->second;
    ++linkSoundCounter_;
    const std::uint32_t id = kFirstLinkSound + static_cast<std::uint32_t>(linkSoundCounter_);
    if (aApplication* app = GetApplication()) app->SouAdd(id, 2, target.c_str(), 1, 2, 9);
    linkSounds_.emplace(target, id);
    return id;
}

bool aVisualObjectEnc::Layout() {
    lines_.clear();
    MakeArrowHotSpots();
    words_.clear();
    lastAutoLink_ = 0;
    lineHeight_ = 12;
    contentBottom_ = static_cast<float>(top_ + lineHeight_);
    areaHeight_ = static_cast<float>(std::int64_t{bottom_} - top_);
    homeY_ = top_;
    aApplication* app = GetApplication();
    const std::string path = (app ? app->GetInstallPath() : std::string()) + "DATA\\ENC\\" + FileName();
    auto loaded = aEncWord::Load(path);
    if (!loaded) {
        ErrorLog.ErrorString(0, "aVisualObjectEnc::words->Load failed ", path.c_str());
        return false;
    }
    words_ = std::move(*loaded);
    lines_.reserve(words_.size());

    std::int64_t x = left_, y = top_;
    std::int32_t lineHeight = 12;
    std::int32_t currentLine = 0;
    std::int32_t lineStart = 0;
    const auto count = static_cast<std::int32_t>(words_.size());
    for (std::int32_t i = 0; i < count; ++i) {
        aEncWord& w = words_[static_cast<std::size_t>(i)];
        const bool link = w.linkKind != 0;
        if (w.indent < 0 || w.indent > kMaxIndent) {
            ErrorLog.ErrorLong(0, "aVisualObjectEnc -> indent out of range -> ", w.indent);
            w.indent = std::clamp(w.indent, 0, kMaxIndent);
        }
        const std::string s = std::string(static_cast<std::size_t>(w.indent), ' ') + w.text;
        if (w.line > currentLine) {
            const std::int64_t growth = std::int64_t{w.line} - currentLine;
            x = left_;
            y = std::min(y + lineHeight + (growth == 1 ? 0 : 12 * growth), kFarY);
            lineHeight = 0;
            currentLine = w.line;
            lineStart = i;
        }
        const std::uint32_t fontId = FontFor(w);
        auto text = std::make_unique<aText>();
        std::int32_t r = 255, g = 227, b = 32;
        if (w.colour != 0) {
            r = Red(w.colour), g = Green(w.colour), b = Blue(w.colour);
        } else if (w.linkKind > 0) {
            r = 255, g = 249, b = 208;
        }
        text->Init(s.c_str(), Clamp32(x), Clamp32(y), fontId, r, g, b, -1, -1, -1);
        if (w.background != -1 && w.background != 0)
            text->SetBackgroundColor(Red(w.background), Green(w.background), Blue(w.background));
        if (i == 0) homeY_ = Clamp32(y);
        std::int32_t blank = 0;
        if (link) {
            aText space;
            space.Init(" ", 0, 0, fontId, 0, 0, 0, -1, -1, -1);
            blank = space.Width();
        }
        // Only a line that has words already wraps: a word wider than the
        // area alone on its line stays there rather than leave an empty line.
        std::int32_t shift = blank;
        if (x + text->Width() > right_ && i > lineStart) {
            Justify(lineStart, i, static_cast<std::int32_t>(x));
            // The line ends before this word, at the height of its own
            // words; the word opens the next line and brings its height.
            x = left_;
            y = std::min(y + lineHeight, kFarY);
            lineHeight = 0;
            lineStart = i;
            shift = 0;
        }
        text->SetPosition(Clamp32(x + shift), Clamp32(y));
        lineHeight = std::max(lineHeight, text->Height());
        w.x = Clamp32(x);
        w.y = Clamp32(y);
        x = std::min<std::int64_t>(x + text->Width() + blank, kFarY);
        if (link) {
            hotSpots_.push_back(std::make_unique<aHotSpot>(text->X(), text->Y(), Right(*text),
                                                           Clamp32(std::int64_t{text->Y()} + text->Height()), 1, 0, 0,
                                                           static_cast<std::int32_t>(
                                                               static_cast<std::uint32_t>(w.linkKind) + 1u)));
            hotSpotWord_.push_back(i);
            hotSpotSound_.push_back(w.linkKind == 4 || w.linkKind == 7 ? LinkSound(w.target) : 0);
        }
        lines_.push_back(std::move(text));
    }
    lineHeight_ = lineHeight;
    contentBottom_ = static_cast<float>(y + lineHeight);
    return true;
}

void aVisualObjectEnc::Justify(std::int32_t from, std::int32_t to, std::int32_t end) {
    const std::int32_t gaps = to - from - 1;
    const std::int64_t space = std::int64_t{right_} - end;
    if (gaps < 1 || space <= 0) return;
    const std::int64_t each = space / gaps;
    const std::int64_t extra = space % gaps;
    // Words shift right by what the gaps before them have gained; a link's
    // hot spot goes with its text.
    std::size_t link = 0;
    while (link < hotSpotWord_.size() && hotSpotWord_[link] < from) ++link;
    std::int64_t shift = 0;
    for (std::int32_t i = from; i < to; ++i) {
        if (i > from) shift += each + (i - from <= extra ? 1 : 0);
        aText& text = *lines_[static_cast<std::size_t>(i)];
        text.SetPosition(Clamp32(text.X() + shift), text.Y());
        aEncWord& w = words_[static_cast<std::size_t>(i)];
        w.x = Clamp32(w.x + shift);
        if (link < hotSpotWord_.size() && hotSpotWord_[link] == i) {
            aHotSpot& h = *hotSpots_[link];
            h.SetRect(text.X(), h.GetTop(), Right(text), h.GetBottom());
            ++link;
        }
    }
}

void aVisualObjectEnc::MoveLinks(std::int32_t dy) {
    for (auto& line : lines_) line->SetPosition(line->X(), line->Y() + dy);
    for (std::size_t i = kFirstLink; i < hotSpots_.size(); ++i) {
        aHotSpot& h = *hotSpots_[i];
        h.SetRect(h.GetLeft(), h.GetTop() + dy, h.GetRight(), h.GetBottom() + dy);
    }
}

void aVisualObjectEnc::ScrollUp(std::int32_t n) {
    if (lines_.empty()) return;
    const std::int64_t d = std::int64_t{homeY_} - lines_.front()->Y();
    if (d <= 0) return;
    MoveLinks(static_cast<std::int32_t>(std::min<std::int64_t>(n, d)));
    if (auto_) Auto();
}

void aVisualObjectEnc::ScrollDown(std::int32_t n) {
    if (lines_.empty()) return;
    const std::int32_t last = lines_.back()->Y();
    if (last <= bottom_ || areaHeight_ > contentBottom_) return;
    MoveLinks(-static_cast<std::int32_t>(std::min<std::int64_t>(n, std::int64_t{last} - bottom_)));
    if (auto_) Auto();
}

void aVisualObjectEnc::Auto() {
    const std::int64_t middle = top_ + (std::int64_t{bottom_} - top_) / 2;
    std::int32_t best = -1;
    std::int64_t bestDistance = 0;
    for (std::size_t i = kFirstLink; i < hotSpots_.size(); ++i) {
        const std::int32_t value = hotSpots_[i]->GetExtra();
        if (value < 6 || value > 8) continue;
        const std::int64_t distance = std::llabs(hotSpots_[i]->GetTop() - middle);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<std::int32_t>(i);
            bestDistance = distance;
        }
    }
    if (best < 0 || best == lastAutoLink_) return;
    lastAutoLink_ = best;
    const aHotSpot& h = *hotSpots_[static_cast<std::size_t>(best)];
    if (h.GetTop() >= top_ && h.GetBottom() <= bottom_) LinkAction(best);
}
