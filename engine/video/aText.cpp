/*
 * Holds one text's string, place, colours and measured size, and moves them to and from a save
 * record. Init sets the fields and goes through SetText, which measures the string with a font of
 * the current aFontHandler. The size is stored then, and the setters for font, position and colour
 * do not touch it. LoadSave restores the stored size without measuring. The owner is a borrowed
 * pointer and no part of the record.
 */
#include "engine/video/aText.h"

#include <cstring>
#include <new>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "engine/video/aFontHandler.h"

bool aText::Init(const char* text, std::int32_t x, std::int32_t y, std::uint32_t fontId, std::int32_t red,
                 std::int32_t green, std::int32_t blue, std::int32_t bgRed, std::int32_t bgGreen,
                 std::int32_t bgBlue) {
    // The font id must be in place before SetText, which measures with it. If SetText fails, font,
    // position and colour have already changed.
    fontId_ = fontId;
    x_ = x;
    y_ = y;
    colour_ = ColourValue(red, green, blue);
    if (!SetText(text)) {
        ErrorLog.ErrorString(10000, "aText::Init -> SetText FAILED -> ", text);
        return false;
    }
    SetBackgroundColor(bgRed, bgGreen, bgBlue);
    owner_ = nullptr;
    return true;
}

bool aText::SetText(const char* text) {
    // The copy is made before the old string goes, so a failed copy leaves
    // the text as it was rather than without a string.
    std::unique_ptr<aString> copy(new (std::nothrow) aString(text));
    if (!copy || !copy->Text()) return false;
    std::int32_t w = 0, h = 0;
    if (aFontHandler* fonts = aFontHandler::Current()) {
        // Once this id is noted as missing, the lookup that does not log is used. Without a
        // handler or a font the size becomes 0 by 0 and the text is still accepted.
        if (plat::Font* font = MissingFontLogged() ? fonts->FindFont(fontId_) : fonts->GetFontHandler(fontId_)) {
            plat::TextSize size = font->Measure(copy->Text());
            w = size.width;
            h = size.height;
        }
    }
    width_ = w;
    height_ = h;
    text_ = std::move(copy);
    return true;
}

bool aText::Clear() {
    text_.reset();
    fontId_ = 0;
    x_ = y_ = 0;
    colour_ = 0;
    width_ = height_ = 0;
    noBackground_ = 0;
    backgroundColour_ = 0;
    owner_ = nullptr;
    ForgetMissingFont();
    return true;
}

bool aText::SetFont(std::uint32_t fontId) {
    fontId_ = fontId;
    return true;
}

bool aText::SetPosition(std::int32_t x, std::int32_t y) {
    x_ = x;
    y_ = y;
    return true;
}

bool aText::SetColor(std::int32_t red, std::int32_t green, std::int32_t blue) {
    colour_ = ColourValue(red, green, blue);
    return true;
}

bool aText::SetBackgroundColor(std::int32_t red, std::int32_t green, std::int32_t blue) {
    // All three must be -1. (-1, 0, 0) is a colour: the low 8 bits of -1 give red 255, so the
    // value is 0x000000FF.
    if (red == -1 && green == -1 && blue == -1) {
        noBackground_ = 1;
        backgroundColour_ = 0;
    } else {
        noBackground_ = 0;
        backgroundColour_ = ColourValue(red, green, blue);
    }
    return true;
}

bool aText::SetObjectPre(const aTextOwner* owner) {
    owner_ = owner;
    return true;
}

// The pointer belongs to the stored string and goes stale when SetText, Clear or a load replaces
// it.
const char* aText::GetText() const { return text_ && text_->Text() ? text_->Text() : ""; }

std::int32_t aText::GetTextLength() const { return text_ ? text_->Length() : 0; }

bool aText::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) {
        ErrorLog.Error(10000, "aText::LoadSave -> fp == NULL");
        return false;
    }
    if (mode == 1) {
        // The string's record is always there (a text without a string is
        // written as the empty string), so the block after it never shifts.
        std::unique_ptr<aString> s(new (std::nothrow) aString());
        if (!s || !s->LoadSave(fp, 1)) {
            ErrorLog.Error(10000, "aText::LoadSave -> txt");
            return false;
        }
        // Seven 4-byte fields and one single byte make 7 x 4 + 1 = 29; the flag sits at offset 24
        // and the background follows at 25, unpadded.
        std::uint8_t block[kBlockSize];
        if (!fp->Read(block, kBlockSize)) {
            ErrorLog.Error(10000, "aText::LoadSave -> Reading error");
            return false;
        }
        ByteReader r(block);
        std::uint32_t fontId, colour, background;
        std::int32_t x, y, w, h;
        std::uint8_t noBackground;
        r.U32(fontId);
        r.I32(x);
        r.I32(y);
        r.U32(colour);
        r.I32(w);
        r.I32(h);
        r.U8(noBackground);
        r.U32(background);
        // A string read without its text becomes the empty text.
        if (!s->Text()) s->SetString("");
        // Members change only from here on, after both reads succeeded, so a failed load leaves
        // the text as it was.
        text_ = std::move(s);
        fontId_ = fontId;
        x_ = x;
        y_ = y;
        colour_ = colour;
        width_ = w;
        height_ = h;
        noBackground_ = noBackground;
        backgroundColour_ = background;
        return true;
    }
    aString empty("");
    aString* s = text_ ? text_.get() : &empty;
    if (!s->LoadSave(fp, mode)) {
        ErrorLog.Error(10000, "aText::LoadSave -> txt");
        return false;
    }
    ByteWriter w;
    // The order must match the reads above, and a field added here also changes kBlockSize.
    w.U32(fontId_);
    w.I32(x_);
    w.I32(y_);
    w.U32(colour_);
    w.I32(width_);
    w.I32(height_);
    w.U8(noBackground_);
    w.U32(backgroundColour_);
    if (!fp->Write(w.Data().data(), kBlockSize)) {
        ErrorLog.Error(10000, "aText::LoadSave -> Writing error");
        return false;
    }
    return true;
}
