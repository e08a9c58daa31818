#pragma once

#include <QMargins>
#include <QRect>
#include <initializer_list>

class QWidget;

namespace volnaris {

/**
 * The frame the window manager puts around `tool`: its own once it has one, else the one around
 * the first of the tool windows `others` that has one, else the one around `owner`. Just after
 * show() the window manager has not framed it yet, and a place computed without the frame would
 * open it a title bar higher than meant, over what the place avoided.
 */
QMargins ToolFrameMargins(const QWidget& tool, const QWidget& owner,
                          std::initializer_list<const QWidget*> others = {});

/**
 * Puts `tool` so that its frame, `margins` wide, fills `frame`; where the window manager frames
 * it later with other margins, it is put again so that its own frame does.
 */
void PutToolWindow(QWidget& tool, const QRect& frame, const QMargins& margins);

}  // namespace volnaris
