// Finds a message in the text of ames.ini: a key word, then up to seven
// lines, one per language, each "LAN...#line 1#line 2". Bounded by the
// bytes: words and lines longer than the game's buffers are refused, not
// copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace multilanmes {

// A word longer than this matches no key.
inline constexpr std::size_t kMaxWord = 255;
// A line that reaches 254 characters is too long.
inline constexpr std::size_t kMaxLine = 253;
inline constexpr int kLanguages = 7;

enum class Outcome { Found, KeyMissing, LineTooLong, WrongLine, Language, WrongFormat };

struct Message {
    std::string line1;
    std::string line2;
};

// The message of key in the language whose name starts the line; on any
// outcome but Found both lines are empty.
Outcome Find(std::span<const std::uint8_t> text, std::string_view key, std::string_view language,
             Message& message);

}  // namespace multilanmes
