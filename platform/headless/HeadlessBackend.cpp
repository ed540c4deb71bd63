/*
 * Bundles the in-memory clock, window, display, sound and fonts into one backend and hands out
 * pointers to them. The pointers lead to its own members, so they are good only while the backend
 * lives.
 */
#include "platform/Backend.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessFonts.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/VirtualClock.h"

namespace plat {

namespace {

class HeadlessBackend final : public Backend {
public:
    Services Get() override {
        Services s;
        s.clock = &clock_;
        s.window = &window_;
        s.display = &display_;
        s.sound = &sound_;
        s.fonts = &fonts_;
        return s;
    }

private:
    VirtualClock clock_;
    HeadlessWindow window_;
    HeadlessDisplay display_;
    // Takes clock_, which therefore has to be declared above it: members are built in that order
    // and destroyed in reverse.
    HeadlessSound sound_{clock_};
    HeadlessFontService fonts_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

#ifndef KESTRIN_HAVE_SDL
std::unique_ptr<Backend> MakeSdlBackend() { return nullptr; }
#endif

}  // namespace plat
