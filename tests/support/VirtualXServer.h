// A virtual X server for running programs of the build on their SDL2
// backend: Xvfb on a display number it picks itself, stopped with the
// object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

class VirtualXServer {
public:
    VirtualXServer();

    // Empty when the server did not start.
    const std::string& Display() const { return display_; }

    // Runs a program on the server's screen in `dir`, its registry stand-in
    // there too, with the system libraries' own leaks set aside and SDL's
    // silent audio driver.
    ChildRun Run(const std::vector<std::string>& argv, const std::string& dir,
                 const WhileRunning& whileRunning = {}) const;

    // Ends the server: the programs on it lose their display, as at a
    // desktop logout.
    void Stop() { server_.reset(); }

private:
    std::unique_ptr<BackgroundChild> server_;
    std::string display_;
};
