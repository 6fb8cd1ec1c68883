/*
 * Carries a caught signal from the handler to the run loops through one flag, which they poll.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t caught = 0;

void remember(int signal)
{
    // The signal is blocked while its handler runs, so the raised one takes effect on return.
    if (caught != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    caught = signal;
}

} // namespace

void StopSignals::install()
{
    struct sigaction action {};
    action.sa_handler = remember;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::received()
{
    return caught;
}

int StopSignals::exitStatus()
{
    return 128 + caught;
}
