#include "engine/cinema/aCin.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIoBuf.h"

aCinStillHeader aCinStillHeader::Parse(std::span<const std::uint8_t, kSize> bytes) {
    aCinStillHeader h;
    h.dataSize = LoadLE32(bytes.data());
    h.phraseSize = LoadLE32(bytes.data() + 4);
    h.entries = LoadLE16(bytes.data() + 8);
    h.pixelsPerEntry = LoadLE16(bytes.data() + 10);
    return h;
}

namespace {

// The frame data is read this far into the file buffer; the 16-bit words in
// front of it would count the T-control phrases, of which a still has none.
constexpr std::int32_t kDataStart = 2;

}  // namespace

aCin::aCin() = default;

aCin::~aCin() { DeInit(); }

bool aCin::Init(const char* name) {
    DeInit();
    file_.reset(new (std::nothrow) aFileIoBuf());
    if (!file_) {
        ErrorLog.Error(10000, "aCin::Init - plaFil == NULL");
        return false;
    }
    if (!file_->Open(name, GENERIC_READ)) {
        ErrorLog.ErrorString(10000, "aCin::Init - Can not Open file", name);
        return false;
    }
    if (!file_->Init(kBufferSize)) {
        ErrorLog.Error(10000, "aCin::Init - Can not Init plaFil");
        return false;
    }
    file_->SetSize(kReadSize);
    return true;
}

bool aCin::Read(void* dst, std::int32_t n) { return file_ && file_->Read(dst, n); }

bool aCin::SControl(std::span<std::uint8_t> dst) {
    table_.fill(Phrase{});
    std::uint8_t raw[aCinStillHeader::kSize];
    if (!Read(raw, static_cast<std::int32_t>(sizeof raw))) {
        ErrorLog.Error(10000, "aCin::SControl -> Error reading Frame Header");
        return false;
    }
    const aCinStillHeader h = aCinStillHeader::Parse(std::span<const std::uint8_t, aCinStillHeader::kSize>(raw));
    // The data goes into the file buffer: a size read from the file must fit.
    if (h.dataSize > static_cast<std::uint32_t>(kBufferSize - kDataStart)) {
        ErrorLog.ErrorLong(10000, "aCin::SControl -> Wrong data size", static_cast<std::int32_t>(h.dataSize));
        return false;
    }
    std::uint8_t* data = file_->GetBuffer() + kDataStart;
    if (!file_->Read(data, static_cast<std::int32_t>(h.dataSize))) {
        ErrorLog.Error(10000, "aCin::SControl -> Error reading data");
        return false;
    }
    return DecodeData(h, std::span<const std::uint8_t>(data, h.dataSize), dst);
}

void aCin::DeInit() {
    if (file_) {
        file_->Close();
        file_.reset();
    }
}

bool aCin::DecodeStill(std::span<const std::uint8_t> frame, std::span<std::uint8_t> dst) {
    if (frame.size() < aCinStillHeader::kSize) {
        ErrorLog.Error(10000, "aCin::SControl -> Error reading Frame Header");
        return false;
    }
    const aCinStillHeader h = aCinStillHeader::Parse(frame.first<aCinStillHeader::kSize>());
    const auto data = frame.subspan(aCinStillHeader::kSize);
    if (data.size() < h.dataSize) {
        ErrorLog.Error(10000, "aCin::SControl -> Error reading data");
        return false;
    }
    return DecodeData(h, data.first(h.dataSize), dst);
}

// The frame's parts are laid out by sizes that nothing else vouches for:
// they must nest inside the data before any of them is used.
bool aCin::DecodeData(const aCinStillHeader& h, std::span<const std::uint8_t> data, std::span<std::uint8_t> dst) {
    table_.fill(Phrase{});
    records_.clear();
    frame_ = {};
    if (h.phraseSize > data.size()) {
        ErrorLog.ErrorLong(10000, "aCin::SControl -> Wrong phrase list size", static_cast<std::int32_t>(h.phraseSize));
        return false;
    }
    const std::uint64_t codebookBytes = std::uint64_t{h.entries} * h.pixelsPerEntry * 2;
    if (codebookBytes > data.size() - h.phraseSize) {
        ErrorLog.ErrorLong(10000, "aCin::SControl -> Wrong codebook size", h.entries);
        return false;
    }
    frame_ = data;
    codebook_ = 0;
    phrases_ = data.size() - h.phraseSize;
    entries_ = h.entries;
    // The words in front of the codebook would give the phrases of codes
    // 1920 and up; nothing fills them in a still, so those phrases are empty
    // and such codes write nothing.
    const std::int64_t n = DecodeFrame(data.subspan(codebookBytes, phrases_ - codebookBytes), dst);
    if (n < 0) return false;
    if (n >= kLimit || n > static_cast<std::int64_t>(dst.size())) {
        ErrorLog.ErrorLong(0, "aCin::SControl -> Too much decompressed -> ", static_cast<std::int32_t>(n));
        return false;
    }
    return true;
}

