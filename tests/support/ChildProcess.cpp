/*
 * Runs a program and collects its standard output, its error output and how it ended. The
 * constructor forks, prepares the child's signals and streams and executes the program; wait()
 * empties both pipes and then reaps the child. A positive pid_ means there is a child still to be
 * reaped: after wait() it is -1, signal() does nothing and further waits return the stored status.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace volnaris::testing {

namespace {

/** Reads both pipes to their ends, whichever fills first. */
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    // Both are watched at once, because a child blocked on one full pipe would never close the
    // other.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = (outFd >= 0) + (errFd >= 0);
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                // poll ignores negative descriptors, so a finished pipe drops out.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           ChildOutput output) {
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    // The flag closes the originals at exec; the copies made by dup2 don't carry it and stay open.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // Ignored signals and the signal mask survive exec, so the child would otherwise inherit
        // them.
        for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            std::signal(number, SIG_DFL);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(errPipe[1], STDERR_FILENO);
        switch (output) {
            case ChildOutput::Captured:
                dup2(outPipe[1], STDOUT_FILENO);
                break;
            case ChildOutput::Full: {
                const int full = open("/dev/full", O_WRONLY);
                dup2(full, STDOUT_FILENO);
                break;
            }
            case ChildOutput::Closed:
                close(STDOUT_FILENO);
                break;
            case ChildOutput::ClosedPipe: {
                int broken[2];
                if (pipe(broken) != 0) {
                    _exit(126);
                }
                // With no reader left, writing raises SIGPIPE or fails with EPIPE.
                close(broken[0]);
                dup2(broken[1], STDOUT_FILENO);
                break;
            }
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held a write end, drain would never see the end of the pipe.
    close(outPipe[1]);
    close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        wait();
    }
}

void ChildProcess::signal(int number) const {
    if (pid_ > 0) {
        kill(pid_, number);
    }
}

int ChildProcess::wait() {
    if (pid_ <= 0) {
        return status_;
    }
    drain(outFd_, errFd_, out_, err_);
    outFd_ = errFd_ = -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (WIFEXITED(status)) {
        status_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        signal_ = WTERMSIG(status);
    }
    return status_;
}

}  // namespace volnaris::testing
