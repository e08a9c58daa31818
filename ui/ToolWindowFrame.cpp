#include "ToolWindowFrame.h"

#include <QWidget>

namespace volnaris {
namespace {

QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace

QMargins ToolFrameMargins(const QWidget& tool, const QWidget& owner) {
    const QMargins own = FrameOf(tool);
    return own.isNull() ? FrameOf(owner) : own;
}

void PutToolWindow(QWidget& tool, const QRect& frame, const QMargins& margins) {
    // The client's geometry: the window manager keeps it and frames it, whether or not it has
    // framed the window yet.
    const QRect client = frame - margins;
    tool.setGeometry(QRect(client.topLeft(), client.size().expandedTo(tool.minimumSize())));
}

}  // namespace volnaris
