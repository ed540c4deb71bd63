// The display: a 640x480 mode at 16 bits (RGB565) or 32 bits (XRGB8888), a
// back buffer that every drawing part writes into, colour fill, present,
// lost surfaces and a read-back of the last presented frame. The start-up
// steps mirror the order in which the shell asks for them, so that a failure
// can be named by the step that failed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct PixelFormat {
    std::int32_t bitsPerPixel = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

// Right and bottom are exclusive.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct SurfaceLock {
    std::uint8_t* pixels = nullptr;
    std::int32_t pitch = 0;  // bytes from one row to the next
    std::int32_t width = 0;
    std::int32_t height = 0;
};

enum class PresentResult { Ok, SurfaceLost, Failed };

// A copy of a frame, rows packed (pitch = width x bytes per pixel).
struct Frame {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pitch = 0;
    PixelFormat format;
    std::vector<std::uint8_t> pixels;
    bool presented = false;  // false: a black frame, nothing was presented

    // The pixel as 0x00RRGGBB, each channel widened to 8 bits.
    std::uint32_t Rgb(std::int32_t x, std::int32_t y) const;
};

// Channel layout of a mask: zero bits below it, one bits that follow.
struct ChannelLayout {
    std::int32_t shift = 0;
    std::int32_t width = 0;
};
ChannelLayout LayoutOf(std::uint32_t mask);

// A channel value of `width` bits widened to 8 bits by repeating its bits.
std::uint8_t WidenChannel(std::uint32_t value, std::int32_t width);

// Fills a rectangle of a 16- or 32-bit surface in memory, clipped to it.
void FillSurface(const SurfaceLock& surface, std::int32_t bitsPerPixel, const Rect& area, std::uint32_t colour);

class Display {
public:
    virtual ~Display() = default;

    // Start-up, in this order. A false result leaves the reason in LastError.
    virtual bool CreateDevice() = 0;
    virtual bool SetMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) = 0;
    virtual bool CreatePrimary(int backBuffers, bool videoMemory) = 0;
    virtual bool AttachBackBuffer() = 0;
    // The primary surface's format; zeros before there is one.
    virtual PixelFormat Format() const = 0;

    virtual void ReleaseBackBuffer() = 0;
    virtual void ReleasePrimary() = 0;
    virtual void ReleaseDevice() = 0;

    // The back buffer. Fails while the surface is lost or not created.
    virtual bool Lock(SurfaceLock& out) = 0;
    virtual void Unlock() = 0;
    // Fills a rectangle of the back buffer (clipped to it) with a pixel value
    // in the display's format.
    virtual bool Fill(const Rect& area, std::uint32_t colour) = 0;
    // Shows the back buffer, waiting for the display; the back buffer keeps
    // its contents.
    virtual PresentResult Present() = 0;
    virtual bool IsLost() = 0;
    virtual bool Restore() = 0;

    // The last presented frame; black in the mode's size (640x480 before a
    // mode is set) when nothing was presented.
    virtual Frame LastFrame() const = 0;

    virtual std::string LastError() const = 0;
};

// The back buffer locked for the lifetime of the object.
class ScopedLock {
public:
    explicit ScopedLock(Display& display) : display_(display) { locked_ = display_.Lock(lock_); }
    ~ScopedLock() {
        if (locked_) display_.Unlock();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    explicit operator bool() const { return locked_; }
    std::uint8_t* Pixels() const { return lock_.pixels; }
    std::int32_t Pitch() const { return lock_.pitch; }
    const SurfaceLock& Surface() const { return lock_; }

private:
    Display& display_;
    SurfaceLock lock_;
    bool locked_ = false;
};

}  // namespace plat
