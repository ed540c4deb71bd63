// Feeds arbitrary still frames (20-byte header, then data) to the still
// decoder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/cinema/aCin.h"
#include "engine/core/aErrorLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
    static std::vector<std::uint8_t> dst(64 * 1024);
    aCin cin;
    cin.DecodeStill(std::span(data, size), dst);
    return 0;
}
