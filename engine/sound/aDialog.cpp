/*
 * Loads the subtitles and lip-sync data of one dialogue and works out from the tick count which
 * line and which level apply now. Init needs readable lyrics, while a missing or broken animation
 * file only leaves the dialogue without lip sync. StartClock has to follow Init, which sets the
 * start tick to 0, because GetCurrentLine and UpdateLipSync both measure from that tick. Level
 * changes are shown and hidden through the media host.
 */
#include "engine/sound/aDialog.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/file/aAppPaths.h"
#include "engine/core/aErrorLog.h"
#include "engine/sound/aMediaHost.h"
#include "platform/Platform.h"

namespace {

// The largest file the game reads whole.
constexpr std::int64_t kMaxFile = 10000000;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of decimal digits, saturating; p is left after it.
std::uint64_t Digits(const char*& p) {
    std::uint64_t v = 0;
    // With v held at 2^31 or less, the next multiplication fits in 64 bits however long the run
    // is, and so does the later conversion of minutes to milliseconds.
    for (; IsDigit(*p); ++p) v = std::min<std::uint64_t>(v * 10 + static_cast<std::uint64_t>(*p - '0'), 1u << 31);
    return v;
}

// The fraction of a second that a run of digits after the full stop gives,
// in milliseconds: ".5" is 500, ".25" 250; digits past the third are dropped.
std::uint64_t FractionMs(const char*& p) {
    std::uint64_t ms = 0, scale = 100;
    for (; IsDigit(*p); ++p) {
        ms += static_cast<std::uint64_t>(*p - '0') * scale;
        // Goes 100, 10, 1 and then 0 by integer division, so ".1239" gives 123.
        scale /= 10;
    }
    return ms;
}

std::unique_ptr<aString> TextOf(const char* from, std::size_t n) {
    std::string s(from, n);
    // The game's files use a no-break space where a space must not end a
    // line; subtitles show it as a space.
    std::replace(s.begin(), s.end(), '\xA0', ' ');
    return std::make_unique<aString>(s.c_str());
}

// Formatted input of "%d": white space, a sign, digits; false when there is
// no number.
bool ScanInt(const std::vector<std::uint8_t>& bytes, std::size_t& pos, std::int32_t& out) {
    while (pos < bytes.size() && IsBlank(static_cast<char>(bytes[pos]))) ++pos;
    // pos is already past the white space, but it moves over a sign and digits only when there is
    // a number: a lone "-" stays unread.
    std::size_t p = pos;
    bool negative = false;
    if (p < bytes.size() && (bytes[p] == '-' || bytes[p] == '+')) negative = bytes[p++] == '-';
    if (p >= bytes.size() || !IsDigit(static_cast<char>(bytes[p]))) return false;
    std::int64_t v = 0;
    // The cap of 2^32 prevents overflow yet lies outside the 32-bit range, so the clamp below
    // still turns 9999999999 into 2147483647.
    for (; p < bytes.size() && IsDigit(static_cast<char>(bytes[p])); ++p)
        v = std::min<std::int64_t>(v * 10 + (bytes[p] - '0'), std::int64_t{1} << 32);
    if (negative) v = -v;
    out = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
    pos = p;
    return true;
}

bool ScanThree(const std::vector<std::uint8_t>& bytes, std::size_t& pos, std::int32_t& a, std::int32_t& b,
               std::int32_t& c) {
    // Stops at the first number that is missing; those before it are already stored and passed.
    return ScanInt(bytes, pos, a) && ScanInt(bytes, pos, b) && ScanInt(bytes, pos, c);
}

}  // namespace

std::string DialogFilePath(const char* name, std::int32_t space, const char* ending) {
    if (!name) return {};
    const std::size_t n = std::strlen(name);
    if (n < 3) return {};
    aAppPaths* paths = GetAppPaths();
    aMediaHost* host = GetAppMediaHost();
    std::string path = paths ? paths->GetInstallPath() : std::string();
    path += "DATA\\";
    if (paths) path += paths->GetSpaDirNam(space);
    path += "\\DIA\\";
    if (host) path += host->GetLanDirNam();
    path += "\\";
    // The dot stays with the base: "Name.wav" leaves "Name.", to which "dia" or "dan" is added.
    path.append(name, n - 3);
    path += ending;
    return path;
}

bool aDialog::Init(std::uint32_t id, const char* name) {
    aAppPaths* paths = GetAppPaths();
    return Init(id, name, paths ? paths->GetSpace() : 0);
}

