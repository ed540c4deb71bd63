/*
 * Starts Xvfb as a child, reads from a pipe the display number it picks, and hands that number in
 * DISPLAY to each program Run starts, so Run depends on a constructor that managed to fill
 * display_.
 */
#include "tests/support/VirtualXServer.h"

#include <poll.h>
#include <unistd.h>

VirtualXServer::VirtualXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    server_ = std::make_unique<BackgroundChild>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp", "-ac", "-noreset"},
        fds[1]);
    // With this copy closed, the read below meets the end of the pipe when the server exits;
    // otherwise poll would wait its full 30 seconds.
    close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (server_->Started() && poll(&wait, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // A number cut short lacks the newline and is dropped; 99 and a newline give ":99".
    if (c == '\n' && !number.empty()) display_ = ":" + number;
}

ChildRun VirtualXServer::Run(const std::vector<std::string>& argv, const std::string& dir,
                             const WhileRunning& whileRunning) const {
    return RunChild(argv, dir,
                    {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                     "XDG_CONFIG_HOME=" + dir + "/config",
                     "LSAN_OPTIONS=suppressions=" KESTRIN_TEST_DIR "/lsan_system_libraries.supp"},
                    whileRunning);
}
