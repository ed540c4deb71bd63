// The four player preferences kept in DATA\SAVE\aPre.ini under the install
// path: the volume of every sound kind but dialogue, the dialogue volume,
// the stereo sign and the subtitle switch.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

class aPreFer {
public:
    aPreFer() = default;

    // Reads the file and applies its values; a missing or short file
    // changes and applies nothing.
    bool Load();
    // Stores and applies the values, then replaces the file; a failed write
    // keeps the old file.
    bool Save(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    // Hands the values to the mixer, the ambient-sound handler and the
    // dialogue handler of the application, as far as they exist.
    void Apply();

    // The four values of the file's text ("%d %d %d %d"); false when fewer
    // than four can be read.
    static bool Parse(std::span<const std::uint8_t> text, std::array<std::int32_t, 4>& values);
    // The file's path under the application's install path.
    static std::string Path();

    std::int32_t Get(int index) const { return index >= 0 && index < 4 ? values_[index] : 0; }
    void Set(int index, std::int32_t value) {
        if (index >= 0 && index < 4) values_[index] = value;
    }

private:
    std::array<std::int32_t, 4> values_{};
};
