// A replay file read whole: the input a walkthrough plays on the program's
// clock, one command a line, each at its time from the start of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pointer commands come first, Move to DoubleClick.
enum class ReplayKind : std::uint8_t {
    Move,
    Click,
    Press,
    Release,
    RightClick,
    DoubleClick,
    Key,
    Char,
    Escape,
    Rand,
    SetFile,
};

// The commands that take X Y and move the pointer first.
inline bool MovesPointer(ReplayKind kind) { return kind <= ReplayKind::DoubleClick; }

struct ReplayCommand {
    ReplayKind kind = ReplayKind::Move;
    std::uint64_t at = 0;     // milliseconds after the start of the run
    std::uint32_t line = 0;   // in the file, from 1
    std::int32_t x = 0, y = 0;
    std::uint32_t code = 0;   // key or character
    std::vector<int> values;  // rand
    std::string path, text;   // setfile
};

struct ReplayScript {
    std::string file;  // as given, for messages
    std::vector<ReplayCommand> commands;
};

// Limits of the numbers a command takes.
inline constexpr std::int64_t kReplayMaxWait = 0x7FFFFFFF;
inline constexpr std::int32_t kReplayMaxX = 639;
inline constexpr std::int32_t kReplayMaxY = 479;
inline constexpr std::int32_t kReplayMaxCode = 255;
inline constexpr std::int32_t kReplayMaxRand = 32767;

// The script, or nothing with `error` as "replay: FILE:LINE: reason".
std::optional<ReplayScript> ParseReplay(std::string_view text, const std::string& file, std::string& error);
// Reads the host file first; a file that cannot be read is reported at
// line 0.
std::optional<ReplayScript> LoadReplay(const std::string& file, std::string& error);
