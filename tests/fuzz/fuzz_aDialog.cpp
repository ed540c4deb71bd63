// Feeds arbitrary bytes to the dialogue readers, as a lyrics file and as a
// lip-sync file, and asks each line's texts.
#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/sound/aDialog.h"
#include "engine/core/aErrorLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/kestrin-fuzz-adialog-" + std::to_string(getpid());
    static bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    aDialog lyrics;
    lyrics.ReadLyrics(path.c_str());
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
