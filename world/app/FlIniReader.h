// Reads fl.ini: a count, then that many pairs of a key and a value, each a
// word without blanks. The reader stops at the real end of the file and
// never reads a word longer than the game's 255-character buffers.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class FlIniReader {
public:
    // Longest key or value kept; a longer word skips its pair.
    static constexpr std::size_t kMaxWord = 255;

    explicit FlIniReader(std::span<const std::uint8_t> text);

    // The count at the start of the file; 0 (logged) when it cannot be read.
    std::int32_t Count() const { return count_; }
    // The next pair that is whole and short enough, while the count lasts;
    // false (logged when the file ends first) once there is none.
    bool Next(std::string& key, std::string& value);

private:
    enum class Word { Ok, TooLong, Missing };
    Word ReadWord(std::string& word);

    std::span<const std::uint8_t> text_;
    std::size_t pos_ = 0;
    std::int32_t count_ = 0;
    std::int32_t pairsRead_ = 0;
    bool ended_ = false;
};