// The start of phrase-list record `record`, walking the length bytes only as
// far as needed, each record once per frame.
bool aCin::FindRecord(std::uint32_t record, std::size_t& at) {
    const std::size_t end = frame_.size();
    while (records_.size() <= record) {
        std::size_t q = records_.empty() ? phrases_ : records_.back() + 1 + frame_[records_.back()];
        if (q >= end) return false;
        records_.push_back(static_cast<std::uint32_t>(q));
    }
    at = records_[record];
    return at + 1 + frame_[at] <= end;
}

std::int64_t aCin::DecodeFrame(std::span<const std::uint8_t> stream, std::span<std::uint8_t> dst) {
    const std::uint8_t* f = frame_.data();
    if (f == nullptr || stream.data() < f || stream.data() + stream.size() > f + frame_.size()) {
        ErrorLog.Error(10000, "aCin::DecodeFrame -> Stream outside the frame");
        return -1;
    }
    const std::size_t limit = frame_.size();
    std::size_t pos = static_cast<std::size_t>(stream.data() - f);
    const std::size_t end = pos + stream.size();
    const std::uint64_t capacity = std::min<std::uint64_t>(dst.size(), kLimit - 1);
    std::uint8_t* out = dst.data();
    std::uint64_t written = 0;
    bool half = false;
    unsigned cachePos = 0;
    const char* fault = nullptr;
    std::int32_t faultValue = 0;

    while (pos < end) {
        // Every code and reference takes the byte after the current one as
        // well; it may lie past the stream, never past the frame.
        if (pos + 1 >= limit && !(half == false && f[pos] >= 128)) {
            fault = "aCin::DecodeFrame -> Code stream overrun";
            faultValue = static_cast<std::int32_t>(pos);
            break;
        }
        unsigned code;
        bool reference;
        if (!half) {
            const unsigned b = f[pos];
            reference = b >= 128;
            if (reference) {
                code = cache_[b - 128];
            } else {
                code = b * 16 + (f[pos + 1] >> 4);
                half = true;
            }
            pos += 1;
        } else {
            const unsigned n = f[pos] & 15u;
            reference = n >= 8;
            if (reference) {
                code = cache_[(n - 8) * 16 + (f[pos + 1] >> 4)];
                pos += 1;
            } else {
                code = n * 256 + f[pos + 1];
                pos += 2;
                half = false;
            }
        }
        Phrase& entry = table_[code];
        if (!reference) {
            cache_[cachePos] = static_cast<std::uint16_t>(code);
            cachePos = (cachePos + 1) % kCacheSize;
            if (code <= entries_) {
                // A code equal to C reads the 8 bytes after the codebook:
                // still inside the frame, so it stays allowed.
                if (codebook_ + 8 * std::uint64_t{code} + 8 > limit) {
                    fault = "aCin::DecodeFrame -> Code outside the frame";
                    faultValue = static_cast<std::int32_t>(code);
                    break;
                }
                if (entry.length == 0) entry = Phrase{f + codebook_ + 8 * code, 8};
            } else if (code < static_cast<unsigned>(kFirstTCode)) {
                // A compound phrase is expanded afresh at every use; the table
                // keeps its latest output for cache references.
                std::size_t at = 0;
                if (!FindRecord(code - entries_ - 1, at)) {
                    fault = "aCin::DecodeFrame -> Phrase list overrun";
                    faultValue = static_cast<std::int32_t>(code);
                    break;
                }
                const unsigned count = f[at] / 2u;
                if (written + count * 8u > capacity) return static_cast<std::int64_t>(written + count * 8u);
                std::uint8_t* start = out + written;
                for (unsigned i = 0; i < count; ++i) {
                    const unsigned base = LoadLE16(f + at + 1 + 2 * i);
                    if (codebook_ + 8 * std::uint64_t{base} + 8 > limit) {
                        fault = "aCin::DecodeFrame -> Code outside the frame";
                        faultValue = static_cast<std::int32_t>(base);
                        break;
                    }
                    std::memcpy(out + written, f + codebook_ + 8 * base, 8);
                    written += 8;
                }
                if (fault) break;
                entry = Phrase{start, count * 8u};
                continue;
            }
        }
        if (written + entry.length > capacity) return static_cast<std::int64_t>(written + entry.length);
        if (entry.length) std::memcpy(out + written, entry.bytes, entry.length);
        written += entry.length;
    }
    if (fault) {
        ErrorLog.ErrorLong(10000, fault, faultValue);
        return -1;
    }
    return static_cast<std::int64_t>(written);
}