// The readers append to the lines, levels and ranges already held, so a fresh object is expected
// for each play.
bool aDialog::Init(std::uint32_t id, const char* name, std::int32_t space) {
    id_ = id;
    if (!name || std::strlen(name) < 3) return false;
    const std::string lyrics = DialogFilePath(name, space, "dia");
    if (!plat::Files().Exists(lyrics)) {
        ErrorLog.ErrorString(10000, "aDialog::Init -> File does not exist -> ", lyrics.c_str());
        return false;
    }
    if (!ReadLyrics(lyrics.c_str())) {
        ErrorLog.ErrorString(10000, "aDialog::Init -> Error reading Lyrics -> ", lyrics.c_str());
        return false;
    }
    startTick_ = 0;
    const std::string animation = DialogFilePath(name, space, "dan");
    // Exists is asked first because having no animation is normal, and ReadDialogAnimation would
    // log the failed opening.
    hasAnimation_ = plat::Files().Exists(animation) && ReadDialogAnimation(animation.c_str()) ? 1 : 0;
    if (!hasAnimation_) {
        // A read that failed part way may have left some levels behind.
        levels_.clear();
        ranges_.clear();
    }
    currentLevel_ = 0;
    return true;
}

bool aDialog::ReadLyrics(const char* path) {
    std::unique_ptr<plat::File> file = plat::Files().Open(path ? path : "", plat::OpenMode::Read);
    if (!file) {
        ErrorLog.ErrorString(10000, "aDialog::ReadLyrics -> Error opening file -> ", path ? path : "");
        return false;
    }
    // One byte more than the file may give, so every line is terminated.
    std::vector<char> buf(kLyricsBytes + 1, '\0');
    std::int64_t got = 0;
    // A read may return less than was asked for, so reading goes on until the limit is reached or
    // nothing more comes.
    while (got < kLyricsBytes) {
        const std::int64_t n = file->Read(buf.data() + got, static_cast<std::size_t>(kLyricsBytes - got));
        if (n <= 0) break;
        got += n;
    }
    file.reset();
    std::int64_t lineStart = 0;
    for (std::int64_t i = 0; i < got; ++i) {
        // A line counts only once its LF is found; text after the last LF is not parsed.
        if (buf[static_cast<std::size_t>(i)] != '\n') continue;
        // The line ends before the CR that precedes the LF. A file that
        // starts with a LF has no byte before it.
        buf[static_cast<std::size_t>(i)] = '\0';
        if (i > 0) buf[static_cast<std::size_t>(i - 1)] = '\0';
        const char* line = buf.data() + lineStart;
        lineStart = i + 1;
        // One bad line fails the whole file, and an empty line is bad too, since it has no number.
        if (!ParseLyricLine(line)) {
            ErrorLog.ErrorString(10000, "aDialog::ReadLyrics -> Error Parsing line -> ", line);
            return false;
        }
    }
    return true;
}

// Accepts two forms: "1500 Text" is due at 1500 ms, and "3,1:02.5 Text" at (60 + 2) * 1000 + 500 =
// 62500 ms.
bool aDialog::ParseLyricLine(const char* line) {
    if (!line) return false;
    const char* p = line;
    while (IsBlank(*p)) ++p;
    if (!IsDigit(*p)) {
        ErrorLog.ErrorString(10000, "aDialog::ParseLyricLine -> Error Parsing line -> ", line);
        return false;
    }
    std::uint64_t time = Digits(p);
    if (*p == ',') {
        ++p;
        // A missing run of digits counts as 0, so "3,:05." is 5000 ms.
        const std::uint64_t minutes = Digits(p);
        if (*p != ':') {
            ErrorLog.ErrorString(10000, "aDialog::ParseLyricLine -> Error Parsing line TC min -> ", line);
            return false;
        }
        ++p;
        const std::uint64_t seconds = Digits(p);
        if (*p != '.') {
            ErrorLog.ErrorString(10000, "aDialog::ParseLyricLine -> Error Parsing line TC sec -> ", line);
            return false;
        }
        ++p;
        // A time code gives the time; the number before it is the line's.
        time = (minutes * 60 + seconds) * 1000 + FractionMs(p);
    }
    while (IsBlank(*p)) ++p;
    auto l = std::make_unique<aLyricLine>();
    // Large minutes can exceed 32 bits; the time is then held at the maximum instead of wrapping
    // round to an early one.
    l->time = static_cast<std::uint32_t>(std::min<std::uint64_t>(time, std::numeric_limits<std::uint32_t>::max()));
    // The first # parts the two texts; any further ones stay in the second.
    const char* hash = std::strchr(p, '#');
    if (hash) {
        l->text = TextOf(p, static_cast<std::size_t>(hash - p));
        l->text2 = TextOf(hash + 1, std::strlen(hash + 1));
    } else {
        l->text = TextOf(p, std::strlen(p));
        l->text2 = std::make_unique<aString>("");
    }
    lines_.push_back(std::move(l));
    return true;
}

