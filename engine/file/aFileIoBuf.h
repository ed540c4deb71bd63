// A file with one large memory buffer that a whole record is read into:
// the image-file readers, the cinema codec, the compressed image containers
// and the sound decoders read through it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/file/aFileIo.h"

class aFileIoBuf : public aFileIo {
public:
    // Bytes allocated beyond the capacity, zero-filled, so decoders may
    // look a little past the end of a record.
    static constexpr std::int32_t kSlack = 1024;

    aFileIoBuf() = default;
    ~aFileIoBuf() override;

    // A zero-filled buffer of capacity (+ kSlack) bytes; read size =
    // capacity, last count -1.
    bool Init(std::int32_t capacity);
    bool DeInit();
    // Read size = n when n does not exceed the capacity.
    void SetSize(std::int32_t n);
    // Exactly n bytes into the buffer, one attempt.
    bool ReadBuf(std::int32_t n);
    // Up to the read size into the buffer; the count read, -1 without a
    // buffer.
    std::int32_t ReadChunk();
    // The buffer; in stream mode the ring at the reading position.
    std::uint8_t* GetBuffer();

    std::int32_t Capacity() const { return capacity_; }
    std::int32_t ReadSize() const { return readSize_; }
    std::int32_t LastCount() const { return lastCount_; }

private:
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };

    std::unique_ptr<std::uint8_t, Free> buffer_;
    std::int32_t capacity_ = 0;
    std::int32_t readSize_ = 0;
    std::int32_t lastCount_ = -1;
};
