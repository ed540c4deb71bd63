// Writes a Windows raster font (a version 2 .FNT resource), the kind of font
// file the game adds at start-up, for tests and sample data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FntSpec {
    std::string face;          // the family name the file announces
    std::int32_t height = 12;  // pixel height of every glyph (the cell)
    std::int32_t ascent = 10;
    std::uint8_t firstChar = 32;
    std::uint8_t lastChar = 255;
    std::int32_t weight = 400;
    bool italic = false;
    // The advance (bitmap width) of a character.
    std::function<std::int32_t(std::uint8_t c)> width = [](std::uint8_t) { return 6; };
    // Whether pixel (x, y) of a character's bitmap is inked.
    std::function<bool(std::uint8_t c, std::int32_t x, std::int32_t y)> ink =
        [](std::uint8_t, std::int32_t, std::int32_t) { return false; };
};

std::vector<std::uint8_t> EncodeFnt(const FntSpec& spec);

// The same font as a .FON file: a 16-bit Windows module (an MZ stub and an NE
// header) whose resource table holds the one font resource.
std::vector<std::uint8_t> EncodeFon(const FntSpec& spec);
