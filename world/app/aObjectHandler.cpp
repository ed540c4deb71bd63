#include "world/app/aObjectHandler.h"

#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"
#include "platform/ReadWhole.h"
#include "world/app/TextScan.h"

namespace {

// Every line of this reader goes to the log with code 0.
constexpr std::int32_t kObjectReaderCode = 0;

// A cursor over the file's bytes that reads as the C library's formatted
// input did, but only ever ends at the real end of the bytes.
class TextCursor {
public:
    explicit TextCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // A number and the blanks after it, as "%d\n" reads; false when there
    // is none.
    bool ReadInt(std::int32_t& value) {
        if (!textscan::ReadDecimal(bytes_, pos_, value)) return false;
        textscan::SkipBlanks(bytes_, pos_);
        return true;
    }

    // One line without its line feed (and without a carriage return before
    // it). Characters beyond max are dropped and flagged. False at the end
    // of the bytes when nothing is left to read.
    bool ReadLine(std::string& line, std::size_t max, bool& cut) {
        line.clear();
        cut = false;
        if (AtEnd()) return false;
        while (!AtEnd()) {
            std::uint8_t c = bytes_[pos_++];
            if (c == '\n') break;
            // A carriage return before the line feed is part of the line
            // ending, never a character that makes the line too long.
            if (c == '\r' && !AtEnd() && bytes_[pos_] == '\n') {
                ++pos_;
                break;
            }
            if (line.size() < max)
                line.push_back(static_cast<char>(c));
            else
                cut = true;
        }
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

bool aObjectHandler::Init() {
    entries_.clear();
    return true;
}

bool aObjectHandler::AddObjectsFromFile(const std::string& path, std::string_view language) {
    if (plat::TooLargeToReadWhole(path)) {
        ErrorLog.ErrorString(kObjectReaderCode, "aObjectHandler::AddObjectsFromFile -> File too large -> ",
                             path.c_str());
        return false;
    }
    auto bytes = plat::Files().ReadAll(path);
    if (!bytes) {
        ErrorLog.ErrorString(kObjectReaderCode, "aObjectHandler::AddObjectsFromFile -> Can not open file -> ",
                             path.c_str());
        return false;
    }
    AddObjects(*bytes, language);
    return true;
}

void aObjectHandler::AddObjects(std::span<const std::uint8_t> bytes, std::string_view language) {
    TextCursor in(bytes);
    std::int32_t id = 0;
    std::string line;
    while (in.ReadInt(id)) {
        for (int i = 0; i < kLinesPerEntry; ++i) {
            bool cut = false;
            // A short last entry: the lines that are there count, the
            // missing ones are not lines at all.
            if (!in.ReadLine(line, kMaxLine, cut)) break;
            if (cut)
                ErrorLog.ErrorString(kObjectReaderCode, "aObjectHandler::AddObjectsFromFile -> Line too long -> ",
                                     line.c_str());
            AddLine(id, line, language);
        }
    }
}

void aObjectHandler::AddLine(std::int32_t id, const std::string& line, std::string_view language) {
    if (line.size() < 3) {
        ErrorLog.ErrorString(kObjectReaderCode,
                             "aApplication::GetMultiLanMes -> Can not find Language -> Wrong Line -> ", line.c_str());
        return;
    }
    // Without an active language no line matches.
    if (language.size() < 3 || line.compare(0, 3, language.substr(0, 3)) != 0) return;
    const std::size_t last = line.rfind('#');
    const std::size_t before = last == std::string::npos || last == 0 ? std::string::npos : line.rfind('#', last - 1);
    if (before == std::string::npos) {
        ErrorLog.ErrorString(kObjectReaderCode,
                             "aApplication::AddObjectsFromFile -> Missing two # #  -> Wrong Line format-> ",
                             line.c_str());
        return;
    }
    auto info = std::make_unique<aObjectInfo>();
    info->id = id;
    info->name = line.substr(before + 1, last - before - 1);
    info->iconName = line.substr(last + 1);
    entries_.push_back(std::move(info));
}

std::string aObjectHandler::GetName(std::int32_t id) const {
    const aObjectInfo* e = FindFirstById(entries_, id);
    return e ? e->name : std::string();
}

std::string aObjectHandler::GetIconName(std::int32_t id) const {
    const aObjectInfo* e = FindFirstById(entries_, id);
    return e ? e->iconName : std::string();
}
