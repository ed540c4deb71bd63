// A line on a terminal that a long step rewrites in place ("\r"), so that
// whoever waits sees it work; where the stream is not a terminal (a log, a
// pipe) it writes nothing at all.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class ProgressLine {
public:
    ProgressLine(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

    // Rewrites the line with `text` when it differs from what it shows.
    void Show(const std::string& text);
    // Blanks the line, so that what is written next starts at its beginning.
    void Clear();

private:
    std::FILE* out_;
    bool terminal_;
    std::string shown_;
};
