/*
 * Gathers the lines the error log hands out under a mutex, so one thread can log while another
 * reads a copy or clears the list.
 */
#include "tests/support/LogCapture.h"

LogCapture::LogCapture(aErrorLog& log) : log_(log) {
    log_.SetCapture([this](std::string_view line) {
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        std::lock_guard<std::mutex> hold(lock_);
        lines_.emplace_back(line);
    });
}

LogCapture::~LogCapture() { log_.SetCapture(nullptr); }

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard<std::mutex> hold(lock_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    lines_.clear();
}
