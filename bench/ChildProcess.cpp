/*
 * Runs a program with fork and execv, reads its standard output through a pipe to the end, then
 * collects its status and memory use with wait4. Reading comes before waiting because a child that
 * fills the pipe would otherwise block and not exit. A failed pipe, fork or wait leaves started
 * false.
 */
#include "bench/ChildProcess.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kKilobytesPerMegabyte = 1024;
constexpr int kExecFailed = 127;

} // namespace

ChildProcess::Outcome ChildProcess::run(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    Outcome outcome;
    int output[2];
    if (pipe(output) != 0) {
        return outcome;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        close(output[0]);
        close(output[1]);
        return outcome;
    }
    if (pid == 0) {
        close(output[0]);
        dup2(output[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDERR_FILENO);
        }
        execv(program.c_str(), argv.data());
        // _exit skips the exit handlers and buffered output copied from the parent. The caller
        // sees a failed execv as started with status 127.
        _exit(kExecFailed);
    }
    // While the parent holds a write end, read would not report end of file.
    close(output[1]);
    char buffer[4096];
    for (ssize_t got = 0; (got = read(output[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            continue; // interrupted
        }
        if (outcome.firstLineSeconds == 0 && std::memchr(buffer, '\n', static_cast<std::size_t>(got)) != nullptr) {
            outcome.firstLineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(output[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return outcome;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    outcome.started = true;
    outcome.seconds = took.count();
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux gives ru_maxrss in kilobytes, so 51200 becomes 50 MB.
    outcome.peakResidentMB = static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte;
    return outcome;
}
