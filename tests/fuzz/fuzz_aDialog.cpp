// Feeds arbitrary bytes to the dialogue readers, as a lyrics file and as a
// lip-sync file, and asks each line's texts.
#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/fuzz/FuzzFile.h"
#include "engine/sound/aDialog.h"
#include "engine/core/aErrorLog.h"
#include "tests/fuzz/FuzzSeeds.h"

// Writes the input to one scratch file and reads it twice, through two separate aDialog objects,
// so neither reader starts from state the other left. No result is checked here, so a run fails
// only when a reader or a text lookup crashes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("adialog");
    // A static initializer runs once per process, so the capture that drops log text is in place
    // before the first read.
    static bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    aDialog lyrics;
    lyrics.ReadLyrics(path.c_str());
    // The bound is inclusive, so the index one past the last line is asked too; with no lines,
    // index 0 still is.
    for (std::int32_t i = 0; i <= lyrics.LineCount(); ++i) {
        lyrics.GetLineText(i);
        lyrics.GetLineText2(i);
    }
    lyrics.GetCurrentLine();
    aDialog animation;
    animation.ReadDialogAnimation(path.c_str());
    animation.UpdateLipSync();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto text = [](const char* t) { return std::vector<std::uint8_t>(t, t + std::char_traits<char>::length(t)); };
    return {
        {"lyrics", text("0 The gate opens\r\n1000 end\r\n")},
        {"lyrics-lines", text("0 First line\r\n500 Second line\r\n900 \r\n1500 Last\r\n2000 end\r\n")},
    };
}
