/*
 * Runs the game as a child process on a script and returns its standard output, its CPU time and
 * how it ended. run() writes the script into a private folder, forks, and reads the child's output
 * through a pipe until that closes or a wall-clock deadline passes; then it reaps the child and
 * judges its exit. becomeReplay() is the child's side, where the CPU and memory limits are set
 * before exec.
 */
#include "server/ReplayRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves terabytes of address space for its shadow memory, which RLIMIT_AS
// would refuse.
constexpr bool kAddressSpaceLimited = false;
#else
constexpr bool kAddressSpaceLimited = true;
#endif

// A private folder for one replay, removed with everything in it.
class ReplayFolder {
public:
    ReplayFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/mw-replay-XXXXXX";
        // mkdtemp() writes the real name over the six X, so it needs a writable, terminated copy.
        // On failure _path stays empty, which run() tests.
        std::vector<char> path(pattern.begin(), pattern.end());
        path.push_back('\0');
        if (mkdtemp(path.data()) != nullptr) {
            _path = path.data();
        }
    }
    ~ReplayFolder()
    {
        if (!_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(_path, ignored);
        }
    }
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void becomeReplay(const std::vector<char*>& arguments, int output, const ReplayRunner::Budget& budget)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // With a budget of 10 the kernel sends SIGXCPU after 10 s of CPU time, which run() reports as
    // OverTime, and SIGKILL at 11 s if the process goes on.
    const rlimit cpu{static_cast<rlim_t>(budget.seconds), static_cast<rlim_t>(budget.seconds + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    if (kAddressSpaceLimited && budget.memoryMegabytes > 0) {
        const rlim_t bytes = static_cast<rlim_t>(budget.memoryMegabytes) << 20;
        const rlimit memory{bytes, bytes};
        setrlimit(RLIMIT_AS, &memory);
    }
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDERR_FILENO);
    dup2(output, STDOUT_FILENO);
    execv(arguments[0], arguments.data());
    // Reached only when execv() fails. _exit() leaves out the exit handlers and stream buffers
    // copied from the parent; run() reports the 127 as Failed.
    _exit(127);
}

std::string describe(int status)
{
    if (WIFSIGNALED(status)) {
        return "the replay stopped on signal " + std::to_string(WTERMSIG(status));
    }
    return "the replay exited with status " + std::to_string(WEXITSTATUS(status));
}

} // namespace

// Looks a bare name up in PATH before any fork, as execv() does not search and the child must not
// allocate. A name with a slash, or one not found, stays as given.
ReplayRunner::ReplayRunner(const std::string& game) : _game(game)
{
    const char* path = std::getenv("PATH");
    if (game.find('/') != std::string::npos || path == nullptr) {
        return;
    }
    std::string_view folders = path;
    while (!folders.empty()) {
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        const std::string candidate = std::string(folders.substr(0, colon)) + "/" + game;
        if (access(candidate.c_str(), X_OK) == 0) {
            _game = candidate;
            return;
        }
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
}

ReplayRunner::Outcome ReplayRunner::run(const std::string& script, const Budget& budget) const
{
    ReplayFolder folder;
    if (folder.path().empty()) {
        return Outcome{End::Failed, "", "no folder for the replay could be made"};
    }
    const std::string scriptPath = folder.path() + "/run.script";
    const std::string dataPath = folder.path() + "/data";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the child starts.
    std::ofstream(scriptPath, std::ios::binary) << script;

    std::vector<std::string> words{_game, "--script", scriptPath, "--data-dir", dataPath, "--quiet"};
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return Outcome{End::Failed, "", "no pipe for the replay"};
    }
    const pid_t child = fork();
    if (child == 0) {
        becomeReplay(arguments, pipeEnds[1], budget);
    }
    // If the parent kept this end open, read() would not see the end of the output when the child
    // exits, and the loop would run on to its deadline.
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return Outcome{End::Failed, "", "the replay could not be started"};
    }

    Outcome outcome;
    // Wall-clock time, twice the CPU budget (10 s gives 20 s), for a replay that waits and so does
    // not use up its CPU limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2 * budget.seconds);
    bool killed = false;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0) {
            kill(child, SIGKILL);
            killed = true;
            break;
        }
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        // Reading goes on past the cap, so the child does not block on a full pipe; the surplus is
        // dropped.
        if (outcome.output.size() < kLargestOutput) {
            outcome.output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // Reaps the child, a killed one included, and gives the usage of this child alone.
    wait4(child, &status, 0, &usage);
    outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (killed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)) {
        outcome.end = End::OverTime;
        outcome.problem = "the replay went over its budget of " + std::to_string(budget.seconds) + " s";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        outcome.end = End::Finished;
    } else {
        outcome.end = End::Failed;
        outcome.problem = describe(status);
    }
    return outcome;
}
