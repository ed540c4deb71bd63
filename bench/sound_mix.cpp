// Mixing cost of the software sound device: 16 looping voices of the formats
// the game plays, 60 seconds of output rendered headless.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/headless/HeadlessSound.h"
#include "platform/headless/VirtualClock.h"

namespace {

plat::WaveFormat Pcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    plat::WaveFormat f;
    f.formatTag = plat::kWaveFormatPcm;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    // Bytes in one frame, needed before the byte rate below: 16-bit stereo gives 2 * 16 / 8 = 4,
    // and at 22050 Hz 88200 bytes a second.
    f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    f.avgBytesPerSec = rate * f.blockAlign;
    return f;
}

void BM_Mix16Voices60s(benchmark::State& state) {
    plat::VirtualClock clock;
    plat::HeadlessSound sound(clock);
    sound.Open();
    const plat::WaveFormat formats[] = {Pcm(2, 22050, 16), Pcm(1, 22050, 16), Pcm(1, 11025, 8),
                                        Pcm(2, 44100, 16)};
    std::vector<std::unique_ptr<plat::SoundBuffer>> voices;
    for (int i = 0; i < 16; ++i) {
        // The 16 voices take the four formats in turn, four voices to each.
        const plat::WaveFormat& f = formats[i % 4];
        const std::uint32_t bytes = f.avgBytesPerSec * 2;  // two seconds, looping
        auto b = sound.CreateBuffer({plat::kSoundCapsCtrlVolume | plat::kSoundCapsCtrlPan, bytes, f});
        plat::SoundLock l;
        b->Lock(0, bytes, l);
        // A sawtooth that wraps at 256, shifted by the voice number so that the voices differ.
        for (std::uint32_t k = 0; k < l.n1; ++k) l.p1[k] = static_cast<std::uint8_t>(k * 7 + i);
        b->Unlock(l);
        b->SetVolume(-100 * i);
        // Spreads the voices from -8000 to 7000, while the volume falls from 0 to -1500, so each
        // voice has its own pair of settings.
        b->SetPan(-8000 + 1000 * i);
        b->Play(true);
        // The vector keeps the buffers alive while the loop mixes; declared after the device, it
        // is destroyed before it.
        voices.push_back(std::move(b));
    }
    constexpr std::size_t kFrames = 22050 * 60;
    // One period of output, two samples to a frame.
    std::vector<std::int16_t> out(2 * plat::kSoundPeriodFrames);
    for (auto _ : state) {
        // Steps by whole periods, so the last one may run past kFrames.
        for (std::size_t done = 0; done < kFrames; done += plat::kSoundPeriodFrames) {
            sound.Mix(out.data(), plat::kSoundPeriodFrames);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Seconds of sound rendered per second of running time.
    state.counters["xRealTime"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFrames));
}
BENCHMARK(BM_Mix16Voices60s)->Unit(benchmark::kMillisecond);

}  // namespace
