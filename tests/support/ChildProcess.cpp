/*
 * Starts programs with posix_spawnp and measures them through wait4 and /proc. RunChild() sends
 * the child's output to files in its directory, lets the caller watch while it runs, then reaps it
 * and reads the files back. The /proc readers serve that watching: they report CPU time and tell
 * whether the child is still alive. BackgroundChild covers the other case, a program whose output
 * is dropped and which ends with the object.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The pointers lead into the strings themselves, so the vector must stay alive and unchanged until
// the spawn is done. The null at the end is how the spawn call finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// A file that cannot be opened reads as empty, which the callers below rely on for processes that
// have gone.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& argv, const std::string& dir, const std::vector<std::string>& env,
                  const WhileRunning& whileRunning) {
    ChildRun run;
    std::vector<std::string> args = argv;
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    for (const std::string& add : env) {
        // The "=" stays in the name, so adding "PATH=x" replaces PATH but not PATHEXT. Each entry
        // therefore has to contain one. When a name is added twice, the later value stands.
        const std::string name = add.substr(0, add.find('=') + 1);
        std::erase_if(envs, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        envs.push_back(add);
    }
    auto argp = Pointers(args);
    auto envp = Pointers(envs);

    // Files cannot fill up and block the child as a pipe could, and the error file can be read
    // during the run. The names are fixed, so a directory serves one run at a time.
    const std::string outPath = dir + "/.child-stdout", errPath = dir + "/.child-stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order added. The output files are opened before the change of
    // directory, so a relative dir leads to the same files here and in the child.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "cannot start " + argv[0];
        return run;
    }
    // Runs before the wait, so even a child that has already ended is not yet reaped and its
    // process id cannot be reused during the call.
    if (whileRunning) whileRunning(pid, errPath);
    int raw = 0;
    rusage usage{};
    // A signal may interrupt the wait, which is then repeated. wait4 gives the usage of this
    // child, where getrusage would add up all children waited for.
    while (wait4(pid, &raw, 0, &usage) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

namespace {

// User and system time in a process's or thread's stat line; negative for
// one that is gone.
double StatCpuSeconds(const std::string& stat) {
    // The name in parentheses may hold spaces; the fields count from after it.
    const std::size_t close = stat.rfind(')');
    // The search is for the last parenthesis because the name itself may contain one. Empty text
    // from a vanished stat file ends here too.
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 1));
    std::string state, field;
    unsigned long long utime = 0, stime = 0;
    // State is field 3; utime and stime are fields 14 and 15.
    fields >> state;
    for (int n = 4; n <= 13; ++n) fields >> field;
    // An ended child that is not yet reaped still has a stat line, in state Z. Counting it as gone
    // lets a polling loop stop when the child ends.
    if (!(fields >> utime >> stime) || state == "Z") return -1;
    // The fields count clock ticks: at 100 a second, 250 ticks are 2.5 seconds.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

double ProcessCpuSeconds(pid_t pid) { return StatCpuSeconds(Slurp("/proc/" + std::to_string(pid) + "/stat")); }

double ThreadsCpuSeconds(pid_t pid, const std::string& prefix) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    // A process that is gone gives -1, while a live one without a matching thread gives 0.
    if (!std::filesystem::exists(tasks, ec)) return -1;
    double seconds = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        const std::string stat = Slurp(task.path().string() + "/stat");
        const std::size_t open = stat.find('(');
        // Compares right after the opening parenthesis, so the prefix "mix" matches a thread shown
        // as "(mixer)".
        if (open == std::string::npos || stat.compare(open + 1, prefix.size(), prefix) != 0) continue;
        const double thread = StatCpuSeconds(stat);
        // A thread that ended since the listing reads as -1 and must not lower the sum.
        if (thread > 0) seconds += thread;
    }
    return seconds;
}

bool WaitForChildError(pid_t pid, const std::string& errPath, const std::string& text) {
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    // Ends at the time limit or as soon as the child is gone, whichever comes first.
    while (Clock::now() < giveUp && ProcessCpuSeconds(pid) >= 0) {
        if (Slurp(errPath).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

BackgroundChild::BackgroundChild(const std::vector<std::string>& argv, int extraFd) {
    std::vector<std::string> args = argv;
    auto argp = Pointers(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A descriptor opened with close-on-exec is handed over by duplicating
    // it onto itself, which clears the flag in the child.
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, extraFd);
    // A failed spawn may leave the process id undefined, so it is set back to the value that
    // Started() and the destructor take as not running.
    if (posix_spawnp(&pid_, argp[0], &actions, nullptr, argp.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

BackgroundChild::~BackgroundChild() {
    // kill() with 0 or -1 would signal a whole group of processes instead of one child.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int raw = 0;
    // Blocks until the child has really ended, so the program must stop on SIGTERM. Reaping it
    // also keeps it from staying behind as a zombie.
    while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
}
