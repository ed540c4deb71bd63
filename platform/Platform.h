// The services of the platform the engine runs on, as one installed set.
//
// The game calls its operating system from everywhere (the tick count, the
// random generator, files), so the platform is one process-wide set of
// services, installed at start-up by the program or by a test fixture. The
// defaults serve tools that install nothing: the real clock, the host file
// system rooted at the working directory, a memory registry, the headless
// window and display, a silent mixer on the real clock.
#pragma once

#include <cstdint>

#include "platform/Clock.h"
#include "platform/CrtRandom.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Registry.h"
#include "platform/Sound.h"
#include "platform/Window.h"

namespace plat {

struct Services {
    Clock* clock = nullptr;
    FileSystem* files = nullptr;
    Registry* registry = nullptr;
    CrtRandom* random = nullptr;
    Window* window = nullptr;
    Display* display = nullptr;
    SoundDevice* sound = nullptr;
    FontService* fonts = nullptr;
};

// The installed services; members never null.
const Services& Current();
// Installs a set; null members take the defaults. Returns the set it
// replaced, so a fixture can put it back. Not for use while other threads run.
Services Install(const Services& services);

inline std::uint32_t TickCount() { return Current().clock->Now(); }
inline void SleepMs(std::uint32_t ms) { Current().clock->Sleep(ms); }
inline void MoveClockOn(std::uint32_t ms) { Current().clock->MoveOn(ms); }
inline std::int64_t CalendarSeconds() { return Current().clock->CalendarSeconds(); }
inline int Rand() { return Current().random->Next(); }
inline void Srand(std::uint32_t seed) { Current().random->Seed(seed); }
inline FileSystem& Files() { return *Current().files; }
inline Window& GameWindow() { return *Current().window; }
inline Display& GameDisplay() { return *Current().display; }
inline SoundDevice& Sound() { return *Current().sound; }
inline FontService& Fonts() { return *Current().fonts; }

}  // namespace plat
