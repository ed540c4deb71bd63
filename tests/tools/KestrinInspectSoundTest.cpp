// Runs the built kestrin-inspect on sound files written by the encoders.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/ByteText.h"
#include "tools/lib/SoundCodecWriter.h"
#include "tools/lib/WavWriter.h"

namespace {

// Returns the exit status of the shell line, or -1 if the shell did not exit normally. The names
// in args are relative to p's folder.
int RunSoundInspect(const TestPlatform& p, const std::string& args) {
    const std::string cmd = "cd '" + p.Dir() + "' && '" KESTRIN_TOOLS_DIR "/kestrin-inspect' " + args +
                            " >stdout.txt 2>stderr.txt";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The 16-bit PCM file kestrin-inspect should write.
std::string Expected(std::uint16_t channels, std::uint32_t rate, const std::vector<std::int16_t>& samples) {
    WavSpec spec;
    spec.channels = channels;
    spec.rate = rate;
    return Str(WriteWav(spec, PcmBytes(samples)));
}

TEST(KestrinInspect, SoundWritesTheWholePcmOfEveryFormat) {
    TestPlatform p;
    std::vector<std::int16_t> mono, stereo;
    for (int i = 0; i < 1000; ++i) {
        // Runs from -3072 to 3072 and drops back every 97 samples.
        mono.push_back(static_cast<std::int16_t>((i % 97 - 48) * 64));  // exact in the delta code
        // Multiples of 16 have their low four bits clear, so 12 bits lose nothing. The largest
        // values, 15984 here and -31968 on the other channel, still fit 16 bits.
        stereo.push_back(static_cast<std::int16_t>(i * 16));            // exact in 12 bits
        stereo.push_back(static_cast<std::int16_t>(-i * 32));
    }
    const auto wac = EncodeWac(mono, 11025);  // 1000 samples: ends inside a block
    // Checks first that encoding lost nothing; only then can the command's output be compared with
    // the source samples.
    ASSERT_EQ(wac.decoded, mono);
    p.WriteHostFile("m.wac", Str(wac.file));
    auto was = EncodeWas(stereo, 44100, 1000);
    ASSERT_TRUE(was);
    ASSERT_EQ(was->decoded, stereo);
    // The upper-case extension is part of the test: the command must accept it as well.
    p.WriteHostFile("s.WAS", Str(was->file));

    ASSERT_EQ(RunSoundInspect(p, "sound m.wac m.wav"), 0) << p.ReadHostFile("stderr.txt");
    // Compares whole files, so the header's rate, channels and lengths count as well as the
    // samples.
    EXPECT_EQ(p.ReadHostFile("m.wav"), Expected(1, 11025, mono));
    ASSERT_EQ(RunSoundInspect(p, "sound s.WAS s.wav"), 0) << p.ReadHostFile("stderr.txt");
    EXPECT_EQ(p.ReadHostFile("s.wav"), Expected(2, 44100, stereo));

    // 8-bit stereo 8000 Hz becomes 16-bit at the same rate and channels.
    WavSpec eight;
    // Channels keep the default of WavSpec, which the expected file below takes to be 2.
    eight.bits = 8;
    eight.rate = 8000;
    const std::vector<std::uint8_t> eightBit = {0x80, 0xFF, 0x00, 0x81};
    p.WriteHostFile("e.wav", Str(WriteWav(eight, eightBit)));
    ASSERT_EQ(RunSoundInspect(p, "sound e.wav e16.wav"), 0) << p.ReadHostFile("stderr.txt");
    // 8-bit samples are unsigned around 0x80, so each becomes (b - 128) * 256: 0xFF gives 32512,
    // 0x00 gives -32768 and 0x81 gives 256.
    EXPECT_EQ(p.ReadHostFile("e16.wav"), Expected(2, 8000, {0, 127 * 256, -128 * 256, 256}));

    EXPECT_EQ(RunSoundInspect(p, "sound none.wav out.wav"), 1);
    EXPECT_EQ(RunSoundInspect(p, "sound none.was out.wav"), 1);
    // The input exists here, so status 2 comes from the missing output name alone.
    EXPECT_EQ(RunSoundInspect(p, "sound e.wav"), 2);
}

}  // namespace
