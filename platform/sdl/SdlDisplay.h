// The display on SDL2: the back buffer in memory, shown by uploading it to a
// streaming texture in the display's pixel format (RGB565 or XRGB8888) that
// is drawn letterboxed into the window; with SDL's software renderer and the
// picture at its own size, the frame's changed rows are written straight
// into the window's XRGB8888 pixels instead. Presents wait for the vertical sync
// where the renderer has it and never come faster than 60 a second, because
// the camera turns a fixed angle per frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Letterbox.h"
#include "platform/SoftwareBackBuffer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace plat {

class SdlWindow;

class SdlDisplay final : public SoftwareBackBuffer {
public:
    explicit SdlDisplay(SdlWindow& window) : window_(window) {}
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    bool CreateDevice() override;
    bool SetMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) override;
    bool CreatePrimary(int backBuffers, bool videoMemory) override;
    bool AttachBackBuffer() override;
    PixelFormat Format() const override;

    void ReleasePrimary() override;
    void ReleaseDevice() override;

    PresentResult Present() override;
    bool IsLost() override;
    bool Restore() override;

    Frame LastFrame() const override;

    // Whether the renderer waits for the vertical sync.
    bool HasVsync() const { return vsync_; }
    // Whether the last frame sent was written straight into the window's
    // pixels rather than drawn by the renderer.
    bool DrawsIntoWindow() const { return direct_.surface != nullptr; }

private:
    bool MakeTexture();
    PresentResult PresentInto(SDL_Surface* surface, const Letterbox& box, bool redraw);
    void Pace();
    PixelFormat FormatOf(std::int32_t bits) const;

    SdlWindow& window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool vsync_ = false;
    bool expandable_ = false;  // a software renderer drawing into an XRGB8888 window
    // Where the last frame written straight into the window's pixels went;
    // empty once anything else drew there.
    struct Direct {
        SDL_Surface* surface = nullptr;
        void* pixels = nullptr;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    Direct direct_;
    std::chrono::steady_clock::time_point due_{};
    bool paced_ = false;
    bool redraw_ = false;    // send the next frame even when unchanged
    bool reported_ = false;  // the renderer was named on standard error
};

}  // namespace plat
