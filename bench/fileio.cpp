// Costs of buffered file input: small reads through the cache, large reads
// straight into the destination, and record takes from the read-ahead ring.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file/aFileIo.h"
#include "engine/file/aFileIoStream.h"

namespace {

// A scratch file of the given size, removed at exit.
class ScratchFile {
public:
    explicit ScratchFile(std::size_t size) {
        // The process id keeps simultaneous runs apart. Two files of equal size in one process
        // share a path, as the two 10 MiB benchmarks do; they also hold the same bytes, so writing
        // it twice changes nothing.
        path_ = (std::filesystem::temp_directory_path() /
                 ("kestrin-bench-" + std::to_string(getpid()) + "-" + std::to_string(size)))
                    .string();
        std::vector<char> chunk(1 << 20);
        for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 131);
        if (FILE* f = std::fopen(path_.c_str(), "wb")) {
            // The last write is cut to what remains: a size of 1.5 MiB would give one full chunk
            // and then half of one.
            for (std::size_t done = 0; done < size; done += chunk.size())
                std::fwrite(chunk.data(), 1, std::min(chunk.size(), size - done), f);
            std::fclose(f);
        }
    }
    ~ScratchFile() { std::filesystem::remove(path_); }
    const char* Path() const { return path_.c_str(); }

private:
    std::string path_;
};

constexpr std::int32_t kTenMb = 10 * 1024 * 1024;

void BM_CachedFourByteReads(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the file is then written once and stays until exit.
    static ScratchFile file(kTenMb);
    std::uint8_t four[4];
    for (auto _ : state) {
        aFileIo f;
        f.Open(file.Path(), GENERIC_READ);
        // 2,621,440 reads per iteration. The file is opened anew inside the loop, so each pass
        // starts at offset 0.
        for (std::int32_t at = 0; at < kTenMb; at += 4) f.Read(four, 4);
        benchmark::DoNotOptimize(four);
    }
    state.SetBytesProcessed(state.iterations() * kTenMb);
}
BENCHMARK(BM_CachedFourByteReads)->Unit(benchmark::kMillisecond);

void BM_MegabyteReads(benchmark::State& state) {
    static ScratchFile file(kTenMb);
    std::vector<std::uint8_t> buf(1 << 20);
    for (auto _ : state) {
        aFileIo f;
        f.Open(file.Path(), GENERIC_READ);
        // Ten reads, each filling the whole buffer.
        for (std::int32_t at = 0; at < kTenMb; at += 1 << 20) f.Read(buf.data(), 1 << 20);
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(state.iterations() * kTenMb);
}
BENCHMARK(BM_MegabyteReads)->Unit(benchmark::kMillisecond);

void BM_StreamTakes(benchmark::State& state) {
    constexpr std::int32_t kSize = 50 * 1024 * 1024;
    constexpr std::int32_t kRecord = 20 * 1024;
    static ScratchFile file(kSize);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        aFileIo f;
        f.Open(file.Path(), GENERIC_READ);
        // StreamTake below is given no file, so the stream has to be switched on through f before
        // the first take, and it is switched off while f still exists.
        f.StreamOn();
        // Only whole records are taken. 50 MiB holds exactly 2,560 of 20 KiB, so nothing is left
        // over at the end.
        for (std::int32_t at = 0; at + kRecord <= kSize; at += kRecord) {
            benchmark::DoNotOptimize(StreamTake(kRecord, kRecord));
            bytes += kRecord;
        }
        f.StreamOff();
    }
    state.SetBytesProcessed(bytes);
}
// Rates come from wall time; the default, CPU time of the benchmark's thread, would leave out time
// spent waiting for data.
BENCHMARK(BM_StreamTakes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
