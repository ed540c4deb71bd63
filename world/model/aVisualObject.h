// A widget that lives on a close-up beside its images: it draws itself,
// takes the pointer and key input that reaches the close-up first, owns its
// pictures and has its own save record. The list view, the keyword box and
// the encyclopedia page derive from it; the close-up owns and deletes them
// through this base.
#pragma once

#include <cstdint>

class aFileIo;
class aObject;

class aVisualObject {
public:
    // Types.
    static constexpr std::uint32_t kList = 1;
    static constexpr std::uint32_t kBox = 5;

    virtual ~aVisualObject() = default;
    virtual void Draw() = 0;
    // Each input slot returns non-zero (an event code) when it took the
    // input. Every object is asked, switched on or not: each checks its own
    // on byte.
    virtual std::uint32_t MouseLeftEvent(std::int32_t x, std::int32_t y) = 0;
    virtual std::uint32_t MouseMoveEvent(std::int32_t x, std::int32_t y) = 0;
    virtual std::uint32_t MouseLeftDownEvent(std::int32_t x, std::int32_t y) = 0;
    virtual std::uint32_t KeyEvent(std::int32_t key) = 0;
    virtual bool Alloc() = 0;
    virtual bool DeAlloc() = 0;
    virtual bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough) = 0;
    // The object is about to be deleted; one that lists it lets go of it.
    virtual void ForgetObject(const aObject* object) { (void)object; }
    // A new activation of the close-up: what the drawing reported once (a
    // text's missing font) is reported again.
    virtual void ForgetDrawFailures() {}

    std::uint32_t id = 0;
    std::uint32_t type = 0;
    std::uint8_t on = 0;  // 1: drawn and takes input
};
