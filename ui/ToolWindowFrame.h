#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace volnaris {

/**
 * The frame the window manager puts around `tool`: its own once it has one, else the one around
 * `owner`. Just after show() the window manager has not framed it yet, and a place computed
 * without the frame would open it a title bar higher than meant, over what the place avoided.
 */
QMargins ToolFrameMargins(const QWidget& tool, const QWidget& owner);

/** Puts `tool` so that its frame, `margins` wide, fills `frame`. */
void PutToolWindow(QWidget& tool, const QRect& frame, const QMargins& margins);

}  // namespace volnaris
