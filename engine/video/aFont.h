// One font the world definitions create under a numeric id.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Font.h"

// The description the font was made from, as the game filled it.
struct aLogFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    char faceName[32] = {};  // at most 31 characters and the terminator
};

class aFont {
public:
    aFont() = default;
    ~aFont() { Destroy(); }
    aFont(const aFont&) = delete;
    aFont& operator=(const aFont&) = delete;

    // weight 1 is normal (400), anything else bold (700); underline, italic
    // and strikeOut are 1 for yes (the game passes 2 for no).
    bool Init(std::uint32_t id, const char* face, std::int32_t height, std::int32_t weight,
              std::int32_t underline, std::int32_t italic, std::int32_t strikeOut);
    void Destroy();

    std::uint32_t id = 0;
    std::unique_ptr<plat::Font> handle;
    aLogFont logFont;
};
