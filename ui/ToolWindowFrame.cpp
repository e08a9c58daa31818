#include "ToolWindowFrame.h"

#include <QTimer>
#include <QWidget>

namespace volnaris {
namespace {

/** How often, and how many times, a tool window is looked at until the window manager frames it. */
constexpr int FramePollMs = 20;
constexpr int FramePolls = 50;

QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void PutClient(QWidget& tool, const QRect& frame, const QMargins& margins) {
    // The client's geometry: the window manager keeps it and frames it, whether or not it has
    // framed the window yet.
    const QRect client = frame - margins;
    tool.setGeometry(QRect(client.topLeft(), client.size().expandedTo(tool.minimumSize())));
}

}  // namespace

QMargins ToolFrameMargins(const QWidget& tool, const QWidget& owner,
                          std::initializer_list<const QWidget*> others) {
    if (const QMargins own = FrameOf(tool); !own.isNull()) {
        return own;
    }
    // Tool windows are framed alike, and not always like a main window.
    for (const QWidget* other : others) {
        if (other != nullptr && other != &tool && other->isVisible()) {
            if (const QMargins theirs = FrameOf(*other); !theirs.isNull()) {
                return theirs;
            }
        }
    }
    return FrameOf(owner);
}

void PutToolWindow(QWidget& tool, const QRect& frame, const QMargins& margins) {
    PutClient(tool, frame, margins);
    if (!FrameOf(tool).isNull()) {
        return;
    }
    // Its frame was guessed from the main window's, which a window on the whole screen does not
    // have: once the window manager has framed it, the frame is put where it was meant to be.
    auto* poll = new QTimer(&tool);
    poll->setInterval(FramePollMs);
    QObject::connect(poll, &QTimer::timeout, &tool,
                     [&tool, poll, frame, margins, polls = 0]() mutable {
                         const QMargins own = FrameOf(tool);
                         if (!own.isNull() || ++polls == FramePolls) {
                             poll->stop();
                             poll->deleteLater();
                             if (!own.isNull() && own != margins) {
                                 PutClient(tool, frame, own);
                             }
                         }
                     });
    poll->start();
}

}  // namespace volnaris
