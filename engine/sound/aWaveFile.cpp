/*
 * Walks the chunks of a RIFF file and reads its samples through a small read buffer. WaveOpen
 * checks the form type and parses the format, WaveStartDataRead finds the data chunk, and WaveRead
 * then takes samples from it, using the chunk's size field as the count still left. WaveLoadFile
 * runs these steps in that order for a whole file.
 */
#include "engine/sound/aWaveFile.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ByteReader.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace {

constexpr std::uint32_t kRiff = FourCC('R', 'I', 'F', 'F');
constexpr std::uint32_t kList = FourCC('L', 'I', 'S', 'T');
constexpr std::uint32_t kWave = FourCC('W', 'A', 'V', 'E');
constexpr std::uint32_t kFmt = FourCC('f', 'm', 't', ' ');
constexpr std::uint32_t kData = FourCC('d', 'a', 't', 'a');

bool ReadExact(aWaveFile& f, void* dst, std::size_t n) {
    return f.Read(dst, n) == static_cast<std::int64_t>(n);
}

// Descends into the next chunk from the position, or with id not 0 into the
// first chunk of that id, skipping the others (each padded to an even
// size). The search runs to the end of the file, not of the parent: a RIFF
// size that lies must not hide the chunks.
int Descend(aWaveFile& f, RiffChunk& ck, std::uint32_t id) {
    for (;;) {
        std::uint8_t h[8];
        const std::int64_t got = f.Read(h, 8);
        if (got < 0) return kRiffErrCannotRead;
        // Fewer than 8 bytes cannot hold a chunk header, so the search has reached the end of the
        // file.
        if (got < 8) return kRiffErrChunkNotFound;
        ck.id = LoadLE32(h);
        ck.size = LoadLE32(h + 4);
        ck.form = 0;
        // Taken before the form type is read, so for RIFF and LIST chunks it points at those four
        // bytes.
        ck.dataOffset = f.Tell();
        if (id == 0 || ck.id == id) {
            if (ck.id == kRiff || ck.id == kList) {
                std::uint8_t form[4];
                if (!ReadExact(f, form, 4)) return kRiffErrCannotRead;
                ck.form = LoadLE32(form);
            }
            return kWaveOk;
        }
        // A chunk of 17 bytes at offset 20 puts the next header at 38. The sum is 64-bit, so a
        // huge size cannot wrap it back into the file.
        const std::int64_t next = ck.dataOffset + ck.size + (ck.size & 1);
        if (next >= f.Size()) return kRiffErrChunkNotFound;
        if (!f.Seek(next)) return kRiffErrCannotSeek;
    }
}

// Moves past a chunk, counting from its start, so it does not matter how much of it has been read.
int Ascend(aWaveFile& f, const RiffChunk& ck) {
    return f.Seek(ck.dataOffset + ck.size + (ck.size & 1)) ? kWaveOk : kRiffErrCannotSeek;
}

}  // namespace

aWaveFile::aWaveFile(std::unique_ptr<plat::File> file) : file_(std::move(file)), buffer_(kBufferBytes) {
    size_ = std::max<std::int64_t>(0, file_->Size());
}

aWaveFile::~aWaveFile() = default;

// Serves what the buffer holds and refills it as often as needed. With bytes 0 to 8191 buffered, a
// read of 8 at 8190 copies 2, refills at 8192 and copies 6. An error after some bytes were copied
// returns that count; -1 means nothing was read.
std::int64_t aWaveFile::Read(void* dst, std::size_t n) {
    auto* out = static_cast<std::uint8_t*>(dst);
    std::size_t done = 0;
    while (done < n) {
        if (pos_ >= bufferAt_ && pos_ < bufferAt_ + static_cast<std::int64_t>(bufferLen_)) {
            const std::size_t off = static_cast<std::size_t>(pos_ - bufferAt_);
            const std::size_t k = std::min(n - done, bufferLen_ - off);
            std::memcpy(out + done, buffer_.data() + off, k);
            done += k;
            pos_ += static_cast<std::int64_t>(k);
            continue;
        }
        // Refill: the buffer always starts at the position.
        if (file_->Seek(pos_, plat::SeekFrom::Begin) != pos_) return done ? static_cast<std::int64_t>(done) : -1;
        const std::int64_t got = file_->Read(buffer_.data(), buffer_.size());
        if (got < 0) return done ? static_cast<std::int64_t>(done) : -1;
        bufferAt_ = pos_;
        bufferLen_ = static_cast<std::size_t>(got);
        if (got == 0) break;
    }
    return static_cast<std::int64_t>(done);
}

// Only the position changes; the file itself is moved at the next refill, so a seek inside the
// buffered range costs no file access. A position past the end is accepted, and reading there
// finds no data.
bool aWaveFile::Seek(std::int64_t pos) {
    if (pos < 0) return false;
    pos_ = pos;
    return true;
}

