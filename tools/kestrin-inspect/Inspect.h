// What the commands of kestrin-inspect share. Each command lives in a file
// of its own, defines `int NameCommand(const InspectArgs&)` and has one line
// in the table of main.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The command's own arguments, after its name.
using InspectArgs = std::vector<std::string>;

// Exit codes: done; failed (the log lines are on stderr); bad arguments.
constexpr int kInspectOk = 0;
constexpr int kInspectFailed = 1;
constexpr int kInspectUsage = 2;

// Prints "usage: kestrin-inspect NAME ARGS" for the command on stderr and
// returns kInspectUsage.
int InspectUsage(const char* name);

// Writes bytes to a host file; false, with a line on stderr, when it fails.
bool WriteHostFile(const std::string& path, const void* data, std::size_t n);

class aImage;

// Writes a picture as a 24-bit BMP through the engine's BMP writer, upright:
// walked from its top row down with SetOffset(0, 0)/GetNextRow(1), or, with
// topStoredFirst, from stored row 0 on. 16-bit pixels are read as 5-5-5,
// 8-bit ones through the palette, deeper ones give their first three bytes.
bool WriteInspectPicture(aImage& picture, const std::string& path, bool topStoredFirst = false);
