/*
 * Turns the text of a replay into a list of commands, each stamped with its time. LoadReplay reads
 * the whole file and hands it to ParseReplay, which cuts it into lines, skips blank lines and '#'
 * lines, and gives the rest to ParseLine. That looks the first word up in kCommands, checks the
 * word count, then the ranges. One clock runs through all lines: a wait moves it on and leaves no
 * command, the other commands copy it. The first bad line ends the parse with a message and no
 * script.
 */
#include "world/tools/ReplayScript.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// The text is a view into the line, so a Word must not outlive the line's storage.
struct Word {
    std::string_view text;
    std::size_t end = 0;  // just past the word in the line
};

std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
        // Blanks at the end of the line would otherwise add an empty word and upset the word
        // count.
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !IsSpaceOrTab(line[i])) ++i;
        words.push_back(Word{line.substr(start, i - start), i});
    }
    return words;
}

// What each command takes, for the messages and the word count.
struct Signature {
    const char* name;
    ReplayKind kind;  // unused for wait
    const char* takes;
    int numbers;  // -1: one or more
};

// The first row of kCommands holds this same pointer, so ParseLine can tell a wait by comparing
// addresses.
constexpr const char* kWait = "wait";

constexpr Signature kCommands[] = {
    {kWait, ReplayKind::Move, "MS", 1},
    {"move", ReplayKind::Move, "X Y", 2},
    {"click", ReplayKind::Click, "X Y", 2},
    {"press", ReplayKind::Press, "X Y", 2},
    {"release", ReplayKind::Release, "X Y", 2},
    {"rclick", ReplayKind::RightClick, "X Y", 2},
    {"dclick", ReplayKind::DoubleClick, "X Y", 2},
    {"key", ReplayKind::Key, "CODE", 1},
    {"char", ReplayKind::Char, "CODE", 1},
    {"escape", ReplayKind::Escape, "nothing", 0},
    {"rand", ReplayKind::Rand, "V1 V2 ...", -1},
    {"setfile", ReplayKind::SetFile, "PATH TEXT", 0},
};

// A decimal integer within [lo, hi]; the reason otherwise. A sign is read
// so that "-1" is reported as out of range, not as a stray word.
bool ParseNumber(std::string_view word, std::int64_t lo, std::int64_t hi, std::int64_t& out, std::string& reason) {
    std::size_t i = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (negative) i = 1;
    // Catches an empty word and a lone "-".
    if (i == word.size()) {
        reason = "'" + std::string(word) + "' is not a number";
        return false;
    }
    std::int64_t value = 0;
    bool huge = false;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c < '0' || c > '9') {
            reason = "'" + std::string(word) + "' is not a number";
            return false;
        }
        // Past this bound value * 10 + 9 could overflow, so the value stays put and only the flag
        // is kept. The scan still goes on, so a long run of digits with a letter in it is reported
        // as not a number rather than as out of range.
        if (value > (INT64_MAX - 9) / 10)
            huge = true;
        else
            value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (huge || value < lo || value > hi) {
        reason = "'" + std::string(word) + "' is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) +
                 ")";
        return false;
    }
    out = value;
    return true;
}

