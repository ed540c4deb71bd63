// Feeds arbitrary bytes to the RIFF wave reader: the whole-file load, and
// the stream's reader with reads of a size taken from the input and a
// rewind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/aSoundReaderWave.h"
#include "engine/sound/aWaveFile.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/WavWriter.h"

// The path is static, so each input overwrites the same file instead of leaving a new one behind
// per run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("awavefile");
    // The first two bytes choose the read size below and only the rest is the wave file, so
    // data[0] and data[1] must exist.
    if (size < 2) return 0;
    FuzzWriteFile(path, data + 2, size - 2);
    std::uint32_t n = 0;
    std::vector<std::uint8_t> whole;
    std::unique_ptr<aWaveFormatEx> format;
    WaveLoadFile(path.c_str(), n, whole, format);

    aSoundReaderWave r;
    const aWaveFormatEx* f = nullptr;
    if (r.Open(path.c_str(), &f) != 0 || r.Rewind() != 0) return 0;
    // The 1 keeps the step above zero. The range is 1 to 1 + 255 * 37 + 255 = 9691 bytes; leading
    // bytes 3 and 5 give 117.
    const std::uint32_t step = 1 + data[0] * 37u + data[1];
    std::vector<std::uint8_t> buf(step);
    for (int i = 0; i < 32; ++i) {
        std::uint32_t got = 0;
        r.Read(step, buf.data(), &got);
        if (got > step) __builtin_trap();
        // The rewind follows nine reads, so the other 23 start again from a reader that has
        // already moved.
        if (i == 8) r.Rewind();
    }
    r.Size();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<std::uint8_t> samples(4000);
    // As 7 is odd, the wrapped product goes through all 256 byte values before it repeats.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint8_t>(i * 7);
    WavSpec mono8;
    mono8.channels = 1;
    mono8.bits = 8;
    mono8.rate = 11025;
    WavSpec chunks;
    chunks.beforeFmt = {{"JUNK", {1, 2, 3}}};
    chunks.beforeData = {{"LIST", {'I', 'N', 'F', 'O'}}};
    return {
        {"stereo16", FuzzFramed({3, 5}, WriteWav({}, samples))},
        {"mono8", FuzzFramed({200, 1}, WriteWav(mono8, samples))},
        {"chunks", FuzzFramed({0, 0}, WriteWav(chunks, samples))},
    };
}
