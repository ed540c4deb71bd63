#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Letterbox.h"
#include "platform/WindowRows.h"
#include "platform/sdl/SdlWindow.h"

namespace plat {

namespace {

constexpr auto kFramePeriod = std::chrono::microseconds(16667);
// Twice the game's 640 x 480 picture: the largest window SDL's software
// renderer is chosen for over a software OpenGL.
constexpr std::int64_t kSoftwareScaledPixels = 2 * 640 * 480;

// The name OpenGL gives its rasteriser when it is one that draws on the
// processor (Mesa's llvmpipe and softpipe, the old swrast, OpenSWR); empty
// for a graphics card, or when the renderer is not OpenGL.
std::string SoftwareRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    // The renderer has just made its context current on this thread.
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return {};
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* known : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (text.find(known) == std::string::npos) continue;
        const std::size_t end = text.find(' ');
        return end == std::string::npos ? text : text.substr(0, end);
    }
    return {};
}

}  // namespace

SdlDisplay::~SdlDisplay() { ReleaseDevice(); }

bool SdlDisplay::CreateDevice() {
    SDL_Window* window = window_.Handle();
    if (!window) {
        error_ = "no window to draw into";
        return false;
    }
    if (renderer_) return true;
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    // OpenGL drawn by a software rasteriser (a machine without a graphics
    // driver) spends several times the game's own frame on its threads to
    // draw one textured rectangle: SDL's software renderer, writing into the
    // window directly, shows the same picture for a fraction of it. Not for
    // a window much larger than the picture (full screen): scaling it on one
    // thread costs more than the rasteriser's threads do. A renderer the
    // player chose through SDL's own variable is kept.
    std::string rasteriser;
    int outW = 0, outH = 0;
    if (renderer_ && !SDL_getenv("SDL_RENDER_DRIVER") && SDL_GetRendererOutputSize(renderer_, &outW, &outH) == 0 &&
        std::int64_t{outW} * outH <= kSoftwareScaledPixels)
        rasteriser = SoftwareRasteriser(renderer_);
    if (!rasteriser.empty()) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // Otherwise SDL would present the window's pixels through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Without a graphics driver the software renderer still shows the game.
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        // Its "vsync" would only be a sleep of SDL's; the frames are paced here.
        if (renderer_) SDL_RenderSetVSync(renderer_, 0);
    }
    if (!renderer_) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    expandable_ = known && info.name && std::strcmp(info.name, "software") == 0 &&
                  SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888;
    if (!reported_) {
        // Once a run, for a player reporting a slow game.
        reported_ = true;
        const std::string instead = rasteriser.empty() ? "" : " (OpenGL here is " + rasteriser + ", drawn in software)";
        std::fprintf(stderr, "display: SDL renderer %s%s, %s\n", known && info.name ? info.name : "(unknown)",
                     instead.c_str(), HasVsync() ? "vsync granted" : "no vsync (frames paced to 60 a second)");
    }
    // The renderer belongs to the window and must go before it.
    window_.SetCloseHook([this] { ReleaseDevice(); });
    paced_ = false;
    return true;
}

bool SdlDisplay::SetMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) {
    if (!renderer_) {
        error_ = "no display device";
        return false;
    }
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || (bitsPerPixel != 16 && bitsPerPixel != 32)) {
        error_ = "unsupported display mode";
        return false;
    }
    width_ = width;
    height_ = height;
    bits_ = bitsPerPixel;
    return true;
}

bool SdlDisplay::MakeTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, bits_ == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888,
                                 SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!texture_) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    return true;
}

bool SdlDisplay::CreatePrimary(int /*backBuffers*/, bool /*videoMemory*/) {
    // Memory and buffer counts are the renderer's business here; every
    // request that the device can serve at all succeeds.
    if (!renderer_ || !bits_) {
        error_ = "no display mode";
        return false;
    }
    if (!MakeTexture()) return false;
    pitch_ = width_ * (bits_ / 8);
    back_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_), 0);
    front_ = Frame{};
    lost_ = false;
    return true;
}

bool SdlDisplay::AttachBackBuffer() {
    if (!texture_) {
        error_ = "no primary surface";
        return false;
    }
    attached_ = true;
    return true;
}

PixelFormat SdlDisplay::FormatOf(std::int32_t bits) const {
    if (bits == 16) return PixelFormat{16, 0xF800u, 0x07E0u, 0x001Fu};
    return PixelFormat{32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu};
}

PixelFormat SdlDisplay::Format() const { return texture_ ? FormatOf(bits_) : PixelFormat{}; }

void SdlDisplay::ReleasePrimary() {
    attached_ = false;
    locked_ = false;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    back_.clear();
    back_.shrink_to_fit();
}

void SdlDisplay::ReleaseDevice() {
    ReleasePrimary();
    direct_ = {};
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        window_.SetCloseHook(nullptr);
    }
    renderer_ = nullptr;
    bits_ = 0;
}

