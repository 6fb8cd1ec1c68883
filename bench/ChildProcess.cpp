#include "bench/ChildProcess.h"

#include <chrono>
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
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        return outcome;
    }
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execv(program.c_str(), argv.data());
        _exit(kExecFailed);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return outcome;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    outcome.started = true;
    outcome.seconds = took.count();
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.peakResidentMB = static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte;
    return outcome;
}
