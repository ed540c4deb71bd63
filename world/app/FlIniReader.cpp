/*
 * Walks the text once with a single position: the constructor takes the count, and each call of
 * Next takes words in pairs until one is usable. An unreadable count or a missing word ends the
 * reading for good. Pairs with an overlong word are logged and passed over.
 */
#include "world/app/FlIniReader.h"

#include "engine/core/aErrorLog.h"
#include "world/app/TextScan.h"
#include "world/app/WorldErrorCode.h"

FlIniReader::FlIniReader(std::span<const std::uint8_t> text) : text_(text) {
    if (!textscan::ReadDecimal(text_, pos_, count_)) {
        // The game went on with whatever the count held; nothing is read.
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> fl.ini count unreadable");
        ended_ = true;
    }
}

// Blanks are skipped only before the word, so the position rests just behind it.
FlIniReader::Word FlIniReader::ReadWord(std::string& word) {
    word.clear();
    textscan::SkipBlanks(text_, pos_);
    if (pos_ >= text_.size()) return Word::Missing;
    bool tooLong = false;
    while (pos_ < text_.size() && !textscan::IsBlank(text_[pos_])) {
        if (word.size() < kMaxWord)
            word.push_back(static_cast<char>(text_[pos_]));
        else
            tooLong = true;
        // The position moves on even when the character is dropped, so the rest of a long word is
        // not taken for the next one.
        ++pos_;
    }
    return tooLong ? Word::TooLong : Word::Ok;
}

bool FlIniReader::Next(std::string& key, std::string& value) {
    while (!ended_ && pairsRead_ < count_) {
        const Word k = ReadWord(key);
        // The value is read even after an overlong key, which keeps later keys and values in step.
        const Word v = k == Word::Missing ? Word::Missing : ReadWord(value);
        if (k == Word::Missing || v == Word::Missing) {
            // The game re-applied the last pair for every missing one.
            ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::Init -> fl.ini ends before count -> ", pairsRead_);
            ended_ = true;
            return false;
        }
        // A skipped pair counts too, since the file's count includes it.
        ++pairsRead_;
        if (k == Word::TooLong)
            ErrorLog.ErrorString(kWorldErrorCode, "aApplication::Init -> fl.ini word too long -> ", key.c_str());
        if (v == Word::TooLong)
            ErrorLog.ErrorString(kWorldErrorCode, "aApplication::Init -> fl.ini word too long -> ", value.c_str());
        if (k == Word::Ok && v == Word::Ok) return true;
    }
    return false;
}
