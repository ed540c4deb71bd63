/*
 * Unpacks a file of separately compressed chunks into one memory block and reads that block as a
 * 32-bit Targa picture. Init decodes the chunks into output_, ReadHeader sets readPos_ to its
 * start, ReadInfo takes the header and moves readPos_ past it, and ReadImage copies the rows from
 * there. The steps share that block and position, so LoadImage runs them in this order and ends
 * with DeInit. Chunks that are cut or overrun set partial_ without failing Init.
 */
#include "engine/image/aImageFileTgc.h"

#include <cstring>
#include <new>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/compression/aSecComLxi.h"

aImageFileTgc::aImageFileTgc() = default;

aImageFileTgc::~aImageFileTgc() { DeInit(); }

bool aImageFileTgc::Init(const char* name, char readFrom, std::int32_t spaceId, std::int32_t loadFrom) {
    partial_ = false;
    container_.reset(new (std::nothrow) aSecComLxi());
    if (!container_) {
        ErrorLog.Error(10000, "aImageFileTgc::Init - psc == NULL");
        return false;
    }
    const bool opened = readFrom == 'f' ? container_->InitArt(name, static_cast<std::uint8_t>(spaceId),
                                                              static_cast<std::uint8_t>(loadFrom))
                                        : container_->Init(name, 1, 0);
    if (!opened) {
        ErrorLog.ErrorString(10000, "aImageFileTgc::Init -> Init", name);
        return false;
    }
    // An empty file is no picture.
    if (container_->ReadRec() <= 0) {
        ErrorLog.ErrorString(10000, "aImageFileTgc::Init - Can not read file -> ", name);
        return false;
    }
    const std::uint8_t* in = container_->GetInput();
    if (!in) {
        ErrorLog.ErrorString(10000, "aImageFileTgc::Init - inBufPtr == NULL -> ", name);
        return false;
    }
    // The input starts with the chunk count and the total unpacked size. Each chunk then has its
    // packed length n, its unpacked length m and n bytes of code.
    ByteReader rd({in, container_->GetInputSize()});
    std::int32_t size = 0;
    rd.U32(chunkCount_);
    rd.I32(size);
    if (!rd.Ok()) {
        ErrorLog.ErrorString(10000, "aImageFileTgc::Init - Can not read file -> ", name);
        return false;
    }
    if (size < 0) {
        ErrorLog.ErrorLong(10000, "aImageFileTgc::Init - Outut Buffer Size is wrong -> ", size);
        return false;
    }
    if (std::int64_t{size} + kSpare > aSecComLxi::kMaxBytes) {
        ErrorLog.ErrorLong(0, "aImageFileTgc::Init -> numberOfBytes has wrong value ",
                           static_cast<std::int32_t>(std::int64_t{size} + kSpare));
        return false;
    }
    // The trailing parentheses zero the block, so bytes no chunk fills read as 0. Even a size of 0
    // gives a block of kSpare bytes, which ReadInfo relies on.
    output_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size + kSpare)]());
    if (!output_) {
        ErrorLog.Error(0, "aFileIoBuf::Init -> GlobalAlloc failed");
        return false;
    }
    outputSize_ = size;

    // Each chunk is decoded where the announced sizes of the chunks before it
    // end, whatever its decoder returned; a decoder may run on to the end of
    // the block but never past it. A chunk announced to end past the output
    // is cut there and ends the decoding.
    const std::int64_t blockEnd = std::int64_t{size} + kSpare;
    std::int64_t at = 0, produced = 0;
    bool bufferError = false;
    // A huge chunkCount_ can't keep this running, since each pass takes at least 8 bytes of input
    // and the loop stops when they run out.
    for (std::uint32_t k = 0; k < chunkCount_; ++k) {
        std::uint32_t n = 0, m = 0;
        rd.U32(n);
        rd.U32(m);
        if (!rd.Ok()) {
            ErrorLog.ErrorString(10000, "aImageFileTgc::Init -> Chunk runs past the input -> ", name);
            partial_ = true;
            break;
        }
        const std::int64_t start = static_cast<std::int64_t>(rd.Pos()) * 8;
        // With size 1000 and at 600, a chunk of 300 gets room up to the block's end, 2024 - 600 =
        // 1424. A chunk of 500 would end at 1100, so it counts as last and gets 400. Because at
        // advances only past chunks that fit, it never exceeds size and room can't go negative.
        std::int64_t room = blockEnd - at;
        const bool last = at + m > size;
        if (last) {
            bufferError = true;
            room = size - at;
        }
        produced += container_->DecodeImage(start, start + std::int64_t{n} * 8, output_.get() + at,
                                            static_cast<std::size_t>(room), 16, 6);
        if (last) break;
        at += m;
        // Tested after decoding, so whatever a cut chunk yielded is kept.
        if (!rd.Skip(n)) {
            ErrorLog.ErrorString(10000, "aImageFileTgc::Init -> Chunk runs past the input -> ", name);
            partial_ = true;
            break;
        }
    }
    // rd reads from the container's input, so nothing may use it after this.
    container_.reset();
    if (produced > size + kSlackBytes)
        ErrorLog.ErrorString(0, "!!!!!!! -> aImageFileTgc::Init -> MEM ERROR -> ", name);
    if (bufferError) ErrorLog.ErrorString(0, "!!!!!!! -> aImageFileTgc::Init -> MEM ERROR BUFFER -> ", name);
    // produced sums what the decoders returned, not the announced sizes, and the slack is allowed
    // once for the whole picture.
    partial_ = partial_ || bufferError || produced > size + kSlackBytes;
    return true;
}