// The file a setfile writes must stay inside the install directory.
bool IsInsidePath(std::string_view path) {
    if (path.empty() || path[0] == '\\' || path[0] == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// One command line (not blank, not a comment); false with the reason.
bool ParseLine(std::string_view line, std::uint64_t& clock, ReplayCommand& out, bool& isWait, std::string& reason) {
    const std::vector<Word> words = SplitWords(line);
    const std::string_view name = words[0].text;
    const Signature* sig = nullptr;
    for (const Signature& s : kCommands)
        if (name == s.name) sig = &s;
    if (!sig) {
        reason = "unknown command '" + std::string(name) + "'";
        return false;
    }
    const std::string takes = "'" + std::string(sig->name) + "' takes " + sig->takes;
    isWait = sig->name == kWait;
    out.kind = sig->kind;

    // Handled before the word count check, because the text may hold any number of words; the 0 in
    // its table row is never read.
    if (sig->kind == ReplayKind::SetFile) {
        // The text is the rest of the line after the path, as written.
        if (words.size() < 3) {
            reason = "missing word: " + takes;
            return false;
        }
        out.path = std::string(words[1].text);
        if (!IsInsidePath(out.path)) {
            reason = "'" + out.path + "' is not a path inside the install directory";
            return false;
        }
        // The end of the third word less its length is where the text starts. In "setfile a.ini x
        // y" that is 15 - 1 = 14, giving "x  y" with both spaces; blanks at the end of the line
        // are kept too.
        out.text = std::string(line.substr(words[2].end - words[2].text.size()));
        out.at = clock;
        return true;
    }

    const std::size_t given = words.size() - 1;
    const bool many = sig->numbers < 0;
    const std::size_t wanted = many ? 1 : static_cast<std::size_t>(sig->numbers);
    if (given < wanted) {
        reason = "missing word: " + takes;
        return false;
    }
    // For "move 10 20 30" three words are given and two wanted, so words[3], "30", is named as the
    // extra one.
    if (!many && given > wanted) {
        reason = "extra word '" + std::string(words[wanted + 1].text) + "': " + takes;
        return false;
    }

    std::int64_t v = 0;
    // Must come before the pointer test: the row of wait carries the kind Move, and going on would
    // read words[2], which a wait does not have.
    if (isWait) {
        if (!ParseNumber(words[1].text, 0, kReplayMaxWait, v, reason)) return false;
        clock += static_cast<std::uint64_t>(v);
        return true;
    }
    out.at = clock;
    if (MovesPointer(sig->kind)) {
        // The range is checked in 64 bits before the cast, so narrowing loses nothing.
        if (!ParseNumber(words[1].text, 0, kReplayMaxX, v, reason)) return false;
        out.x = static_cast<std::int32_t>(v);
        if (!ParseNumber(words[2].text, 0, kReplayMaxY, v, reason)) return false;
        out.y = static_cast<std::int32_t>(v);
        return true;
    }
    switch (sig->kind) {
        case ReplayKind::Key:
        case ReplayKind::Char:
            if (!ParseNumber(words[1].text, 0, kReplayMaxCode, v, reason)) return false;
            out.code = static_cast<std::uint32_t>(v);
            break;
        case ReplayKind::Rand:
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (!ParseNumber(words[i].text, 0, kReplayMaxRand, v, reason)) return false;
                out.values.push_back(static_cast<int>(v));
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace

std::optional<ReplayScript> ParseReplay(std::string_view text, const std::string& file, std::string& error) {
    ReplayScript script;
    script.file = file;
    std::uint64_t clock = 0;
    std::uint32_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The file is read in binary, so lines ending in CR LF still carry the CR here; left in,
        // it would stick to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t first = 0;
        while (first < line.size() && IsSpaceOrTab(line[first])) ++first;
        // Skipped lines have already been counted, so the numbers in messages match the file. A
        // '#' further along a line is an ordinary character.
        if (first == line.size() || line[first] == '#') continue;

        ReplayCommand command;
        command.line = lineNumber;
        bool isWait = false;
        std::string reason;
        if (!ParseLine(line, clock, command, isWait, reason)) {
            error = "replay: " + file + ":" + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        }
        if (!isWait) script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<ReplayScript> LoadReplay(const std::string& file, std::string& error) {
    std::error_code ec;
    // Some platforms let a folder be opened as a stream and fail only on reading, so it is tested
    // first. With the error code the test does not throw; if it fails, the open below decides.
    if (std::filesystem::is_directory(file, ec)) {
        error = "replay: " + file + ":0: cannot open the file: it is a folder";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "replay: " + file + ":0: cannot open the file: " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets the fail bit of bytes, not of in, so it goes on to parse as an empty
    // script.
    bytes << in.rdbuf();
    if (in.bad()) {
        error = "replay: " + file + ":0: cannot read the file";
        return std::nullopt;
    }
    return ParseReplay(bytes.str(), file, error);
}