// The file is a count, that many triples for levels, then triples for ranges up to the end. "1 2
// 40 7 0 350 2" shows presentation 7 of object 40 as level 2 from 0 to 350 ms.
bool aDialog::ReadDialogAnimation(const char* path) {
    const char* shown = path ? path : "";
    std::unique_ptr<plat::File> file = plat::Files().Open(shown, plat::OpenMode::Read);
    if (!file) {
        ErrorLog.ErrorString(10000, "aDialog::ReadDialogAnimation -> File not found -> ", shown);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (;;) {
        const std::int64_t n = file->Read(chunk, sizeof chunk);
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
        // Tested after each chunk, so the data may pass the limit by up to 4095 bytes.
        if (static_cast<std::int64_t>(bytes.size()) >= kMaxFile) break;
    }
    file.reset();
    std::size_t pos = 0;
    std::int32_t count = 0;
    if (!ScanInt(bytes, pos, count)) {
        ErrorLog.ErrorString(10000, "aDialog::ReadDialogAnimation -> Eror reading hmLevels -> ", shown);
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        Level l;
        // The file gives the level first, unlike the order of the fields in Level.
        if (!ScanThree(bytes, pos, l.level, l.objectId, l.presentation)) {
            ErrorLog.ErrorString(10000, "aDialog::ReadDialogAnimation -> Eror reading levels -> ", shown);
            return false;
        }
        levels_.push_back(l);
    }
    for (;;) {
        Range r;
        // Ranges have no count: the first incomplete triple ends them and is not an error.
        if (!ScanThree(bytes, pos, r.from, r.to, r.level)) break;
        ranges_.push_back(r);
    }
    return true;
}

std::int32_t aDialog::GetCurrentLine() const {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512
    // ms.
    const std::uint32_t t = plat::TickCount() - startTick_;
    // The last line's time is the end of the dialogue: its text is never
    // shown. A file without lines ends at once, as one with a single line.
    const std::int32_t n = LineCount();
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t from = lines_[static_cast<std::size_t>(i)]->time;
        const std::uint32_t to = lines_[static_cast<std::size_t>(i) + 1]->time;
        if (from <= t && t <= to) return i;
    }
    return -1;
}

const char* aDialog::GetLineText(std::int32_t index) const {
    const aLyricLine* l = Line(index);
    return l && l->text && l->text->Text() ? l->text->Text() : "";
}

const char* aDialog::GetLineText2(std::int32_t index) const {
    const aLyricLine* l = Line(index);
    return l && l->text2 && l->text2->Text() ? l->text2->Text() : "";
}

void aDialog::StartClock() { startTick_ = plat::TickCount(); }

void aDialog::UpdateLipSync() {
    // Widened to a signed 64-bit value so that comparison with the signed bounds is right even for
    // a negative one.
    const std::int64_t t = static_cast<std::uint32_t>(plat::TickCount() - startTick_);
    std::int32_t level = 0;
    // The first range holding the time wins where ranges overlap; outside them all the level is 0,
    // which shows nothing.
    for (const Range& r : ranges_) {
        if (r.from <= t && t <= r.to) {
            level = r.level;
            break;
        }
    }
    if (static_cast<std::uint32_t>(level) == currentLevel_) return;
    aMediaHost* host = GetAppMediaHost();
    if (host) {
        // Everything is hidden first, so the presentation of the old level does not stay beside
        // the new one.
        for (const Level& l : levels_) host->ObjPreHid(l.objectId, l.presentation);
        if (level != 0) {
            for (const Level& l : levels_) {
                if (l.level != level) continue;
                host->ObjPreSho(l.objectId, l.presentation);
                // Should a level be listed twice, only its first entry is shown.
                break;
            }
        }
    }
    currentLevel_ = static_cast<std::uint32_t>(level);
}

void aDialog::ResetLipSync() {
    aMediaHost* host = GetAppMediaHost();
    if (!host) return;
    // currentLevel_ is not changed here, so UpdateLipSync shows nothing again until the level
    // differs from it.
    for (const Level& l : levels_) host->ObjPreHid(l.objectId, l.presentation);
}
