#pragma once

// SIGINT, SIGTERM, SIGHUP, SIGQUIT and a SIGPIPE sent by another process
// asking a run to end: once caught, every run loop (the window's, a headless
// game's, a script's) stops after its frame, the run shuts down as when the
// window goes to the background and then closes (a game in play is kept as
// its continue, the settings store is written), and the process exits with
// 128 + the first signal's number (130, 143, 129, 131, 141), as a shell
// reports a program ended by it. Signals after the first, however many and
// however close together, change nothing. A SIGPIPE the process caused by
// writing to a closed pipe is no stop: the write just fails.
class StopSignals {
public:
    // Catches the signals from now on (before SDL starts, which then leaves
    // SIGINT and SIGTERM to us).
    static void install();
    // The first signal caught, or 0.
    static int received();
    // The exit status for a run that the signal ended: 128 + its number.
    static int exitStatus();
};
