#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace plat {

namespace {
std::int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

std::int64_t Clock::CalendarSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

RealClock::RealClock() : startNs_(SteadyNs()) {}

std::uint32_t RealClock::Now() {
    // Start well above zero so that code subtracting small offsets from the
    // first tick does not see a wrap it never saw on the original system.
    return static_cast<std::uint32_t>((SteadyNs() - startNs_) / 1000000 + 100000);
}

void RealClock::Sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace plat
