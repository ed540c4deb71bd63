// kestrin-inspect: reads the game's file formats through the engine's own
// code and writes plain ones, for players with their own data and for
// checking the formats from outside.
//   kestrin-inspect COMMAND ARGS...
// Exit 0 when the file was read whole; 1 with the error-log lines on stderr
// when it could not be read, or was read only in part (the output then holds
// what was read); 2 for bad arguments.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

#include "engine/core/aErrorLog.h"
#include "tools/kestrin-inspect/Inspect.h"

struct InspectCommand {
    const char* name;
    const char* args;
    const char* help;
    int (*run)(const InspectArgs&);
};

// Declares the command's entry (a global function defined in the command's
// own file) right where the table uses it, so a command costs one line here.
#define INSPECT_ENTRY(fn) [](const InspectArgs& a) { int fn(const InspectArgs&); return fn(a); }

// One line per command.
static const InspectCommand kCommands[] = {
    {"archive", "FILE.at3 [NAME OUT]", "list the records of an art archive, or extract one", INSPECT_ENTRY(ArchiveCommand)},
    {"image", "FILE OUT.bmp", "a .tga, .tgc, .bma, .bmp, .cnm or .ci2 picture (an art record saved as .ci2) as a 24-bit BMP, upright", INSPECT_ENTRY(ImageCommand)},
    {"sound", "FILE OUT.wav", "a .wav, .wac or .was sound as 16-bit PCM at its own rate and channels", INSPECT_ENTRY(SoundCommand)},
    {"panorama", "NODE OUT.bmp --yaw Y --pitch P --fov F [--level L=S ...]", "one 640x448 view of a panorama node, loose or packed (yaw as the scripts give it)", INSPECT_ENTRY(PanoramaCommand)},
    {"movie", "FILE.ci2 DIR", "every frame of a cinema file as DIR/frameNNNN.bmp, its first sound track as DIR/track1.wav", INSPECT_ENTRY(MovieCommand)},
};

namespace {

int Usage() {
    std::fprintf(stderr, "usage: kestrin-inspect COMMAND ARGS...\n");
    for (const auto& c : kCommands) std::fprintf(stderr, "  %s %s\n      %s\n", c.name, c.args, c.help);
    return kInspectUsage;
}

}  // namespace

int InspectUsage(const char* name) {
    for (const auto& c : kCommands)
        if (std::strcmp(c.name, name) == 0) std::fprintf(stderr, "usage: kestrin-inspect %s %s\n", c.name, c.args);
    return kInspectUsage;
}

bool WriteHostFile(const std::string& path, const void* data, std::size_t n) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
    out.close();
    if (!out) {
        std::fprintf(stderr, "kestrin-inspect: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    // The log goes to the terminal, not to an errlog.txt in the working
    // directory.
    ErrorLog.SetCapture([](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); });
    for (const auto& c : kCommands)
        if (std::strcmp(c.name, argv[1]) == 0) return c.run(InspectArgs(argv + 2, argv + argc));
    return Usage();
}
