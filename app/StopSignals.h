#pragma once

// SIGINT and SIGTERM asking a run to end: once caught, every run loop (the
// window's, a headless game's, a script's) stops after its frame, the run
// shuts down as after closing the window (the settings store is flushed), and
// the process exits with 128 + the signal's number (130, 143), as a shell
// reports a program ended by it. A second signal while shutting down ends the
// process at once, as if nothing caught it.
class StopSignals {
public:
    // Catches both signals from now on (before SDL starts, which then leaves
    // them to us).
    static void install();
    // The first signal caught, or 0.
    static int received();
    // The exit status for a run that the signal ended: 128 + its number.
    static int exitStatus();
};
