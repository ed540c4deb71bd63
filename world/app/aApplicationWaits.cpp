// The scripts' timed wait, which Escape cuts short.
#include "platform/Platform.h"
#include "world/app/EscapeWait.h"
#include "world/app/aApplication.h"

std::int32_t aApplication::WaitEsc(std::uint32_t ms) {
    const std::uint32_t start = plat::TickCount();
    while (plat::TickCount() - start < ms) {
        if (EscapeDown()) return 2;
        plat::SleepMs(1);
    }
    return 1;
}
