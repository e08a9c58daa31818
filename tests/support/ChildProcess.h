#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace volnaris::testing {

/** Where a child's standard output goes. */
enum class ChildOutput {
    Captured,    ///< a pipe the parent reads
    Full,        ///< /dev/full: every write fails with ENOSPC
    Closed,      ///< no descriptor 1 at all
    ClosedPipe,  ///< a pipe whose reading end is closed: writes fail with EPIPE
};

/**
 * A program run in a child process with the default handling of SIGINT, SIGTERM, SIGHUP and
 * SIGPIPE, whatever the test runner's is (a shell's background job ignores SIGINT).
 */
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 ChildOutput output = ChildOutput::Captured);
    /** Kills a child still running and waits for it. */
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void signal(int number) const;

    /** Waits for the end; the exit status, or -1 when a signal ended it. */
    int wait();

    /** The signal that ended the child, 0 when it exited. */
    int endedBy() const { return signal_; }

    /** Standard output and error as read after wait(). */
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    int status_ = -1;
    int signal_ = 0;
    std::string out_;
    std::string err_;
};

}  // namespace volnaris::testing
