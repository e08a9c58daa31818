#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>

namespace volnaris::testing {

/** How a child process ended and what it reported. */
struct ChildReport {
    bool exited = false;  ///< ended by _exit, not by a signal
    int status = -1;      ///< its exit status
    std::string text;     ///< what the body returned as its report
};

/**
 * Runs `body` in a child process whose files may not grow beyond `limit` bytes: past it a write
 * fails with EFBIG, as on a full disk (running as root defeats permission tests, a size limit
 * does not). The body returns its exit status and a report, which reaches the parent through a
 * pipe that the limit does not bind. The limit never touches the test runner.
 */
ChildReport RunWithFileSizeLimit(rlim_t limit, const std::function<int(std::string& report)>& body);

}  // namespace volnaris::testing
