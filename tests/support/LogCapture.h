// Captures the error log's lines in memory while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/aErrorLog.h"

class LogCapture {
public:
    explicit LogCapture(aErrorLog& log = ErrorLog);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The captured lines, each without its line ending.
    std::vector<std::string> Lines() const;
    void Clear();

private:
    aErrorLog& log_;
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};