int WaveOpen(const char* path, std::unique_ptr<aWaveFile>& file, std::unique_ptr<aWaveFormatEx>& format,
             RiffChunk& riff) {
    format.reset();
    file.reset();
    auto handle = path ? plat::Files().Open(path, plat::OpenMode::Read) : nullptr;
    if (!handle) return kWaveErrCannotOpen;
    auto f = std::make_unique<aWaveFile>(std::move(handle));
    // With id 0 the very first chunk is taken, which must be the RIFF one.
    int rc = Descend(*f, riff, 0);
    if (rc != kWaveOk) return rc;
    if (riff.id != kRiff || riff.form != kWave) return kWaveErrNotWave;
    RiffChunk fmt;
    rc = Descend(*f, fmt, kFmt);
    if (rc != kWaveOk) return rc;
    // The fixed format fields take 16 bytes.
    if (fmt.size < 16) return kWaveErrNotWave;
    std::uint8_t fixed[16];
    if (!ReadExact(*f, fixed, 16)) return kWaveErrCannotRead;
    auto fx = std::make_unique<aWaveFormatEx>();
    fx->wf.formatTag = LoadLE16(fixed);
    fx->wf.channels = LoadLE16(fixed + 2);
    fx->wf.samplesPerSec = LoadLE32(fixed + 4);
    fx->wf.avgBytesPerSec = LoadLE32(fixed + 8);
    fx->wf.blockAlign = LoadLE16(fixed + 12);
    fx->wf.bitsPerSample = LoadLE16(fixed + 14);
    // Formats other than PCM carry a 16-bit count and that many extra bytes after the fixed
    // fields.
    if (fx->wf.formatTag != plat::kWaveFormatPcm) {
        std::uint8_t extraSize[2];
        if (!ReadExact(*f, extraSize, 2)) return kWaveErrCannotRead;
        fx->extra.resize(LoadLE16(extraSize));
        if (!fx->extra.empty() && !ReadExact(*f, fx->extra.data(), fx->extra.size())) return kWaveErrNotWave;
    }
    // Skips whatever is left of the format chunk, such as an extra size field on PCM.
    rc = Ascend(*f, fmt);
    if (rc != kWaveOk) return rc;
    // The outputs are handed over only now, so each earlier return leaves both null and closes the
    // file.
    file = std::move(f);
    format = std::move(fx);
    return kWaveOk;
}

// The 4 skips the form type. Searching from the start of the RIFF body each time lets the same
// call rewind a file that is partly read.
int WaveStartDataRead(aWaveFile& file, RiffChunk& data, const RiffChunk& riff) {
    if (!file.Seek(riff.dataOffset + 4)) return kRiffErrCannotSeek;
    return Descend(file, data, kData);
}

int WaveRead(aWaveFile& file, std::uint32_t n, std::uint8_t* dst, RiffChunk& data, std::uint32_t& got) {
    got = 0;
    n = std::min(n, data.size);
    // The request leaves the remaining size before the read, even if the read then fails. With 100
    // bytes left, asking for 150 reads 100, and the next call succeeds with 0.
    data.size -= n;
    while (got < n) {
        const std::int64_t k = file.Read(dst + got, n - got);
        // The chunk promised more bytes than the file gave; got still tells how many arrived.
        if (k <= 0) return kWaveErrCorrupt;
        got += static_cast<std::uint32_t>(k);
    }
    return kWaveOk;
}

int WaveClose(std::unique_ptr<aWaveFile>& file) {
    file.reset();
    return kWaveOk;
}

int WaveLoadFile(const char* path, std::uint32_t& size, std::vector<std::uint8_t>& data,
                 std::unique_ptr<aWaveFormatEx>& format) {
    size = 0;
    data.clear();
    std::unique_ptr<aWaveFile> file;
    RiffChunk riff, chunk;
    int rc = WaveOpen(path, file, format, riff);
    if (rc != kWaveOk) return rc;
    rc = WaveStartDataRead(*file, chunk, riff);
    // The data chunk's size comes from the file: a chunk that claims more
    // than the file holds fails as its read would, before anything is
    // allocated for it.
    if (rc == kWaveOk && chunk.size > file->Size() - chunk.dataOffset) rc = kWaveErrCorrupt;
    if (rc == kWaveOk) {
        data.resize(chunk.size);
        std::uint32_t got = 0;
        rc = WaveRead(*file, chunk.size, data.data(), chunk, got);
    }
    // The file is closed on success and failure alike, as the samples are in memory by now.
    WaveClose(file);
    if (rc != kWaveOk) {
        data.clear();
        format.reset();
        return rc;
    }
    size = static_cast<std::uint32_t>(data.size());
    return kWaveOk;
}
