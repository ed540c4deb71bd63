// The drawing target of the game: the base of the video device family,
// whose operations all do nothing (or report success).
#pragma once

#include <cstdint>

#include "engine/core/aRoot.h"

class aImage;
namespace plat {
class Font;
class Window;
}  // namespace plat

// Update modes.
enum : std::uint8_t {
    kUpdateDisplay = 1,  // the plain blit of any format
    kUpdateColourKey = 2,  // opaque copy, black transparent
    kUpdateAlpha = 3,    // pre-multiplied alpha blend
};

class aVideoDevice : public aDeviceRoot {
public:
    aVideoDevice() = default;
    ~aVideoDevice() override = default;

    virtual bool Init(plat::Window* window, std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel) {
        (void)window, (void)width, (void)height, (void)bitsPerPixel;
        return true;
    }
    virtual void DeInit() {}
    // colour is 0x00BBGGRR.
    virtual void Clear(std::uint32_t colour) { (void)colour; }
    virtual void Display(aImage* image) { (void)image; }
    virtual void DisplayAt(aImage* image, std::int32_t x, std::int32_t y) { (void)image, (void)x, (void)y; }
    virtual void UpdateImage(aImage* image, std::uint8_t mode) { (void)image, (void)mode; }
    virtual void Update(aImage* image, std::int32_t x, std::int32_t y, std::uint8_t mode) {
        (void)image, (void)x, (void)y, (void)mode;
    }
    virtual std::int32_t Flip() { return 0; }
    virtual std::int32_t TextOut(const char* text, std::int32_t x, std::int32_t y, std::uint32_t colour) {
        (void)text, (void)x, (void)y, (void)colour;
        return 0;
    }
    virtual plat::Font* CreateFont(const char* face, std::int32_t width, std::int32_t height, std::uint8_t underline) {
        (void)face, (void)width, (void)height, (void)underline;
        return nullptr;
    }
    virtual void DeleteFont() {}

    plat::Window* WindowHandle() const { return window_; }
    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    std::uint32_t BitsPerPixel() const { return bitsPerPixel_; }
    std::int32_t OriginX() const { return originX_; }
    std::int32_t OriginY() const { return originY_; }
    // The application's drawing offset.
    void SetOrigin(std::int32_t x, std::int32_t y) {
        originX_ = x;
        originY_ = y;
    }
    std::uint8_t Initialised() const { return initialised_; }

protected:
    plat::Window* window_ = nullptr;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t bitsPerPixel_ = 0;
    // Added to every blit position; set by the application and by Clear (to 0).
    std::int32_t originX_ = 0;
    std::int32_t originY_ = 0;
    std::uint8_t initialised_ = 0;
};

// The application's video device, through which animations and cursors draw;
// null when there is none, and nothing is drawn. The application sets it when
// it has made its device and clears it before deleting it.
aVideoDevice* GetAppVideoDevice();
void SetAppVideoDevice(aVideoDevice* device);
