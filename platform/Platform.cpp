/*
 * One process-wide set of service pointers is held here, starting as a copy of the built-in
 * defaults. Installing fills the gaps from those defaults and overwrites the held set, so readers
 * need no null checks. The set owns nothing: an installed service must outlive its time in it.
 */
#include "platform/Platform.h"

#include "platform/SoftwareSound.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/HeadlessFonts.h"

namespace plat {

namespace {

Services& Defaults() {
    static RealClock clock;
    static HostFileSystem files(".");
    static MemoryRegistry registry;
    static CrtRandom random;
    // Built after the clock whose address it takes; statics are destroyed in reverse order, so the
    // clock also outlives it.
    static SoftwareSound sound(&clock);
    static HeadlessWindow window;
    static HeadlessDisplay display;
    static HeadlessFontService fonts;
    static Services s{&clock, &files, &registry, &random, &window, &display, &sound, &fonts};
    return s;
}

Services& Installed() {
    // A copy, so that installing never alters the defaults.
    static Services s = Defaults();
    return s;
}

}  // namespace

const Services& Current() { return Installed(); }

Services Install(const Services& services) {
    Services previous = Installed();
    const Services& d = Defaults();
    Services next = services;
    if (!next.clock) next.clock = d.clock;
    if (!next.files) next.files = d.files;
    if (!next.registry) next.registry = d.registry;
    if (!next.random) next.random = d.random;
    if (!next.window) next.window = d.window;
    if (!next.display) next.display = d.display;
    if (!next.sound) next.sound = d.sound;
    if (!next.fonts) next.fonts = d.fonts;
    Installed() = next;
    return previous;
}

}  // namespace plat
