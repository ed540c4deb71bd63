// What both display backends share: the back buffer lives in ordinary
// memory, drawn into under a lock and filled in software; only how a frame
// reaches the screen differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Display.h"

namespace plat {

class SoftwareBackBuffer : public Display {
public:
    void ReleaseBackBuffer() override { attached_ = false; }
    bool Lock(SurfaceLock& out) override;
    void Unlock() override { locked_ = false; }
    bool Fill(const Rect& area, std::uint32_t colour) override;
    std::string LastError() const override { return error_; }

    // Frames that went to the screen. A present of the very frame the screen
    // shows already sends nothing and only keeps the frames' time, because
    // the upload and present of an unchanged picture cost nearly all of the
    // game's share of a core while nothing moves.
    std::uint64_t SentCount() const { return sent_; }

protected:
    // Whether the last presented frame is kept in the current mode, rows
    // packed.
    bool ShownInThisMode() const;
    // Whether the back buffer holds the last presented frame pixel for
    // pixel, in the same mode.
    bool SameAsShown() const;

    // The last presented frame, or a black one in the given format (640x480
    // before a mode is set).
    Frame PresentedOrBlack(const PixelFormat& format) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t bits_ = 0;
    std::int32_t pitch_ = 0;
    bool attached_ = false;
    bool locked_ = false;
    bool lost_ = false;
    std::vector<std::uint8_t> back_;
    Frame front_;
    std::uint64_t sent_ = 0;
    std::string error_;
};

}  // namespace plat
