// The keyword box's data: one offered keyword, and a set of keywords the box
// remembers under a set id, so a set opened again shows what is left of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct aKeyword {
    // Colours of a plain keyword and of one marked in keywords.ini.
    static constexpr std::int32_t kWhite[3] = {255, 255, 255};
    static constexpr std::int32_t kOrange[3] = {255, 191, 127};
    // The longest text a line of keywords.ini yields.
    static constexpr std::size_t kMaxText = 254;

    // Also the id of the dialogue sound that choosing the keyword plays, and
    // the value the scripts get.
    std::int32_t id = 0;
    std::int32_t red = 255, green = 255, blue = 255;
    std::string text;

    bool operator==(const aKeyword&) const = default;
};

struct aKeywordSet {
    std::int32_t id = 0;
    std::vector<aKeyword> keywords;

    bool operator==(const aKeywordSet&) const = default;
};
