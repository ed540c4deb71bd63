#include "world/app/FlIniReader.h"

#include <algorithm>
#include <limits>

#include "engine/core/aErrorLog.h"

namespace {
constexpr std::int32_t kCode = 10000;

// As the C library's isspace: a carriage return is a separator like any
// other blank, so CR LF files read as LF ones.
bool IsSpace(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

FlIniReader::FlIniReader(std::span<const std::uint8_t> text) : text_(text) {
    SkipSpace();
    std::size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
    const std::size_t digits = p;
    std::int64_t v = 0;
    while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9') {
        if (v <= std::numeric_limits<std::int32_t>::max()) v = v * 10 + (text_[p] - '0');
        ++p;
    }
    if (p == digits) {
        // The game went on with whatever the count held; nothing is read.
        ErrorLog.Error(kCode, "aApplication::Init -> fl.ini count unreadable");
        ended_ = true;
        return;
    }
    pos_ = p;
    if (negative) v = -v;
    count_ = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void FlIniReader::SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
}

FlIniReader::Word FlIniReader::ReadWord(std::string& word) {
    word.clear();
    SkipSpace();
    if (pos_ >= text_.size()) return Word::Missing;
    bool tooLong = false;
    while (pos_ < text_.size() && !IsSpace(text_[pos_])) {
        if (word.size() < kMaxWord)
            word.push_back(static_cast<char>(text_[pos_]));
        else
            tooLong = true;
        ++pos_;
    }
    return tooLong ? Word::TooLong : Word::Ok;
}

bool FlIniReader::Next(std::string& key, std::string& value) {
    while (!ended_ && pairsRead_ < count_) {
        const Word k = ReadWord(key);
        const Word v = k == Word::Missing ? Word::Missing : ReadWord(value);
        if (k == Word::Missing || v == Word::Missing) {
            // The game re-applied the last pair for every missing one.
            ErrorLog.ErrorLong(kCode, "aApplication::Init -> fl.ini ends before count -> ", pairsRead_);
            ended_ = true;
            return false;
        }
        ++pairsRead_;
        if (k == Word::TooLong) ErrorLog.ErrorString(kCode, "aApplication::Init -> fl.ini word too long -> ", key.c_str());
        if (v == Word::TooLong)
            ErrorLog.ErrorString(kCode, "aApplication::Init -> fl.ini word too long -> ", value.c_str());
        if (k == Word::Ok && v == Word::Ok) return true;
    }
    return false;
}
