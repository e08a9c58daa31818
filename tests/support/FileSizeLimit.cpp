/*
 * Forks a child, caps the size of the files it may write, runs the callback there and brings its
 * status and report back through a pipe. The child ends inside the function; the parent first
 * drains the pipe and only then waits, so a report longer than the pipe holds cannot block them
 * both.
 */
#include "FileSizeLimit.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace volnaris::testing {

ChildReport RunWithFileSizeLimit(rlim_t limit,
                                 const std::function<int(std::string& report)>& body) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {false, -1, "pipe failed"};
    }
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return {false, -1, "fork failed"};
    }
    if (child == 0) {
        close(channel[0]);
        // Past the limit a write fails with EFBIG instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        std::string report;
        const int status = body(report);
        const ssize_t sent = write(channel[1], report.data(), report.size());
        // `_exit` skips the exit handlers and stdio buffers inherited from the parent; 125
        // replaces the body's status when the report was not sent whole.
        _exit(sent == static_cast<ssize_t>(report.size()) ? status : 125);
    }
    // While the parent held a writing end, `read` would not see the end of the data.
    close(channel[1]);
    ChildReport result;
    char buffer[512];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace volnaris::testing
