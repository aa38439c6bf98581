#pragma once
// Ctrl+C (SIGINT) and a termination request (SIGTERM) end the app at the next frame, cleanly:
// the frame loop sees the flag, and main then writes what it must and exits as a shell expects.

class StopSignal {
public:
    // Takes both signals over, even from a parent that ignored SIGINT (as a shell does for a
    // background job), keeps SDL from installing handlers of its own, and hands the flag to the
    // director. A second signal of the same kind, once the first is taken, ends the process
    // outright, for a run that no longer reaches its frame loop.
    static void install();
    // The signal received; 0 while none has been.
    static int received();
    // 128 + the signal received: what a shell reports for a program a signal stopped.
    static int exitStatus();
};
