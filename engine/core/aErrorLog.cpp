#include "engine/core/aErrorLog.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Platform.h"

aErrorLog ErrorLog;

namespace {

// Lines are formatted into a growing string: a long path or name appended
// by a caller must never be cut or overrun a fixed buffer.
std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

// Callers pass names that may be null.
const char* Text(const char* s) { return s ? s : "(null)"; }

}  // namespace

int aErrorLog::Error(std::int32_t code, const char* msg) {
    return Write(Format("Error %d: %s\n", code, Text(msg)));
}

int aErrorLog::ErrorLong(std::int32_t code, const char* msg, std::int32_t value) {
    return Write(Format("Error %d: %s %d\n", code, Text(msg), value));
}

int aErrorLog::ErrorString(std::int32_t code, const char* msg, const char* text) {
    return Write(Format("Error %d: %s %s\n", code, Text(msg), Text(text)));
}

int aErrorLog::Error2Int(std::int32_t code, const char* msg, std::int32_t a, std::int32_t b) {
    return Write(Format("Error %d: %s %d, %d\n", code, Text(msg), a, b));
}

int aErrorLog::Error3Int(std::int32_t code, const char* msg, std::int32_t a, std::int32_t b, std::int32_t c) {
    return Write(Format("Error %d: %s %d, %d, %d\n", code, Text(msg), a, b, c));
}

int aErrorLog::Error4Int(std::int32_t code, const char* msg, std::int32_t a, std::int32_t b, std::int32_t c,
                         std::int32_t d) {
    return Write(Format("Error %d: %s %d, %d, %d, %d\n", code, Text(msg), a, b, c, d));
}

int aErrorLog::Write(std::string_view line) {
    std::lock_guard<std::mutex> hold(lock_);
    lastLine_.assign(line);
    lastInFile_ = false;
    if (capture_) {
        capture_(line);
        return 1;
    }
    plat::OpenMode mode = firstWrite_ ? plat::OpenMode::CreateTruncate : plat::OpenMode::Append;
    // Cleared before the open, so that a run truncates the file at most once
    // even when the first open fails.
    firstWrite_ = 0;
    auto file = plat::Files().Open(path_, mode);
    lastInFile_ = file && file->Write(line.data(), line.size()) == static_cast<std::int64_t>(line.size());
    if (!lastInFile_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    return lastInFile_ ? 1 : 0;
}

std::string aErrorLog::LastLine() {
    std::lock_guard<std::mutex> hold(lock_);
    return lastLine_;
}

bool aErrorLog::LastLineInFile() {
    std::lock_guard<std::mutex> hold(lock_);
    return lastInFile_;
}

void aErrorLog::SetCapture(std::function<void(std::string_view)> capture) {
    std::lock_guard<std::mutex> hold(lock_);
    capture_ = std::move(capture);
}
