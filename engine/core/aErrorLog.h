// The error log: every failure of the program is one line in errlog.txt.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/aHandler.h"

class aErrorLog : public aHandler {
public:
    explicit aErrorLog(std::string path = "errlog.txt") : path_(std::move(path)) {}
    ~aErrorLog() override = default;

    // Each writes one line and returns 1 when it reached the file.
    int Error(std::int32_t code, const char* msg);
    int ErrorLong(std::int32_t code, const char* msg, std::int32_t value);
    int ErrorString(std::int32_t code, const char* msg, const char* text);
    int Error2Int(std::int32_t code, const char* msg, std::int32_t a, std::int32_t b);
    int Error3Int(std::int32_t code, const char* msg, std::int32_t a, std::int32_t b, std::int32_t c);
    int Error4Int(std::int32_t code, const char* msg, std::int32_t a, std::int32_t b, std::int32_t c,
                  std::int32_t d);

    // Appends one formatted line (never used as a format). The first line of
    // a run truncates the file. A line the file cannot take goes to standard
    // error instead, so a read-only install still shows why it failed.
    int Write(std::string_view line);

    // The last line reported (empty before the first), and whether it
    // reached the file, for a program that fails to tell its user why.
    std::string LastLine();
    bool LastLineInFile();

    // Tests send the lines to a function instead of the file.
    void SetCapture(std::function<void(std::string_view)> capture);

private:
    std::mutex lock_;
    std::string path_;
    std::uint8_t firstWrite_ = 1;
    std::function<void(std::string_view)> capture_;
    std::string lastLine_;
    bool lastInFile_ = false;
};

// The one log of the program.
extern aErrorLog ErrorLog;
