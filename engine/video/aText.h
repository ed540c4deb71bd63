// One piece of text on screen: its string, font, position and colours.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/aString.h"

class aFileIo;

// What a text needs of the presentation that owns it: whether it is shown.
// The game world's presentations implement it.
class aTextOwner {
public:
    virtual std::uint8_t IsShown() const = 0;

protected:
    ~aTextOwner() = default;
};

class aText {
public:
    // Bytes of the record after the string's record.
    static constexpr std::int32_t kBlockSize = 29;

    aText() = default;
    ~aText() { Clear(); }
    aText(const aText&) = delete;
    aText& operator=(const aText&) = delete;

    // A background of (-1, -1, -1) means none.
    bool Init(const char* text, std::int32_t x, std::int32_t y, std::uint32_t fontId, std::int32_t red,
              std::int32_t green, std::int32_t blue, std::int32_t bgRed, std::int32_t bgGreen, std::int32_t bgBlue);
    // Measures the text in its font and keeps a copy; on failure the old
    // string stays.
    bool SetText(const char* text);
    bool Clear();
    bool SetFont(std::uint32_t fontId);
    bool SetPosition(std::int32_t x, std::int32_t y);
    bool SetColor(std::int32_t red, std::int32_t green, std::int32_t blue);
    bool SetBackgroundColor(std::int32_t red, std::int32_t green, std::int32_t blue);
    bool SetObjectPre(const aTextOwner* owner);
    // The text, "" when there is none.
    const char* GetText() const;
    std::int32_t GetTextLength() const;
    // mode 1 reads the record, any other mode writes it.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);

    bool HasString() const { return text_ != nullptr; }
    std::uint32_t FontId() const { return fontId_; }
    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    std::uint32_t Colour() const { return colour_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::uint8_t NoBackground() const { return noBackground_; }
    std::uint32_t BackgroundColour() const { return backgroundColour_; }
    const aTextOwner* Owner() const { return owner_; }

    // A text is drawn every frame, and one whose font id names no font (as
    // a damaged save can leave) would log every frame. The first draw that
    // misses the font logs it and notes the id here; later draws and
    // measures of that id stay silent until the screen showing the text is
    // activated again and forgets it.
    bool MissingFontLogged() const { return missingFontNoted_ && missingFont_ == fontId_; }
    void NoteMissingFont() const {
        missingFont_ = fontId_;
        missingFontNoted_ = true;
    }
    void ForgetMissingFont() { missingFontNoted_ = false; }

    // A colour value as the game stores it: red + green x 256 + blue x 65536,
    // each component taken as its low 8 bits.
    static std::uint32_t ColourValue(std::int32_t red, std::int32_t green, std::int32_t blue) {
        return (static_cast<std::uint32_t>(red) & 0xFF) | (static_cast<std::uint32_t>(green) & 0xFF) << 8 |
               (static_cast<std::uint32_t>(blue) & 0xFF) << 16;
    }

private:
    std::unique_ptr<aString> text_;
    std::uint32_t fontId_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::uint32_t colour_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::uint8_t noBackground_ = 0;
    std::uint32_t backgroundColour_ = 0;
    const aTextOwner* owner_ = nullptr;
    // Noted by a draw, which sees the text as const.
    mutable std::uint32_t missingFont_ = 0;
    mutable bool missingFontNoted_ = false;
};