PresentResult SdlDisplay::Present() {
    if (!attached_ || !renderer_ || !texture_) {
        error_ = "no back buffer";
        return PresentResult::Failed;
    }
    if (IsLost()) return PresentResult::SurfaceLost;
    // A window uncovered or resized needs its picture again.
    const bool redraw = window_.TakeRedraw() || redraw_;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_.Handle(), &w, &h);
    const Letterbox box = FitPicture(w, h, width_, height_);
    // SDL's software renderer would copy the frame into a texture, then the
    // texture into the window's pixels, converting a 5-6-5 frame there with a
    // table look-up a pixel. At the picture's own size the frame is written
    // into the window's pixels at once instead, as SDL itself would convert
    // it, so the window shows the same pixels; a scaled picture is SDL's to
    // filter.
    if (expandable_ && box.width == width_ && box.height == height_) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_.Handle());
            surface && surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->w >= box.x + box.width &&
            surface->h >= box.y + box.height)
            return PresentInto(surface, box, redraw);
    }
    direct_ = {};
    if (!redraw && SameAsShown()) {
        Pace();
        return PresentResult::Ok;
    }
    if (SDL_UpdateTexture(texture_, nullptr, back_.data(), pitch_) != 0) {
        error_ = SDL_GetError();
        return PresentResult::Failed;
    }
    // The texture is opaque and drawn over every pixel it covers: only a
    // window with bars beside or above the picture needs clearing (a clear
    // of the whole window each frame cost the software renderer a fill of
    // it, as much as a third of the copy that follows).
    if (box.x > 0 || box.y > 0 || box.width < w || box.height < h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect to{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
    Pace();

    front_.width = width_;
    front_.height = height_;
    front_.pitch = pitch_;
    front_.format = FormatOf(bits_);
    front_.pixels = back_;
    front_.presented = true;
    redraw_ = false;
    ++sent_;
    return PresentResult::Ok;
}

PresentResult SdlDisplay::PresentInto(SDL_Surface* surface, const Letterbox& box, bool redraw) {
    const auto rowBytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(bits_ / 8);
    const bool kept = ShownInThisMode();
    // Rows the window still holds from the last frame written into it are
    // left alone; anything else that may have drawn there (the renderer, a
    // new surface after a resize, the window uncovered) needs the whole of it.
    const bool whole = redraw || !kept || direct_.surface != surface || direct_.pixels != surface->pixels ||
                       direct_.x != box.x || direct_.y != box.y;
    if (!kept) {
        front_.width = width_;
        front_.height = height_;
        front_.pitch = static_cast<std::int32_t>(rowBytes);
        front_.format = FormatOf(bits_);
        front_.pixels.assign(rowBytes * static_cast<std::size_t>(height_), 0);
    }
    const bool locks = SDL_MUSTLOCK(surface);
    if (locks && SDL_LockSurface(surface) != 0) {
        error_ = SDL_GetError();
        return PresentResult::Failed;
    }
    if (whole && (box.x > 0 || box.y > 0 || box.width < surface->w || box.height < surface->h))
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    std::int32_t first = -1, last = -1;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (std::int32_t y = 0; y < height_; ++y) {
        const std::uint8_t* src = back_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_);
        std::uint8_t* keep = front_.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        if (!whole && std::memcmp(src, keep, rowBytes) == 0) continue;
        auto* dst = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t{box.y + y} * surface->pitch) + box.x;
        if (bits_ == 16)
            ShowRow565(src, keep, dst, width_);
        else
            ShowRow8888(src, keep, dst, width_);
        if (first < 0) first = y;
        last = y;
    }
    if (locks) SDL_UnlockSurface(surface);
    if (!whole && first < 0) {
        Pace();
        return PresentResult::Ok;
    }
    const SDL_Rect changed = whole ? SDL_Rect{0, 0, surface->w, surface->h}
                                   : SDL_Rect{box.x, box.y + first, box.width, last - first + 1};
    if (SDL_UpdateWindowSurfaceRects(window_.Handle(), &changed, 1) != 0) {
        // What the window shows is unknown now: all of it goes again.
        direct_ = {};
        error_ = SDL_GetError();
        return PresentResult::Failed;
    }
    Pace();
    direct_ = {surface, surface->pixels, box.x, box.y};
    front_.presented = true;
    redraw_ = false;
    ++sent_;
    return PresentResult::Ok;
}

void SdlDisplay::Pace() {
    // A vertical sync that really waits makes this a no-op; without one (or
    // with one that does not wait, as on a virtual screen) it holds the
    // frames to the rate the camera was made for.
    const auto now = std::chrono::steady_clock::now();
    if (paced_ && now < due_) {
        std::this_thread::sleep_until(due_);
        due_ += kFramePeriod;
        return;
    }
    // Late by more than a frame: start the cadence afresh rather than
    // rushing to catch up.
    due_ = (paced_ && now - due_ < kFramePeriod) ? due_ + kFramePeriod : now + kFramePeriod;
    paced_ = true;
}

bool SdlDisplay::IsLost() {
    if (window_.TakeRenderReset()) lost_ = true;
    return lost_;
}

bool SdlDisplay::Restore() {
    if (!renderer_ || !bits_) {
        error_ = "no primary surface";
        return false;
    }
    if (!MakeTexture()) return false;
    lost_ = false;
    redraw_ = true;  // the new texture holds nothing yet
    return true;
}

Frame SdlDisplay::LastFrame() const { return PresentedOrBlack(FormatOf(bits_ ? bits_ : 16)); }

}  // namespace plat
