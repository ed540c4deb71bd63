/*
 * Decodes movie frames from a loose file, an art-archive record or memory into 32-bit pixels. A
 * frame passes through three stages: its bytes are obtained as one contiguous span, its codebook,
 * if it has one, is unpacked, and its index stream is expanded into a grid that selects the
 * codebook blocks to draw. The codebook and the destination picture both carry over from frame to
 * frame, so frames must be decoded in order into the same picture. The interlace flag must be set
 * before a codebook is unpacked, and the index buffer allocated before anything is drawn, because
 * opening a source resets both.
 */
#include "engine/cinema/aCinemaCompression.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/cinema/CinemaBitStream.h"
#include "engine/cinema/CinemaGrid.h"
#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIoArt.h"
#include "engine/file/aFileIoBuf.h"
#include "engine/file/aFileIoStream.h"

namespace {

using BitStream = CinemaBitStream;

// Number of bits needed to write v: 0 gives 0, 5 gives 3, 256 gives 9. DecompressSeq uses it to
// size the literal indices of the grid.
unsigned BitLength(std::uint32_t v) {
    unsigned n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

}  // namespace

// Fields are read byte by byte at fixed offsets as little-endian values, so neither struct padding
// nor the alignment of the source matters.
aCinemaFrameHeader aCinemaFrameHeader::Parse(std::span<const std::uint8_t, kSize> bytes) {
    aCinemaFrameHeader h;
    const std::uint8_t* p = bytes.data();
    h.dataSize = LoadLE32(p);
    h.codebookOffset = LoadLE32(p + 4);
    h.entryCount = LoadLE16(p + 8);
    h.pixelsPerBlock = LoadLE16(p + 10);
    h.width = LoadLE32(p + 12);
    h.height = LoadLE32(p + 16);
    return h;
}

aCinemaTHeader aCinemaTHeader::Parse(std::span<const std::uint8_t, kSize> bytes) {
    aCinemaTHeader h;
    h.byteCount = LoadLE32(bytes.data());
    h.entryCount = LoadLE16(bytes.data() + 4);
    h.pixelsPerBlock = LoadLE16(bytes.data() + 6);
    return h;
}

// history_ gets 16 slots for each of the 4096 index values and cursor_ one position per value.
// They are allocated once here and only cleared for each frame.
aCinemaCompression::aCinemaCompression()
    : history_(static_cast<std::size_t>(kEntries) * 16), cursor_(kEntries) {}

aCinemaCompression::~aCinemaCompression() { DeInit(); }

// Starts by releasing the previous source, which also drops the index buffer and the interlace
// flag. SetTControl and AllocBuffer therefore have to be called after Init; anything set before it
// is lost.
bool aCinemaCompression::Init(const char* name, char readSource, std::int32_t spaceId, std::int32_t loadFrom,
                              std::int32_t stream) {
    DeInit();
    if (readSource == 'e') {
        file_.reset(new (std::nothrow) aFileIoBuf());
        if (!file_) {
            ErrorLog.Error(10000, "aCinemaCompression::Init - inFil == NULL");
            return false;
        }
        if (!file_->Open(name, GENERIC_READ)) {
            ErrorLog.ErrorString(10000, "aCinemaCompression::Init - Can not Open file", name);
            return false;
        }
        if (stream) file_->StreamOn();
        if (!file_->Init(kFileBuffer)) {
            ErrorLog.Error(10000, "aCinemaCompression - Can not Init inFil");
            return false;
        }
        file_->SetSize(kReadSize);
    } else if (readSource == 'f') {
        art_.reset(new (std::nothrow) aFileIoArt());
        if (!art_) {
            ErrorLog.Error(10000, "aCinemaCompression::Init - artFil == NULL");
            return false;
        }
        if (!art_->Open(name, static_cast<std::uint8_t>(readSource), spaceId, loadFrom)) {
            ErrorLog.ErrorString(10000, "aCinemaCompression::Init - Can not Open file", name);
            return false;
        }
        art_->SetSize(kReadSize);
    }
    tControl_ = 0;
    seq_.reset();
    seqBytes_ = 0;
    return true;
}

// May be called repeatedly, since each source is closed only if it exists. frame_ must be emptied
// here because it can point into the file buffer, the record or streamCopy_, all of which are
// released. The codebook and the choice of reference decoder are kept.
void aCinemaCompression::DeInit() {
    if (file_) {
        file_->StreamOff();
        file_->Close();
        file_.reset();
    }
    if (art_) {
        art_->DeInit();
        art_.reset();
    }
    tData_.clear();
    tData_.shrink_to_fit();
    streamCopy_.clear();
    streamCopy_.shrink_to_fit();
    seq_.reset();
    seqBytes_ = 0;
    tControl_ = 0;
    frame_ = {};
    streamEnd_ = 0;
}

// Init clears both pointers before it sets one, so at most one source exists and the order of the
// tests does not matter.
bool aCinemaCompression::Read(void* dst, std::int32_t n) {
    if (file_) return file_->Read(dst, n);
    if (art_) return art_->Read(dst, n);
    ErrorLog.Error(0, "aCinemaCompression::Read -> artFil == 0");
    return false;
}

std::int32_t aCinemaCompression::Skip(std::int32_t n) {
    if (file_) return file_->Seek(n, 1);
    if (art_) return art_->Seek(n, 1);
    ErrorLog.Error(0, "aCInemaCompression -> artFil == NULL");
    return 0;
}

// A codebook inside the skipped frame is not unpacked. Later frames without a codebook of their
// own will draw with whichever one was unpacked last.
bool aCinemaCompression::SkipFrame() {
    if (!HasSource()) {
        ErrorLog.Error(0, "aCinemaCompression::SkipFrame -> artFil == NULL");
        return false;
    }
    std::uint8_t raw[aCinemaFrameHeader::kSize];
    if (!Read(raw, static_cast<std::int32_t>(sizeof raw))) {
        ErrorLog.Error(10000, "aCinemaCompression::SkipFrame -> Error reading Frame Header");
        return false;
    }
    const auto h = aCinemaFrameHeader::Parse(std::span<const std::uint8_t, aCinemaFrameHeader::kSize>(raw));
    // The limit of 10000000 also keeps the size positive when it is cast to a signed 32-bit count
    // below.
    if (h.dataSize > static_cast<std::uint64_t>(kSizeLimit)) {
        ErrorLog.ErrorLong(0, "aCinemaCompression::SkipFrame -> numberOfBytes has wrong value ",
                           static_cast<std::int32_t>(h.dataSize));
        return false;
    }
    // A frame without data needs no seek. Otherwise the new position is at least past the header,
    // so 0 can only mean failure.
    return h.dataSize == 0 || Skip(static_cast<std::int32_t>(h.dataSize)) != 0;
}

// The record lies in memory whole: the frame is used where it lies, and
// must lie inside it. Its ReadBuf is allowed once, so one record gives one
// frame.
std::span<const std::uint8_t> aCinemaCompression::RecordFrameData(std::uint32_t size) {
    // Added in 64 bits so that a position near the 32-bit limit cannot wrap and pass the test
    // against the record's size.
    const std::int64_t end = static_cast<std::int64_t>(art_->Position()) + size;
    if (end > art_->Size() || !art_->ReadBuf(static_cast<std::int32_t>(size))) {
        ErrorLog.Error(10000, "aCinema::SControl -> Error reading data");
        return {};
    }
    const std::uint8_t* p = art_->GetBuffer();
    if (!p) {
        ErrorLog.Error(10000, "aCinema::SControl -> Error reading data");
        return {};
    }
    // The span keeps pointing at the frame while the read position moves on to whatever follows
    // it.
    art_->Seek(static_cast<std::int32_t>(size), 1);
    return {p, size};
}

// The result borrows memory from the source or from streamCopy_, so it must be used before the
// next read or DeInit replaces that memory. Failure is signalled by a null data pointer.
std::span<const std::uint8_t> aCinemaCompression::FrameData(std::uint32_t size) {
    if (art_) return RecordFrameData(size);
    if (file_->IsStreaming()) {
        // Taken in place from the ring when it lies there in one piece, its
        // wrap within the spill area and its length within the read-ahead
        // window; otherwise copied out in pieces the thread can keep up with.
        const std::int64_t offset = file_->Tell() & (kStreamRingSize - 1);
        if (offset + size - kStreamRingSize <= kStreamSpillSize && size <= static_cast<std::uint32_t>(kStreamWindow)) {
            const std::uint8_t* p = StreamTake(static_cast<std::int32_t>(size), static_cast<std::int32_t>(size));
            if (!p) {
                ErrorLog.Error(10000, "aCinema::SControl -> Error reading data STREAM");
                return {};
            }
            return {p, size};
        }
        streamCopy_.resize(size);
        for (std::uint32_t at = 0; at < size;) {
            // Full pieces are taken until less than one remains, so the last one may be shorter. A
            // piece that comes back short fails the whole frame, because a gap would shift every
            // bit after it.
            const std::int32_t piece = static_cast<std::int32_t>(std::min<std::uint32_t>(size - at, kStreamReadSize));
            std::int32_t got = 0;
            if (!StreamRead(streamCopy_.data() + at, piece, &got) || got != piece) {
                ErrorLog.Error(10000, "aCinema::SControl -> Error reading data STREAM");
                return {};
            }
            at += static_cast<std::uint32_t>(piece);
        }
        return {streamCopy_.data(), size};
    }
    // The file buffer holds the frame whole; ReadBuf refuses a larger one.
    if (!file_->ReadBuf(static_cast<std::int32_t>(size))) {
        ErrorLog.Error(10000, "aCinema::SControl -> Error reading data");
        return {};
    }
    return {file_->GetBuffer(), size};
}

// Reads header and data from the current position, so calls follow the order of the frames in the
// source. The work on the bytes themselves is left to DecodeFrame, which callers with data in
// memory use directly.
bool aCinemaCompression::SControl(std::span<std::uint8_t> dst, int depth) {
    if (!HasSource()) {
        ErrorLog.Error(0, "aCinemaCompression::SControl artFil == 0");
        return false;
    }
    std::uint8_t raw[aCinemaFrameHeader::kSize];
    if (!Read(raw, static_cast<std::int32_t>(sizeof raw))) {
        ErrorLog.Error(10000, "aCin::SControl -> Error reading Frame Header");
        return false;
    }
    const auto h = aCinemaFrameHeader::Parse(std::span<const std::uint8_t, aCinemaFrameHeader::kSize>(raw));
    if (h.dataSize > static_cast<std::uint64_t>(kSizeLimit)) {
        ErrorLog.ErrorLong(0, "aCinemaCompression::SControl -> numberOfBytes has wrong value ",
                           static_cast<std::int32_t>(h.dataSize));
        return false;
    }
    const auto data = FrameData(h.dataSize);
    // The pointer is tested rather than the length, so a frame of 0 bytes is not mistaken for a
    // failed read.
    if (data.data() == nullptr) return false;
    return DecodeFrame(h, data, dst, depth);
}

// Replaces the codebook without drawing. The flag set by SetTControl is not touched here, yet it
// decides whether the entries are doubled, so it has to be set before this call.
bool aCinemaCompression::TControl() {
    if (!HasSource()) {
        ErrorLog.Error(0, "aCinemaCompression::TControl -> artFil == NULL");
        return false;
    }
    std::uint8_t raw[aCinemaTHeader::kSize];
    if (!Read(raw, static_cast<std::int32_t>(sizeof raw))) {
        ErrorLog.Error(10000, "aCin::TControl -> Error reading T Frame Header");
        return false;
    }
    const auto h = aCinemaTHeader::Parse(std::span<const std::uint8_t, aCinemaTHeader::kSize>(raw));
    // The record's data is allocated by its own count.
    if (h.byteCount > static_cast<std::uint64_t>(kSizeLimit)) {
        ErrorLog.ErrorLong(0, "aCinemaCompression::TControl -> numberOfBytes has wrong value ",
                           static_cast<std::int32_t>(h.byteCount));
        return false;
    }
    // The 64 zero bytes are spare room behind the data. Only the first byteCount bytes are handed
    // on, so the padding never counts as part of the bit stream.
    tData_.assign(static_cast<std::size_t>(h.byteCount) + 64, 0);
    if (!Read(tData_.data(), static_cast<std::int32_t>(h.byteCount))) {
        ErrorLog.Error(10000, "aCinemaCompression::TControl -> Error reading data");
        return false;
    }
    return DecodeTControl(h, std::span<const std::uint8_t>(tData_).first(h.byteCount));
}

// The old buffer goes first, so after a failure there is none and seqBytes_ is 0, which makes
// DecompressSeq refuse any grid with blocks in it. The size is rounded up to whole 16-bit indices:
// 7 bytes give 4 of them.
bool aCinemaCompression::AllocBuffer(std::int64_t n) {
    seq_.reset();
    seqBytes_ = 0;
    if (n < 0 || n > kSizeLimit) {
        ErrorLog.Error(0, "aCinemaCompression::AllocBuffer -> seqBuf == NULL");
        return false;
    }
    seq_.reset(new (std::nothrow) std::uint16_t[static_cast<std::size_t>(n / 2 + 1)]());
    if (!seq_) {
        ErrorLog.Error(0, "aCinemaCompression::AllocBuffer -> seqBuf == NULL");
        return false;
    }
    seqBytes_ = n;
    return true;
}

// Any other block size gives codebook entries of neither 8 nor 16 bytes, and
// 0 divides the picture width by zero.
bool aCinemaCompression::CheckPixelsPerBlock(int pixelsPerBlock, const char* where) {
    if (pixelsPerBlock == 2 || pixelsPerBlock == 4) return true;
    ErrorLog.ErrorLong(10000, where, pixelsPerBlock);
    return false;
}

// Entries 1..count of a packed codebook, read bit by bit as the format
// describes them; false when the bits ran past the end.
bool aCinemaCompression::UnpackEntriesReference(std::span<const std::uint8_t> packed, int n, int count) {
    std::uint8_t* cb = codebook_.data();
    const int pixels = n / 4;
    BitStream bits(packed.subspan(static_cast<std::size_t>(n)));
    for (int e = 1; e <= count; ++e) {
        const std::uint8_t* prev = cb + static_cast<std::size_t>(e - 1) * kEntryBytes;
        std::uint8_t* cur = cb + static_cast<std::size_t>(e) * kEntryBytes;
        for (int lane = 0; lane < 4; ++lane) {
            // At most 3 + 4 x 8 bits per lane.
            bits.Refill();
            unsigned s = bits.Bits(3);
            if (s == 7) {
                for (int px = 0; px < pixels; ++px) cur[px * 4 + lane] = static_cast<std::uint8_t>(bits.Bits(8));
                continue;
            }
            for (int px = 0; px < pixels; ++px) {
                std::uint32_t d = bits.Bits(s);
                std::uint8_t before = prev[px * 4 + lane];
                // A sign bit is stored only behind a nonzero difference. The sum is cut to 8 bits,
                // so it wraps: a previous value of 2 with magnitude 5 and sign 1 gives -3, stored
                // as 253.
                if (d != 0 && bits.Bit()) d = 0u - d;
                cur[px * 4 + lane] = static_cast<std::uint8_t>(before + d);
            }
        }
    }
    return !bits.Overrun();
}

// Must produce the same bytes as UnpackEntriesReference. Entries always lie 16 bytes apart, even
// when only 8 are filled, so an index finds its entry the same way for both block sizes.
bool aCinemaCompression::UnpackEntries(std::span<const std::uint8_t> packed, int n, int count) {
    std::uint8_t* cb = codebook_.data();
    const int pixels = n / 4;
    const unsigned literalBits = 8u * static_cast<unsigned>(pixels);
    BitStream bits(packed.subspan(static_cast<std::size_t>(n)));
    for (int e = 1; e <= count; ++e) {
        const std::uint8_t* prev = cb + static_cast<std::size_t>(e - 1) * kEntryBytes;
        std::uint8_t* cur = cb + static_cast<std::size_t>(e) * kEntryBytes;
        for (int lane = 0; lane < 4; ++lane) {
            // At most 3 + 4 x 8 bits per lane.
            bits.Refill();
            const unsigned s = bits.Bits(3);
            if (s == 7) {
                // The literals of all pixels in one read.
                const std::uint32_t bytes = bits.Bits(literalBits);
                // The first pixel's value sits in the lowest 8 bits, matching the order in which
                // single 8-bit reads would deliver them.
                for (int px = 0; px < pixels; ++px) cur[px * 4 + lane] = static_cast<std::uint8_t>(bytes >> (8 * px));
                continue;
            }
            // The sign bit follows a magnitude other than 0: taken without
            // a branch, which real codebooks could not predict.
            for (int px = 0; px < pixels; ++px) {
                const std::uint32_t d = bits.Peek(s);
                const unsigned hasSign = d != 0;
                // minus is all ones for a negative difference and 0 otherwise, and (d ^ minus) -
                // minus then negates or keeps d. With s = 3, d = 5 and a sign bit of 1 the result
                // is -5 and 4 bits are consumed. When d is 0 the mask ignores the next bit, which
                // already belongs to the following value.
                const std::uint32_t minus = 0u - (static_cast<std::uint32_t>(bits.acc >> s) & hasSign);
                bits.Skip(s + hasSign);
                cur[px * 4 + lane] = static_cast<std::uint8_t>(prev[px * 4 + lane] + ((d ^ minus) - minus));
            }
        }
    }
    // Running out of bits is noticed only after the loop. The writes stay inside the codebook
    // until then because UnpackTable has bounded count.
    return !bits.Overrun();
}

bool aCinemaCompression::UnpackTable(std::span<const std::uint8_t> packed, int n, int count) {
    if (n != 8 && n != 16) {
        ErrorLog.ErrorLong(10000, "aCinemaCompression::UnpackTable -> Wrong entry size", n);
        return false;
    }
    // The codebook holds 4096 entries; a larger count would write past it.
    if (count < 0 || count > kMaxIndex) {
        ErrorLog.ErrorLong(10000, "aCinemaCompression::UnpackTable -> Wrong codebook entry count", count);
        return false;
    }
    if (packed.size() < static_cast<std::size_t>(n)) {
        ErrorLog.Error(10000, "aCinemaCompression::UnpackTable -> Bit stream overrun");
        return false;
    }
    // Entry 0 is stored uncompressed and serves as the starting point for the differences of entry
    // 1. Draw never copies it, since index 0 means an unchanged block.
    std::memcpy(codebook_.data(), packed.data(), static_cast<std::size_t>(n));
    if (!(reference_ ? UnpackEntriesReference(packed, n, count) : UnpackEntries(packed, n, count))) {
        ErrorLog.Error(10000, "aCinemaCompression::UnpackTable -> Bit stream overrun");
        return false;
    }
    std::uint8_t* cb = codebook_.data();
    const int pixels = n / 4;
    // Doubling has to wait until all entries are unpacked, because the differences apply to the
    // halved values. A whole pixel is shifted at once: 0x10203040 becomes 0x20406080. This keeps
    // channels apart only while each stored one is below 128.
    if (tControl_) {
        // Interlaced movies store halved channels; the doubling covers every
        // entry just written, the last one included.
        for (int e = 0; e <= count; ++e) {
            std::uint8_t* entry = cb + static_cast<std::size_t>(e) * kEntryBytes;
            for (int px = 0; px < pixels; ++px) StoreLE32(entry + px * 4, LoadLE32(entry + px * 4) << 1);
        }
    }
    return true;
}

bool aCinemaCompression::DecodeFrame(const aCinemaFrameHeader& header, std::span<const std::uint8_t> data,
                                     std::span<std::uint8_t> dst, int depth) {
    frameHeader_ = header;
    // Cleared before any check, so that a frame refused for its length or block size cannot leave
    // DecompressSeq working on the previous frame's data.
    frame_ = {};
    streamEnd_ = 0;
    if (data.size() < header.dataSize) {
        ErrorLog.Error(10000, "aCinema::SControl -> Error reading data");
        return false;
    }
    if (!CheckPixelsPerBlock(header.pixelsPerBlock, "aCinemaCompression::SControl -> Wrong pixels per block"))
        return false;
    frame_ = data.first(header.dataSize);
    streamEnd_ = header.dataSize;
    // Compared unsigned: an offset of 2^31 or more is no codebook, not one
    // before the frame.
    if (header.codebookOffset < header.dataSize) {
        // The index stream comes first and the codebook fills the rest. With 1000 bytes of data
        // and an offset of 700, the indices take 700 bytes and the codebook 300. Without a
        // codebook the stream may use all 1000 bytes, and the entries already unpacked stay in
        // force.
        streamEnd_ = header.codebookOffset;
        if (!UnpackTable(frame_.subspan(header.codebookOffset), header.pixelsPerBlock * 4, header.entryCount))
            return false;
    }
    // At other depths the codebook has still been updated, which later frames may depend on, and
    // frame_ stays set so that DecompressSeq can be called separately.
    if (depth == 32) return DecompressSeq(dst);
    return true;
}

bool aCinemaCompression::DecodeTControl(const aCinemaTHeader& header, std::span<const std::uint8_t> data) {
    tHeader_ = header;
    if (data.size() < header.byteCount) {
        ErrorLog.Error(10000, "aCinemaCompression::TControl -> Error reading data");
        return false;
    }
    if (!CheckPixelsPerBlock(header.pixelsPerBlock, "aCinemaCompression::TControl -> Wrong pixels per block"))
        return false;
    return UnpackTable(data.first(header.byteCount), header.pixelsPerBlock * 4, header.entryCount);
}

// Expands the complete grid before drawing, so a damaged index stream is reported with dst
// untouched. It relies on the header, frame data and codebook left by DecodeFrame.
bool aCinemaCompression::DecompressSeq(std::span<std::uint8_t> dst) {
    if (frame_.data() == nullptr) {
        ErrorLog.Error(0, "aCinemaCompression::DecompressSeq -> seqPtrStart == NULL");
        return false;
    }
    const aCinemaFrameHeader& h = frameHeader_;
    const int ppb = h.pixelsPerBlock;
    if (!CheckPixelsPerBlock(ppb, "aCinemaCompression::DecompressSeq -> Wrong pixels per block")) return false;
    const std::uint64_t width = h.width;
    const std::uint64_t height = h.height;
    // The rows are packed at the frame's own width: the frame must fit the
    // destination, which may be larger.
    if (width != 0 && height != 0 && (width > dst.size() / 4 || height > dst.size() / (width * 4))) {
        ErrorLog.Error2Int(10000, "aCinemaCompression::DecompressSeq -> Frame larger than the destination",
                           static_cast<std::int32_t>(h.width), static_cast<std::int32_t>(h.height));
        return false;
    }
    // An interlaced frame of height 0 would still have one grid row, drawn
    // to a row that does not exist.
    if (tControl_ && height == 0) {
        ErrorLog.Error(10000, "aCinemaCompression::DecompressSeq -> Interlaced frame of height 0");
        return false;
    }
    // Only whole blocks count: a width of 642 with 4-pixel blocks gives 160, and the last 2 pixels
    // of each row are not drawn. Interlaced grids store about every second row, so a height of 480
    // gives 241 rows instead of 480.
    const std::uint64_t a = width / static_cast<std::uint64_t>(ppb);
    const std::uint64_t rows = tControl_ ? height / 2 + 1 : height;
    const std::uint64_t total = a * rows;
    // Each index takes 2 bytes. A plain 640 x 480 frame with 4-pixel blocks has 76800 indices and
    // needs 153600 bytes.
    if (total * 2 > static_cast<std::uint64_t>(seqBytes_)) {
        ErrorLog.Error2Int(10000, "aCinemaCompression::DecompressSeq -> Grid larger than seqBuf",
                           static_cast<std::int32_t>(a), static_cast<std::int32_t>(rows));
        return false;
    }
    const unsigned literalBits = BitLength(h.entryCount);

    // Both are cleared so that the grid decodes from its own stream alone, without index history
    // from an earlier frame.
    std::fill(history_.begin(), history_.end(), std::uint16_t{0});
    std::fill(cursor_.begin(), cursor_.end(), std::uint8_t{0});
    const CinemaGrid grid{seq_.get(), a, total, literalBits, history_.data(), cursor_.data()};
    const std::span<const std::uint8_t> stream = frame_.first(streamEnd_);
    const CinemaGridResult run = reference_ ? CinemaDecodeGridReference(grid, stream) : CinemaDecodeGrid(grid, stream);
    if (run.fault) {
        ErrorLog.ErrorLong(10000, run.fault, static_cast<std::int32_t>(run.at));
        return false;
    }

    // A frame narrower than one block draws nothing, however many rows it
    // claims.
    if (a == 0) return true;
    if (ppb == 4)
        Draw<4>(dst.data(), h.width, h.height, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(rows));
    else
        Draw<2>(dst.data(), h.width, h.height, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(rows));
    return true;
}

// Copies codebook blocks to the picture. Index 0 leaves a block as it is, so dst must still hold
// the previous picture wherever the frame stores no change. The caller has checked that picture
// and grid fit their buffers.
template <int kPixels>
void aCinemaCompression::Draw(std::uint8_t* dst, std::uint32_t width, std::uint32_t height,
                              std::uint32_t blocksPerRow, std::uint32_t gridRows) const {
    constexpr std::size_t kBlock = kPixels * 4;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::uint8_t* cb = codebook_.data();
    const std::uint16_t* seq = seq_.get();
    auto plain = [&](std::uint32_t gridRow, std::uint32_t pictureRow) {
        const std::uint16_t* s = seq + static_cast<std::size_t>(gridRow) * blocksPerRow;
        std::uint8_t* out = dst + pictureRow * rowBytes;
        for (std::uint32_t c = 0; c < blocksPerRow; ++c, out += kBlock) {
            const std::uint16_t i = s[c];
            if (i) std::memcpy(out, cb + static_cast<std::size_t>(i) * kEntryBytes, kBlock);
        }
    };
    if (!tControl_) {
        for (std::uint32_t r = 0; r < gridRows; ++r) plain(r, r);
        return;
    }
    plain(0, 0);
    // An even height ends on an odd picture row, which the pairs below do not reach. With height
    // 480, grid rows 1 to 239 cover picture rows 1 to 478 and grid row 240 is drawn to row 479.
    // With height 481, grid row 240 lands on row 480 and nothing is left over.
    const std::uint32_t t = (height % 2 == 0) ? 1 : 0;
    for (std::uint32_t g = 1; g + t < gridRows; ++g) {
        const std::uint16_t* s = seq + static_cast<std::size_t>(g) * blocksPerRow;
        // Grid row g belongs to picture row 2g. The row between is the average of this one and the
        // row two above, so rows must be drawn from top to bottom: up has to hold this frame's
        // pixels already. Index 0 leaves both rows of the block unchanged.
        std::uint8_t* out = dst + 2 * g * rowBytes;
        std::uint8_t* mid = out - rowBytes;
        const std::uint8_t* up = out - 2 * rowBytes;
        for (std::uint32_t c = 0; c < blocksPerRow; ++c, out += kBlock, mid += kBlock, up += kBlock) {
            const std::uint16_t i = s[c];
            if (!i) continue;
            const std::uint8_t* e = cb + static_cast<std::size_t>(i) * kEntryBytes;
            // Each pair of pixels is averaged as one 64-bit number: the
            // second sum's low bit lands in the first pixel's top bit.
            for (int half = 0; half < kPixels / 2; ++half) {
                // Pixels are added as whole words. Doubled channels are even, so a carry out of
                // one of the three lower channels lands in a free low bit of the next, and the
                // shift brings it back: 200 + 100 = 300 leaves 44 plus a carry, and halving gives
                // 150.
                const std::uint32_t s0 = LoadLE32(e + half * 8) + LoadLE32(up + half * 8);
                const std::uint32_t s1 = LoadLE32(e + half * 8 + 4) + LoadLE32(up + half * 8 + 4);
                const std::uint64_t avg = ((static_cast<std::uint64_t>(s1) << 32) | s0) >> 1;
                StoreLE32(mid + half * 8, static_cast<std::uint32_t>(avg));
                StoreLE32(mid + half * 8 + 4, static_cast<std::uint32_t>(avg >> 32));
            }
            std::memcpy(out, e, kBlock);
        }
    }
    if (t) plain(gridRows - 1, height - 1);
}
