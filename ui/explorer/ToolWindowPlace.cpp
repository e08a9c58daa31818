/*
 * Chooses where a tool window goes: beside the main window if either side has room for the
 * smallest width, otherwise over it, in the corner that hides the least field. Both ways end in
 * OnScreen, which pulls the result back onto the screen.
 */
#include "explorer/ToolWindowPlace.h"

#include <algorithm>
#include <array>
#include <limits>

namespace volnaris {
namespace {

constexpr int Gap = 8;

/** `rect` moved onto `screen` where it sticks out, its top-left first. */
QRect OnScreen(QRect rect, const QRect& screen) {
    // The outer max wins, so a rectangle wider than the screen keeps its left edge visible.
    // QRect's right is its last pixel, hence the + 1: on a screen 0 to 1023, a width of 480 starts
    // at 544 at the latest.
    rect.moveLeft(
        std::max(screen.left(), std::min(rect.left(), screen.right() - rect.width() + 1)));
    rect.moveTop(std::max(screen.top(), std::min(rect.top(), screen.bottom() - rect.height() + 1)));
    return rect;
}

qint64 Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64{rect.width()} * rect.height();
}

}  // namespace

QRect ToolWindowPlace(const QRect& screen, const QRect& window, const QRect& field, QSize wanted,
                      QSize smallest) {
    const QSize size(std::min(wanted.width(), screen.width()),
                     std::max(std::min(wanted.height(), screen.height()),
                              std::min(smallest.height(), wanted.height())));
    // The pixels left past the gap: a screen ending at 1919 and a window ending at 999 give 912,
    // from 1008 on.
    const int right = screen.right() - (window.right() + Gap);
    const int left = window.left() - Gap - screen.left();
    // The right side is tried first and wins when both have room.
    for (const int room : {right, left}) {
        if (room >= smallest.width()) {
            const int width = std::min(size.width(), room);
            const int x = room == right ? window.right() + 1 + Gap : window.left() - Gap - width;
            return OnScreen(QRect(x, window.top(), width, size.height()), screen);
        }
    }
    // No room beside: at its smallest, which hides less, in the corner of the screen, or of the
    // window, that hides the least field.
    const QSize covering(std::min(size.width(), smallest.width()),
                         std::min(size.height(), smallest.height()));
    const std::array<QPoint, 8> corners{
        screen.topLeft(),
        QPoint(screen.right() - covering.width() + 1, screen.top()),
        QPoint(screen.left(), screen.bottom() - covering.height() + 1),
        QPoint(screen.right() - covering.width() + 1, screen.bottom() - covering.height() + 1),
        window.topLeft(),
        QPoint(window.right() - covering.width() + 1, window.top()),
        QPoint(window.left(), window.bottom() - covering.height() + 1),
        QPoint(window.right() - covering.width() + 1, window.bottom() - covering.height() + 1)};
    QRect best;
    qint64 least = std::numeric_limits<qint64>::max();
    for (const QPoint corner : corners) {
        const QRect place = OnScreen(QRect(corner, covering), screen);
        const qint64 covered = Area(place.intersected(field));
        // Strictly less, so on a tie the earlier corner stays: the screen's before the window's.
        if (covered < least) {
            least = covered;
            best = place;
        }
    }
    return best;
}

}  // namespace volnaris
