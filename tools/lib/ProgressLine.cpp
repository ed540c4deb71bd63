/*
 * Keeps one terminal line current: shown_ holds the text now on it, which tells Show what to skip
 * or blank out and Clear how much to erase.
 */
#include "tools/lib/ProgressLine.h"

void ProgressLine::Show(const std::string& text) {
    if (!terminal_ || text == shown_) return;
    // Blanks cover what a longer line before left.
    const std::size_t blanks = shown_.size() > text.size() ? shown_.size() - text.size() : 0;
    std::fprintf(out_, "\r%s%*s", text.c_str(), static_cast<int>(blanks), "");
    std::fflush(out_);
    shown_ = text;
}

void ProgressLine::Clear() {
    if (!terminal_ || shown_.empty()) return;
    std::fprintf(out_, "\r%*s\r", static_cast<int>(shown_.size()), "");
    std::fflush(out_);
    shown_.clear();
}
