// Starting programs of the build from tests: run one to its end with its
// output and CPU time, or start one in the background and stop it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct ChildRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    double cpuSeconds = 0;  // user and system time of the child
};

// Called while the child runs, with its process id and the file its
// standard error goes to so far.
using WhileRunning = std::function<void(pid_t pid, const std::string& errPath)>;

// Runs argv[0] (searched on PATH when it has no slash) in `dir` with
// `env` ("NAME=value") added to this process's environment.
ChildRun RunChild(const std::vector<std::string>& argv, const std::string& dir,
                  const std::vector<std::string>& env = {}, const WhileRunning& whileRunning = {});

// User and system time a running process (all its threads) has used so
// far; negative when it is gone.
double ProcessCpuSeconds(pid_t pid);
// The same for the process's threads whose names start with `prefix`.
double ThreadsCpuSeconds(pid_t pid, const std::string& prefix);

// Waits while the child runs until its standard error holds `text`, a
// minute at most; true when it does.
bool WaitForChildError(pid_t pid, const std::string& errPath, const std::string& text);

// A program running in the background for the length of a test; stopped
// (terminated and reaped) when the object goes.
class BackgroundChild {
public:
    // Started with `extraFd` (when not -1) left open in the child.
    BackgroundChild(const std::vector<std::string>& argv, int extraFd = -1);
    ~BackgroundChild();
    BackgroundChild(const BackgroundChild&) = delete;
    BackgroundChild& operator=(const BackgroundChild&) = delete;

    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};
