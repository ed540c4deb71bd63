// The encyclopedia page: one article laid out from its words file as a
// column of texts in the text area, scrolled with two arrow buttons and the
// page keys, with link words that show a picture, play a movie or a sound,
// jump within the article or open another one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/cinema/EncMovieLibrary.h"
#include "world/model/aVisualObject.h"
#include "world/screens/aEncWord.h"

class aHotSpot;
class aImageHandle;
class aString;
class aText;

class aVisualObjectEnc final : public aVisualObject {
public:
    static constexpr std::uint32_t kType = 5;
    // Hot spots 0 and 1 are the arrows; links follow.
    static constexpr std::int32_t kUpArrow = 0;
    static constexpr std::int32_t kDownArrow = 1;
    static constexpr std::int32_t kFirstLink = 2;
    // Font ids: the size-table slots 100..387, then one id a further size.
    static constexpr std::uint32_t kFirstSlotFont = 100;
    static constexpr std::int32_t kSlots = 288;
    static constexpr std::uint32_t kFirstExtraFont = kFirstSlotFont + kSlots;
    // More sizes than this outside the table share their class's slot font.
    static constexpr std::int32_t kMaxExtraFonts = 1000;
    static constexpr std::int32_t kMaxIndent = 200;
    static constexpr std::uint32_t kFirstLinkSound = 1000000;
    // A press shorter than this scrolls a page step; holding longer repeats.
    static constexpr std::uint32_t kRepeatDelay = 400;
    static constexpr std::int32_t kPageStep = 96;
    static constexpr std::int32_t kLineStep = 12;

    aVisualObjectEnc();
    ~aVisualObjectEnc() override;
    aVisualObjectEnc(const aVisualObjectEnc&) = delete;
    aVisualObjectEnc& operator=(const aVisualObjectEnc&) = delete;

    bool Init(const char* fileName, std::uint8_t readSource);
    void SetParameters(std::int32_t pictureX, std::int32_t pictureY, std::int32_t top, std::int32_t bottom,
                       std::int32_t left, std::int32_t right, std::uint8_t autoOn);
    // A new article: laid out now when the page is allocated, else by the
    // next Alloc.
    bool ShowFile(const char* fileName);

    void Draw() override;
    std::uint32_t MouseLeftEvent(std::int32_t x, std::int32_t y) override;
    std::uint32_t MouseMoveEvent(std::int32_t x, std::int32_t y) override;
    std::uint32_t MouseLeftDownEvent(std::int32_t x, std::int32_t y) override;
    std::uint32_t KeyEvent(std::int32_t key) override;
    bool Alloc() override;
    bool DeAlloc() override;
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough) override;
    void ForgetDrawFailures() override;

    // The library movies play through: the page's own unless one is given
    // here (kept by the caller, who keeps it alive while the page lives).
    void SetMovieLibrary(EncMovieLibrary* library);

    // Scrolling, as the arrows and keys do it.
    void ScrollUp(std::int32_t n);
    void ScrollDown(std::int32_t n);

    // What tests and the benchmarks read.
    const std::vector<aEncWord>& Words() const { return words_; }
    std::int32_t LineCount() const { return static_cast<std::int32_t>(lines_.size()); }
    const aText* Line(std::int32_t i) const;
    std::int32_t HotSpotCount() const { return static_cast<std::int32_t>(hotSpots_.size()); }
    const aHotSpot* HotSpot(std::int32_t i) const;
    // The link sound of hot spot i, 0 for none.
    std::uint32_t HotSpotSound(std::int32_t i) const;
    const char* FileName() const;
    std::uint8_t Allocated() const { return allocated_; }
    std::int32_t HomeY() const { return homeY_; }
    std::int32_t LineHeight() const { return lineHeight_; }
    float ContentBottom() const { return contentBottom_; }
    std::int32_t UpState() const { return upState_; }
    std::int32_t DownState() const { return downState_; }
    std::uint8_t SkipPress() const { return skipPress_; }
    bool Playing() const { return playing_ != 0; }
    EncMovieLibrary::Handle Movie() const { return movie_; }
    std::int32_t FrameCount() const { return frameCount_; }
    bool PictureShown() const { return pictureShown_ != 0; }
    const aImageHandle* Picture() const { return image_.get(); }
    std::int32_t LinkSoundCounter() const { return linkSoundCounter_; }
    std::int32_t LastAutoLink() const { return lastAutoLink_; }

private:
    // The layout ("words"): false when the words file cannot be read.
    bool Layout();
    // Widens the gaps between words from..to-1 so that the line ends at
    // the right edge; end is where the next word would have started.
    void Justify(std::int32_t from, std::int32_t to, std::int32_t end);
    // The font id of a word, made with FonAdd the first time.
    std::uint32_t FontFor(const aEncWord& word);
    // The sound id of a link's target, registered once.
    std::uint32_t LinkSound(const std::string& target);
    void ClearArticle();
    void MakeArrowHotSpots();
    void MoveLinks(std::int32_t dy);
    void Auto();
    // The action of link hot spot i.
    void LinkAction(std::int32_t i);
    void ShowPicture(const std::string& target);
    void PlayMovie(const std::string& target);
    void PlayLinkSound(std::uint32_t sound);
    void Jump(std::int32_t jumpTarget);
    void Open(const std::string& name);
    void CloseMovie();
    // Install path, "DATA", the current space's folder and sub for loose
    // files, "\sub\" in the archive.
    std::string MediaDirectory(const char* sub) const;
    void DrawLines();
    EncMovieLibrary& Library();

    std::uint8_t allocated_ = 0;
    std::uint8_t readSource_ = 'e';
    std::vector<std::unique_ptr<aHotSpot>> hotSpots_;
    // Beside each hot spot: its word and its link sound (0 none).
    std::vector<std::int32_t> hotSpotWord_;
    std::vector<std::uint32_t> hotSpotSound_;
    std::vector<std::unique_ptr<aText>> lines_;
    std::unique_ptr<aImageHandle> arrDwnHlt_, arrDwnNor_, arrUpHlt_, arrUpNor_;
    std::unique_ptr<aImageHandle> image_;
    std::int32_t upState_ = 0, downState_ = 0;
    std::int32_t held_ = 0;
    std::int32_t repeatWait_ = 0;
    std::uint8_t skipPress_ = 0;
    std::uint32_t pressTime_ = 0;
    std::int32_t homeY_ = 0;
    std::int32_t lineHeight_ = 12;
    float contentBottom_ = 0.0f;
    float areaHeight_ = 0.0f;
    EncMovieLibrary::Handle movie_ = 0;
    std::int32_t frameCount_ = 0;
    std::int32_t playing_ = 0;
    std::int32_t pictureShown_ = 0;
    std::int32_t pictureX_ = 10, pictureY_ = 30;
    std::int32_t top_ = 20, bottom_ = 450, left_ = 320, right_ = 590;
    std::int32_t halfAreaHeight_ = 215;
    std::uint8_t auto_ = 1;
    std::int32_t lastAutoLink_ = 0;
    // The slot fonts made so far, and the fonts of sizes outside the size
    // table by (face, style, size).
    std::uint8_t fontSlots_[kSlots] = {};
    std::map<std::tuple<int, int, std::int32_t>, std::uint32_t> extraFonts_;
    std::int32_t linkSoundCounter_ = 0;
    // Each link target's sound, registered once for the page's life.
    std::map<std::string, std::uint32_t> linkSounds_;
    std::vector<aEncWord> words_;
    std::unique_ptr<aString> fileName_;
    std::unique_ptr<EncMovieLibrary> ownLibrary_;
    EncMovieLibrary* library_ = nullptr;
};
