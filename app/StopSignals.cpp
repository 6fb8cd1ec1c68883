#include "app/StopSignals.h"

#include <unistd.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t caught = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// The first stop is kept; those after it change nothing (the run is already
// ending, and will write the store once). A SIGPIPE the process caused itself,
// writing to a pipe nobody reads, is no stop: the write fails with EPIPE.
void remember(int signal, siginfo_t* info, void*)
{
    const bool ownBrokenPipe = signal == SIGPIPE && (info == nullptr || info->si_pid == getpid() ||
                                                     (info->si_code != SI_USER && info->si_code != SI_QUEUE));
    if (caught == 0 && !ownBrokenPipe) {
        caught = signal;
    }
}

} // namespace

void StopSignals::install()
{
    struct sigaction action {};
    action.sa_sigaction = remember;
    sigemptyset(&action.sa_mask);
    for (const int signal : kStopSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    for (const int signal : kStopSignals) {
        sigaction(signal, &action, nullptr);
    }
}

int StopSignals::received()
{
    return caught;
}

int StopSignals::exitStatus()
{
    return 128 + caught;
}
