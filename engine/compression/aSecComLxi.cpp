/*
 * Loads coded records from a plain file or an art archive entry and unpacks them into one
 * contiguous block of headers and decoded streams. Init or InitArt selects the source, ReadRec
 * brings in the record, and DecompressNode or DecompressChannel walks its lengths and passes each
 * stream to the shared cache_ decoder through Decode. Stream limits are bit positions, while
 * readPos_ is a byte offset that lets a channel block be parsed right behind a node in the same
 * input. Sound blocks skip ReadRec and are decoded straight from the file buffer.
 */
#include "engine/compression/aSecComLxi.h"

#include <cstring>
#include <new>
#include <limits>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"

namespace {

// Sizes in 64 bits go into log lines as the game's 32-bit values.
std::int32_t Clamp32(std::int64_t v) {
    // A size of 3000000000 is logged as 2147483647 instead of wrapping to a negative number.
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// The fields of a 52-byte image header that size its code map.
struct ImageRect {
    // Kept in 64 bits so that the difference of two 32-bit edges cannot overflow.
    std::int64_t width, height, bytesPerPixel, x0, x1, y0, y1;
    std::uint32_t storedSize;

    explicit ImageRect(const std::uint8_t* h)
        : width(LoadLE32(h)),
          height(LoadLE32(h + 4)),
          bytesPerPixel(LoadLE32(h + 8)),
          x0(static_cast<std::int32_t>(LoadLE32(h + 28))),
          x1(static_cast<std::int32_t>(LoadLE32(h + 32))),
          y0(static_cast<std::int32_t>(LoadLE32(h + 36))),
          y1(static_cast<std::int32_t>(LoadLE32(h + 40))),
          storedSize(LoadLE32(h + 44)) {}

    // The size as the level reader recomputes it: an edge of 0 is the
    // image's width or height. The edges and their differences fit 64 bits;
    // the products may not, and then there is no size.
    std::int64_t RecomputedSize() const {
        // With width 128, height 128, 4 bytes per pixel, y1 64 and the other edges 0, right is 128
        // and bottom 64, so the stride is 512 and the size 32768. The -1 for an overflow can never
        // equal an expected size, so such an entry fails the comparison in DecompressChannel.
        const std::int64_t right = x1 == 0 ? width : x1;
        const std::int64_t bottom = y1 == 0 ? height : y1;
        const std::int64_t rows = bottom - y0;
        std::int64_t stride, size;
        if (__builtin_mul_overflow(right - x0, std::int64_t{bytesPerPixel}, &stride) ||
            __builtin_mul_overflow(rows, stride, &size))
            return -1;
        return size;
    }
};

}  // namespace

aSecComLxi::aSecComLxi() = default;

aSecComLxi::~aSecComLxi() { Close(); }

bool aSecComLxi::Init(const char* path, std::uint8_t kind, std::int32_t bufLen) {
    if (!InitBuf(path, kind)) {
        ErrorLog.ErrorString(10000, "aSecComLxi::Init -> InitBuf failed -> ", path);
        return false;
    }
    // InitBuf has to come first, since AllocBuf sizes the buffer of the file object it creates. A
    // bufLen of 0 selects the default and a negative one is refused.
    if (!AllocBuf(bufLen == 0 ? kDefaultBufLen : bufLen)) {
        ErrorLog.ErrorString(10000, "aSecComLxi::Init -> AllocBuf failed -> ", path);
        return false;
    }
    cache_.Reset();
    readPos_ = 0;
    inputSize_ = 0;
    outSize_ = 0;
    return true;
}

bool aSecComLxi::InitBuf(const char* path, std::uint8_t kind) {
    inFil_ = std::make_unique<aFileIoBuf>();
    if (!inFil_->Open(path, GENERIC_READ)) {
        ErrorLog.ErrorString(10000, "aSecComLxi::InitBuf - Can not Open file", path);
        return false;
    }
    // DecompressChannel reads a fresh record when this is 1 and otherwise goes on in the input
    // already loaded.
    kind_ = kind;
    return true;
}

bool aSecComLxi::AllocBuf(std::int32_t size) {
    if (!inFil_ || size < 0 || !inFil_->Init(size)) {
        ErrorLog.Error(10000, "aSecComLxi::AllocBuf -> Can not Init inFil");
        return false;
    }
    // Capacity and read size are set separately: ReadRec compares what is left in the file with
    // the read size and enlarges the buffer only when the capacity is too small.
    inFil_->SetSize(size);
    return true;
}

bool aSecComLxi::InitArt(const char* name, std::uint8_t selector1, std::uint8_t selector2) {
    artFil_.reset(new (std::nothrow) aFileIoArt());
    if (!artFil_) {
        ErrorLog.Error(10000, "aSecComLxi::InitArt -> artFil == NULL");
        return false;
    }
    if (!name) {
        // The other methods take a non-null artFil_ as the sign of an archive source, so it must
        // not stay behind after a failure.
        artFil_.reset();
        ErrorLog.ErrorString(10000, "aSecComLxi::InitArt -> Can not Init ArtFil -> ", name);
        return false;
    }
    // Nothing is opened yet; the name and selectors are kept for ReadRec, which opens the entry.
    artName_ = name;
    artSelector1_ = selector1;
    artSelector2_ = selector2;
    cache_.Reset();
    readPos_ = 0;
    inputSize_ = 0;
    outSize_ = 0;
    return true;
}

// Loads the next record and returns a positive value on success, 0 at the end of a plain file and
// a negative value on failure. The archive source takes precedence over the file.
std::int32_t aSecComLxi::ReadRec() {
    inputSize_ = 0;
    if (artFil_) {
        if (!artFil_->Open(artName_.c_str(), 'f', artSelector1_, artSelector2_)) return -1;
        // An empty archive entry still returns 1, but GetInput then gives null with size 0, so the
        // callers' length checks have to catch it.
        inputSize_ = artFil_->Size() > 0 ? static_cast<std::size_t>(artFil_->Size()) : 0;
        return 1;
    }
    if (!inFil_ || !inFil_->GetBuffer()) return -1;
    // A container longer than the buffer would be cut at the buffer's
    // length and decode to garbage; the buffer length is only a hint, and the
    // record is read whole up to the size limit.
    const std::int32_t pos = inFil_->Tell();
    // Seeking to the end tells the file's length; the old position is restored before reading, or
    // the read would start at the end.
    const std::int64_t left = static_cast<std::int64_t>(inFil_->Seek(0, 2)) - pos;
    inFil_->Seek(pos, 0);
    if (left <= 0) return 0;
    if (left > inFil_->ReadSize()) {
        // With a read size of 1000 and 1500 bytes left, whole becomes 1500; anything beyond
        // kMaxBytes is cut to that limit.
        const std::int32_t whole = static_cast<std::int32_t>(left < kMaxBytes ? left : kMaxBytes);
        ErrorLog.ErrorLong(0, "aSecComLxi::ReadRec -> Container longer than buffer, read whole -> ",
                           Clamp32(left));
        // The buffer must have grown before SetSize tells ReadChunk to fetch that many bytes.
        if (whole > inFil_->Capacity() && !inFil_->Init(whole)) return -1;
        inFil_->SetSize(whole);
    }
    const std::int32_t got = inFil_->ReadChunk();
    inputSize_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return got;
}

const std::uint8_t* aSecComLxi::GetInput() const {
    // The archive buffer is handed out only once ReadRec has recorded a size; the file buffer can
    // be returned earlier, so its valid length must come from GetInputSize.
    if (artFil_) return inputSize_ ? artFil_->GetBuffer() : nullptr;
    return inFil_ ? inFil_->GetBuffer() : nullptr;
}

std::size_t aSecComLxi::GetInputSize() const { return GetInput() ? inputSize_ : 0; }

bool aSecComLxi::Read(void* dst, std::int32_t n) { return inFil_ && inFil_->Read(dst, n); }

std::int32_t aSecComLxi::Seek(std::int32_t offset, std::int32_t method) {
    // Without a file this returns 0, the same as a successful seek to the start, so a caller must
    // also check Read, as aSecCom::ReadFileHeader does.
    return inFil_ ? inFil_->Seek(offset, method) : 0;
}

const char* aSecComLxi::SourceName() const {
    if (artFil_) return artName_.c_str();
    return inFil_ ? inFil_->Name() : nullptr;
}

bool aSecComLxi::Close() {
    if (inFil_) {
        inFil_->Close();
        inFil_.reset();
    }
    artFil_.reset();
    artName_.clear();
    outSize_ = 0;
    readPos_ = 0;
    inputSize_ = 0;
    // Back to 1, so that a later DecompressChannel does not look for a record in input that is
    // gone.
    kind_ = 1;
    return true;
}

std::int32_t aSecComLxi::Decode(const std::uint8_t* in, std::size_t inBytes, std::int64_t start,
                                std::int64_t end, std::uint8_t* out, std::size_t capacity, int literalBits,
                                int indexBits, int shift) {
    auto r = cache_.Decode(in, inBytes, start, end, out, capacity, literalBits, indexBits, shift);
    // Each call overwrites the flag, so it describes the latest stream only; after DecompressNode
    // that is the codebook.
    lastCut_ = r.cut;
    if (r.refused) {
        ErrorLog.Error2Int(10000, "aSecComLxi::Decode -> Wrong code widths ", literalBits, indexBits);
        // Refused widths count as a cut stream too, so one flag covers both failures.
        lastCut_ = true;
    }
    return r.bytes;
}

std::int32_t aSecComLxi::DecodeCodeMap(std::int64_t start, std::int64_t end, std::uint8_t* out,
                                       std::size_t capacity) {
    // The code map and the codebook differ only in the literal width, 13 against 16; swapping them
    // would split the bit stream at the wrong places.
    return Decode(GetInput(), GetInputSize(), start, end, out, capacity, 13, 6, 0);
}

std::int32_t aSecComLxi::DecodeCodebook(std::int64_t start, std::int64_t end, std::uint8_t* out,
                                        std::size_t capacity) {
    return Decode(GetInput(), GetInputSize(), start, end, out, capacity, 16, 6, 0);
}

std::int32_t aSecComLxi::DecodeImage(std::int64_t start, std::int64_t end, std::uint8_t* out,
                                     std::size_t capacity, int literalBits, int indexBits) {
    return Decode(GetInput(), GetInputSize(), start, end, out, capacity, literalBits, indexBits, 0);
}

std::int32_t aSecComLxi::DecodeSound(std::int64_t start, std::int64_t end, std::uint8_t* out,
                                     std::size_t capacity, int literalBits, int indexBits) {
    // The blocks are read into the file buffer by exact-length reads; the
    // buffer is zero-filled, so its whole capacity is safe to look at.
    const std::uint8_t* in = inFil_ ? inFil_->GetBuffer() : nullptr;
    // inputSize_ is not updated on this path, because aSecCom::ReadBlock fills the buffer through
    // CacheRead and not through ReadRec; hence the capacity.
    const std::size_t n = in ? static_cast<std::size_t>(inFil_->Capacity()) : 0;
    return Decode(in, n, start, end, out, capacity, literalBits, indexBits, 4);
}

// Unpacks one node into header, code map and codebook. The caller's vector is moved in so its
// allocation can be reused; a failure returns an empty vector and the old contents are lost.
std::vector<std::uint8_t> aSecComLxi::DecompressNode(std::vector<std::uint8_t> memory) {
    const std::int32_t got = ReadRec();
    if (got <= 0) {
        ErrorLog.ErrorLong(10000, "aSecComLxi::DecompressNode - Can not read file -> ", got);
        return {};
    }
    const std::span<const std::uint8_t> input(GetInput(), GetInputSize());
    ByteReader rd(input);
    std::uint32_t len1 = 0, len2 = 0;
    // A record is a length, the image header, the first stream, a second length and the second
    // stream. With the 52-byte header and len1 100, the header is at 4, stream 1 at 56, len2 at
    // 156 and stream 2 at 160.
    rd.U32(len1);
    const std::size_t headerAt = rd.Pos();
    rd.Skip(kHeaderBytes);
    const std::size_t stream1At = rd.Pos();
    rd.Skip(len1);
    rd.U32(len2);
    const std::size_t stream2At = rd.Pos();
    rd.Skip(len2);
    // The lengths come from the record, so the header and streams are touched only after the whole
    // layout is known to fit the input.
    if (!rd.Ok()) {
        ErrorLog.ErrorString(10000, "aSecComLxi::DecompressNode -> Record is cut -> ", SourceName());
        return {};
    }

    // s = width x height x bytes per pixel / 4, the fields taken as the
    // game's signed 32-bit values; a negative or overflowing product is a
    // wrong size like one above the limit.
    const std::uint8_t* h = input.data() + headerAt;
    const std::int64_t w = static_cast<std::int32_t>(LoadLE32(h));
    const std::int64_t ht = static_cast<std::int32_t>(LoadLE32(h + 4));
    const std::int64_t bpp = static_cast<std::int32_t>(LoadLE32(h + 8));
    std::int64_t product = 0;
    // A 256 x 256 picture of 4 bytes per pixel gives 262144, so s is 65536. After an overflow the
    // product is meaningless, which is why the flag is tested before s below.
    bool overflow = __builtin_mul_overflow(w, ht, &product) || __builtin_mul_overflow(product, bpp, &product);
    const std::int64_t s = product / 4;
    const std::int64_t size = s + kHeaderBytes + kCodebookBytes;
    if (overflow || s < 0 || size > kMaxBytes) {
        ErrorLog.ErrorLong(0, "aSecComLxi::DecompressNode -> numberOfBytes has wrong value ",
                           overflow ? std::numeric_limits<std::int32_t>::max() : Clamp32(size));
        return {};
    }
    std::vector<std::uint8_t> out = std::move(memory);
    // The kSpare zero bytes follow the payload and give a decoder room to run on; outSize_ leaves
    // them out, so the vector is longer than outSize_.
    out.assign(static_cast<std::size_t>(size) + kSpare, 0);
    outSize_ = static_cast<std::int32_t>(size);

    std::memcpy(out.data(), h, kHeaderBytes);
    // Each decoder may run on to the block's end, as the format's decoders
    // did; the codebook is decoded after the code map and overwrites what a
    // long code map spilled.
    const std::size_t mapAt = kHeaderBytes;
    const std::size_t bookAt = kHeaderBytes + static_cast<std::size_t>(s);
    // Byte offsets become bit positions: stream 1 at byte 56 starts at bit 448. The cast comes
    // before the multiplication so that it is done in 64 bits.
    const std::int64_t n1 = DecodeCodeMap(static_cast<std::int64_t>(stream1At) * 8,
                                          static_cast<std::int64_t>(stream1At + len1) * 8, out.data() + mapAt,
                                          out.size() - mapAt);
    const std::int64_t n2 = DecodeCodebook(static_cast<std::int64_t>(stream2At) * 8,
                                           static_cast<std::int64_t>(stream2At + len2) * 8, out.data() + bookAt,
                                           out.size() - bookAt);
    // The byte after the second stream, where DecompressChannel continues when kind_ is not 1.
    readPos_ = stream2At + len2;
    // This only logs, and the output is returned either way. The sum can pass the size because a
    // long code map and the codebook may cover the same bytes.
    if (n1 + n2 > size + 64) {
        ErrorLog.Error(0, "!!!!!!! -> aSecComLxi::DecompressNode -> MEM ERROR");
        ErrorLog.ErrorString(0, "!!!!!!! -> aSecComLxi::DecompressNode -> MEM ERROR -> ", SourceName());
    }
    return out;
}

// Unpacks a block of equally sized images: three words, then for each entry its header and code
// map. No codebook is decoded here.
std::vector<std::uint8_t> aSecComLxi::DecompressChannel(std::vector<std::uint8_t> memory) {
    if (kind_ == 1) {
        const std::int32_t got = ReadRec();
        if (got <= 0) {
            ErrorLog.ErrorLong(10000, "aSecComLxi::DecompressChannel - Can not read file -> ", got);
            return {};
        }
        readPos_ = 0;
    }
    const std::span<const std::uint8_t> input(GetInput(), GetInputSize());
    ByteReader rd(input);
    std::uint32_t count = 0, a = 0, b = 0;
    // After a fresh read this is 0; otherwise it is where the previous decode stopped.
    rd.Seek(readPos_);
    rd.U32(count);
    rd.U32(a);
    rd.U32(b);
    // Every entry is laid out with the first entry's stored size.
    std::uint32_t t = 0;
    bool whole = rd.Ok();
    if (count > 0 && whole) {
        // A copy of the reader looks ahead, so rd still stands at the first entry when the loop
        // begins. The 4 skipped bytes are that entry's stream length.
        ByteReader first = rd;
        first.Skip(4);
        auto header = first.Take(kHeaderBytes);
        whole = first.Ok();
        // One decoded byte stands for 4 stored ones: a stored size of 65536 gives t 16384. With
        // count 0, t stays 0 and the output is just the three words.
        if (whole) t = ImageRect(header.data()).storedSize / 4;
    }
    if (!whole) {
        ErrorLog.ErrorString(10000, "aSecComLxi::DecompressChannel -> Record is cut -> ", SourceName());
        return {};
    }
    // For 3 entries with t 16384 this is 3 * (16384 + 52) + 12 = 49320. count is below 2^32 and t
    // below 2^30, so the product fits 64 bits.
    const std::int64_t size = static_cast<std::int64_t>(count) * (static_cast<std::int64_t>(t) + kHeaderBytes) + 12;
    if (size > kMaxBytes) {
        ErrorLog.ErrorLong(0, "aSecComLxi::DecompressChannel -> numberOfBytes has wrong value ", Clamp32(size));
        return {};
    }
    std::vector<std::uint8_t> out = std::move(memory);
    out.assign(static_cast<std::size_t>(size) + kSpare, 0);
    StoreLE32(out.data(), count);
    StoreLE32(out.data() + 4, a);
    StoreLE32(out.data() + 8, b);

    std::int64_t decoded = 0;
    std::size_t at = 12;
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint32_t n = 0;
        rd.U32(n);
        auto header = rd.Take(kHeaderBytes);
        const std::size_t streamAt = rd.Pos();
        // The header is used only after this test, and Skip makes sure the entry's n stream bytes
        // are there before they are decoded.
        if (!rd.Ok() || !rd.Skip(n)) {
            ErrorLog.ErrorLong(10000, "aSecComLxi::DecompressChannel -> Entry runs past the input ",
                               static_cast<std::int32_t>(k));
            return {};
        }
        // The level reader sizes each entry from its rectangle: an entry that
        // does not have the first entry's size would be read misaligned.
        if (ImageRect(header.data()).RecomputedSize() != 4 * static_cast<std::int64_t>(t)) {
            ErrorLog.ErrorLong(10000, "aSecComLxi::DecompressChannel -> Entry size does not match ",
                               static_cast<std::int32_t>(k));
            return {};
        }
        std::memcpy(out.data() + at, header.data(), kHeaderBytes);
        at += kHeaderBytes;
        // The capacity is all the room left, so a stream may run past its t bytes. Going in
        // ascending order lets the next entry's header be written over such a spill.
        decoded += DecodeCodeMap(static_cast<std::int64_t>(streamAt) * 8,
                                 static_cast<std::int64_t>(streamAt + n) * 8, out.data() + at, out.size() - at);
        // Advances by t and not by the bytes decoded, so a short or long stream cannot shift later
        // entries: with t 16384 they start at 12, 16448 and 32884.
        at += t;
    }
    // Set only on success, so another call with kind_ other than 1 goes on behind the last entry.
    readPos_ = rd.Pos();
    outSize_ = static_cast<std::int32_t>(size);
    if (decoded > size + 64) {
        ErrorLog.Error(Clamp32(size + 64), "!!!!!!! -> aSecComLxi::DecompressChannel -> MEM ERROR");
        ErrorLog.ErrorString(Clamp32(decoded), "!!!!!!! -> aSecComLxi::DecompressChannel -> MEM ERROR -> ",
                             SourceName());
    }
    return out;
}
