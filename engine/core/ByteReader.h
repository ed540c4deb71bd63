// Little-endian field access over byte spans, checked against the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

inline std::uint16_t LoadLE16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LoadLE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// The 4 bytes at byte k of in[0..n), most significant first, for bit
// readers that take codes from the top; bytes past n read as zero (the
// game's input buffers had zeroed spare bytes there).
inline std::uint32_t LoadBE32Padded(const std::uint8_t* in, std::size_t n, std::size_t k) {
    if (k + 4 <= n)
        return (static_cast<std::uint32_t>(in[k]) << 24) | (static_cast<std::uint32_t>(in[k + 1]) << 16) |
               (static_cast<std::uint32_t>(in[k + 2]) << 8) | static_cast<std::uint32_t>(in[k + 3]);
    std::uint32_t w = 0;
    for (std::size_t j = 0; j < 4; ++j) w = (w << 8) | (k + j < n ? in[k + j] : 0u);
    return w;
}
inline void StoreLE16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void StoreLE32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Reads fields in order; a read past the end fails, leaves the output zero
// and marks the reader failed, so a parser can check once after a group of
// fields.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Pos() const { return pos_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - pos_; }
    bool Ok() const { return ok_; }

    bool Seek(std::size_t pos) {
        if (pos > bytes_.size()) return Fail();
        pos_ = pos;
        return true;
    }
    bool Skip(std::size_t n) {
        if (n > Left()) return Fail();
        pos_ += n;
        return true;
    }
    bool U8(std::uint8_t& v) {
        v = 0;
        if (Left() < 1) return Fail();
        v = bytes_[pos_++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        v = 0;
        if (Left() < 2) return Fail();
        v = LoadLE16(bytes_.data() + pos_);
        pos_ += 2;
        return true;
    }
    bool U32(std::uint32_t& v) {
        v = 0;
        if (Left() < 4) return Fail();
        v = LoadLE32(bytes_.data() + pos_);
        pos_ += 4;
        return true;
    }
    bool I16(std::int16_t& v) {
        std::uint16_t u;
        bool ok = U16(u);
        v = static_cast<std::int16_t>(u);
        return ok;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u;
        bool ok = U32(u);
        v = static_cast<std::int32_t>(u);
        return ok;
    }
    bool Bytes(void* dst, std::size_t n) {
        if (n > Left()) {
            if (n) std::memset(dst, 0, n);
            return Fail();
        }
        if (n) std::memcpy(dst, bytes_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    // A view of the next n bytes, empty and failed when there are fewer.
    std::span<const std::uint8_t> Take(std::size_t n) {
        if (n > Left()) {
            Fail();
            return {};
        }
        auto s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

private:
    bool Fail() {
        ok_ = false;
        return false;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Appends fields in order, little-endian.
class ByteWriter {
public:
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Bytes(const void* src, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(src);
        out_.insert(out_.end(), p, p + n);
    }
    void Bytes(std::span<const std::uint8_t> s) { out_.insert(out_.end(), s.begin(), s.end()); }
    void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
    // A fixed-width text field: the bytes, then zeros up to the width.
    void FixedText(const std::string& s, std::size_t width) {
        std::size_t n = s.size() < width ? s.size() : width;
        Bytes(s.data(), n);
        Zeros(width - n);
    }
    void Reserve(std::size_t n) { out_.reserve(out_.size() + n); }
    std::size_t Size() const { return out_.size(); }
    std::vector<std::uint8_t>& Data() { return out_; }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};
