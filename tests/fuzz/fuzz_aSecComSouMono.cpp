// Feeds arbitrary bytes to the mono compressed sound decoder as a ".wac"
// file, decoding in requests of a size taken from the input, with a rewind
// part way.
#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/aErrorLog.h"
#include "engine/aSecComSouMono.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/kestrin-fuzz-aseccomsoumono-" + std::to_string(getpid());
    static bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
    if (size < 3) return 0;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 3, 1, size - 3, f);
        std::fclose(f);
    }
    auto d = std::make_unique<aSecComSouMono>();
    if (!d->Init(path.c_str())) return 0;
    const std::int32_t step = 1 + ((data[1] | (data[2] << 8)) & 0x3FFF);
    for (int i = 0; i < 64; ++i) {
        aSecComResult r = d->Decompress(step);
        if (!r.ok || (r.last && r.data.empty())) break;
        if (i == 3 && (data[0] & 2)) d->Rewind();
    }
    return 0;
}
