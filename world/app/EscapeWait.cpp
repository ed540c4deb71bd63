/*
 * Polls the Escape key and can block until it is released.
 */
#include "world/app/EscapeWait.h"

#include "platform/Platform.h"
#include "platform/VirtualKey.h"

bool EscapeDown() { return plat::GameWindow().IsKeyDown(plat::key::Escape); }

void WaitEscapeReleased() {
    while (EscapeDown()) plat::SleepMs(1);
}