bool aImageFileTgc::ReadHeader() {
    readPos_ = 0;
    return true;
}

bool aImageFileTgc::ReadInfo() {
    // The block has at least its 1024 spare bytes, so the header is always
    // there to copy.
    std::memcpy(header_, output_.get() + readPos_, kHeaderBytes);
    readPos_ += kHeaderBytes;
    width_ = static_cast<std::int16_t>(LoadLE16(header_ + 12));
    height_ = static_cast<std::int16_t>(LoadLE16(header_ + 14));
    bits_ = header_[16];
    if (header_[2] != 2) {
        ErrorLog.ErrorLong(10000, "aImageFileTgc::ReadInfo -> Wrong Type -> Should be 2 ", header_[2]);
        return false;
    }
    // Depths above 32 get through here; ReadImage accepts exactly 32.
    if (bits_ < 32) {
        ErrorLog.Error(10000, "aImageFileTgc::ReadInfo -> 32 TGA images are supported");
        return false;
    }
    return true;
}

bool aImageFileTgc::ReadImage(aImage* image) {
    if (bits_ != 32) {
        ErrorLog.Error(10000, "aImageFileTgc::ReadImage - Switch Default");
        return false;
    }
    // The rows must lie within the decoded data, not in the spare bytes or
    // beyond.
    const std::int64_t rowBytes = std::int64_t{width_} * 4;
    // Sizes are signed 16-bit values, so a stored 40000 reads as -25536 and is refused. A 640 by
    // 480 picture needs 18 + 2560 * 480 = 1228818 bytes of output.
    if (width_ < 0 || height_ < 0 || readPos_ + rowBytes * height_ > outputSize_) return false;
    if (!CreateImage(image, 32, width_, height_)) {
        ErrorLog.Error(10000, "aImageFileTgc::ReadImage - Create");
        return false;
    }
    const PreAlpha32 alpha(*image);
    for (std::int32_t i = 0; i < height_; ++i) {
        std::uint8_t* row = alpha.Row(i);
        std::memcpy(row, output_.get() + readPos_ + i * rowBytes, static_cast<std::size_t>(rowBytes));
        alpha.RowDone(row);
    }
    alpha.Finish();
    // The unpacked block is freed once copied, so another ReadImage needs a new Init first.
    output_.reset();
    return true;
}

// Can be called repeatedly, as happens when the destructor follows LoadImage. partial_ is left
// alone, so the outcome of the load outlives its buffers.
void aImageFileTgc::DeInit() {
    container_.reset();
    output_.reset();
    outputSize_ = 0;
}

bool aImageFileTgc::LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                              std::uint8_t option) {
    (void)option;
    if (!image) {
        ErrorLog.Error(10000, "aImageFileTgc::LoadImage -> pim == NULL");
        return false;
    }
    const char* name = image->GetName();
    bool ok = false;
    if (!Init(name, readFrom, spaceId, loadFrom))
        ErrorLog.ErrorString(10000, "aImageFileTgc::LoadImage -> Init ", name);
    else if (!ReadHeader())
        ErrorLog.Error(10000, "aImageFileTgc::LoadImage - ReadHeader");
    else if (!ReadInfo())
        ErrorLog.Error(10000, "aImageFileTgc::LoadImage - ReadInfo");
    else if (ImageSaveStub(image), !ReadImage(image))
        ErrorLog.Error(10000, "aImageFileTgc::LoadImage -> ReadImage");
    else
        ok = true;
    // Every outcome of the steps above comes through here, so a failed load holds no buffers
    // either.
    DeInit();
    return ok;
}
