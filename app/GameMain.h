// The entry shared by the two programs: the command line, the platform
// backend, the shell's run and the screenshot at exit. The programs differ
// only in the display profile they pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "platform/Platform.h"

struct ProgramOptions {
    bool help = false;
    bool headless = false;
    bool fullscreen = false;
    std::string dir;         // the install directory; empty: the working directory
    std::uint64_t frames = 0;  // 0: no limit
    std::uint32_t runMs = 0;   // 0: no limit
    std::string screenshot;  // a host path; empty: none
    std::string replay;      // a host path; empty: none
    std::string dumpState;   // a host path; empty: none
};

// The options, or nothing with the reason in `error`.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args, std::string& error);
std::string ProgramUsage(const std::string& program);

// Runs the game. `platform`, when given, stands in for the backend's
// services (tests); files, registry and random numbers left null in it are
// the program's own.
int RunProgram(const ShellProfile& profile, const ProgramOptions& options, const plat::Services* platform = nullptr);

// main: exit status 0 after a normal end, 1 when start-up fails, 2 for a
// command line it does not understand or a replay file it cannot play.
int GameMain(const ShellProfile& profile, int argc, char** argv);
