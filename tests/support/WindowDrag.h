#pragma once

#include <QPoint>
#include <QTest>
#include <QWindow>

namespace volnaris::testing {

/**
 * A drag with the left button as the window system delivers it: a press at `from`, a move
 * halfway, a move to `to` and the release there, in the window's coordinates.
 */
inline void DragInWindow(QWindow* window, QPoint from, QPoint to) {
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, (from + to) / 2);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
}

}  // namespace volnaris::testing
