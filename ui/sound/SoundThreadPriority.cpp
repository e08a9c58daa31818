#include "SoundThreadPriority.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace volnaris {
namespace {

#ifdef __linux__
/** libpulse's threaded main loop, which writes what the stream is given to the server. */
constexpr std::string_view PulseClientThread = "threaded-ml";
/** What a thread gets when real-time scheduling is refused: the sound server's own level. */
constexpr int RaisedNice = -11;

bool Raise(int thread) {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_RR);
    // A child process started from the thread would not inherit the priority.
    if (sched_setscheduler(thread, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0) {
        return true;
    }
    return setpriority(PRIO_PROCESS, static_cast<id_t>(thread), RaisedNice) == 0;
}
#endif

}  // namespace

std::vector<int> ThreadsNamed(std::string_view name) {
    std::vector<int> threads;
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(entry.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) {
            try {
                threads.push_back(std::stoi(entry.path().filename().string()));
            } catch (const std::exception&) {
                // not a thread's entry
            }
        }
    }
#else
    (void)name;
#endif
    return threads;
}

int RaiseSoundThreads() {
#ifdef __linux__
    int raised = Raise(static_cast<int>(gettid())) ? 1 : 0;
    for (const int thread : ThreadsNamed(PulseClientThread)) {
        raised += Raise(thread) ? 1 : 0;
    }
    return raised;
#else
    return 0;
#endif
}

}  // namespace volnaris
