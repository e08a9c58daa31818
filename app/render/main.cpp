#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "RenderCommand.h"

namespace {

bool IsOpen(int fd) {
    return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed standard stream would be handed out as the next file opened, and messages or
    // results would then land inside a picture.
    const bool stdoutOpen = IsOpen(STDOUT_FILENO);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (!IsOpen(fd)) {
            const int placeholder = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            if (placeholder >= 0 && placeholder != fd) {
                dup2(placeholder, fd);
                close(placeholder);
            }
        }
    }
    if (!stdoutOpen) {
        std::cerr << "volnaris-render: standard output is closed; the results would be lost\n";
        return volnaris::ExitWriteFailed;
    }
    // A reader that went away shows as a failed write (EPIPE), reported like any other.
    std::signal(SIGPIPE, SIG_IGN);

    const std::vector<std::string> args(argv + 1, argv + argc);
    int status = volnaris::RenderMain(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
    // Closing reports what a file system could only tell at the end; std::cout is done with it.
    if ((std::fflush(stdout) != 0 || close(STDOUT_FILENO) != 0) && status == volnaris::ExitOk) {
        std::cerr << "volnaris-render: closing standard output failed: " << std::strerror(errno)
                  << '\n';
        status = volnaris::ExitWriteFailed;
    }
    return status;
}
