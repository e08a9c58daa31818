#pragma once

#include <signal.h>

namespace volnaris {

/**
 * While alive, SIGINT, SIGTERM and SIGHUP no longer end the process at once: they are noted,
 * and the run, which asks caught() between frames and before moving its files into place,
 * removes what it made and ends with 128 + the signal's number. A signal that was ignored when
 * the run started (as in a shell's background job) stays ignored. The previous handling comes
 * back when the guard goes.
 */
class InterruptionGuard {
public:
    InterruptionGuard();
    ~InterruptionGuard();
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;

    /** The signal caught since the guard was made, 0 while none. */
    int caught() const;

private:
    struct sigaction previous_[3];  // for SIGINT, SIGTERM, SIGHUP
};

/** "SIGINT" and the like, for messages. */
const char* SignalName(int signal);

}  // namespace volnaris
