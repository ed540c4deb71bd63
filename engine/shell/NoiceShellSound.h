// The mixer as the shell drives it: started with the window, polled every
// turn of the loop, shut down at exit. In the shell, so that the mixer does
// not know the shell's interfaces.
#pragma once

#include "engine/shell/aShellClient.h"
#include "engine/sound/Noice.h"

class NoiceShellSound final : public aShellSound {
public:
    bool Start(plat::Window& window) override;
    void Poll() override { NoicePoll(); }
    void Shutdown() override { NoiceShutdown(); }
};
