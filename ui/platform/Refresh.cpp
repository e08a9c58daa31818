#include "Refresh.h"

#include <QScreen>
#include <QWidget>
#include <chrono>

namespace volnaris::platform {

double SteadyMilliseconds() {
    const std::chrono::duration<double, std::milli> since =
        std::chrono::steady_clock::now().time_since_epoch();
    return since.count();
}

double ScreenRefreshRate(const QWidget* window) {
    constexpr double Fallback = 60;
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    const double hz = screen != nullptr ? screen->refreshRate() : 0;
    // Some virtual screens report 0 or nonsense; no real one is outside this range.
    return hz >= 10 && hz <= 1000 ? hz : Fallback;
}

}  // namespace volnaris::platform
