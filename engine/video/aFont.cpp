/*
 * Turns a font request into a plat::Font in two steps: Init fills logFont, then builds the
 * platform description from it. Init calls Destroy first, so one object can be initialised again
 * and drops its old font.
 */
#include "engine/video/aFont.h"

#include <cstring>

#include "platform/Platform.h"

bool aFont::Init(std::uint32_t fontId, const char* face, std::int32_t height, std::int32_t weight,
                 std::int32_t underline, std::int32_t italic, std::int32_t strikeOut) {
    Destroy();
    // The zeroed name field supplies the terminator, since strncpy writes none when it copies its
    // full 31 characters.
    logFont = aLogFont{};
    // The face name field holds 31 characters: a longer name is cut there
    // rather than written past the field.
    if (face) std::strncpy(logFont.faceName, face, sizeof(logFont.faceName) - 1);
    logFont.height = height;
    logFont.weight = weight == 1 ? 400 : 700;
    logFont.underline = underline == 1 ? 1 : 0;
    logFont.italic = italic == 1 ? 1 : 0;
    logFont.strikeOut = strikeOut == 1 ? 1 : 0;

    plat::FontDesc d;
    d.face = logFont.faceName;
    d.height = logFont.height;
    d.width = logFont.width;
    d.weight = logFont.weight;
    d.italic = logFont.italic != 0;
    d.underline = logFont.underline != 0;
    d.strikeOut = logFont.strikeOut != 0;
    handle = plat::Fonts().CreateFont(d);
    id = fontId;
    return handle != nullptr;
}

void aFont::Destroy() {
    id = 0;
    handle.reset();
}
