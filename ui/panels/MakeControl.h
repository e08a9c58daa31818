#pragma once

#include <QWidget>
#include <string_view>
#include <type_traits>

#include "LayoutText.h"
#include "MainFormLayout.h"
#include "platform/FormFont.h"
#include "platform/Label.h"

class QPushButton;

namespace volnaris {

/** Writes `caption` where a control of `widget`'s kind shows its text. */
void SetControlCaption(QWidget* widget, const QString& caption);

/**
 * Makes the control `name` of the layout, inside its layout parent (found under `client`, the
 * window's client area, which is the parent when the layout names none).
 */
template <typename T>
T* MakeControl(QWidget* client, std::string_view name) {
    const TControlLayout& layout = ControlLayout(name);
    QWidget* parent =
        layout.Parent.empty() ? client : client->findChild<QWidget*>(Text(layout.Parent));
    auto* control = new T(parent);
    control->setObjectName(Text(name));
    control->setGeometry(ScaledBounds(layout.Bounds));
    if (layout.FontHeight != 0) {
        control->setFont(platform::FormFont(layout.FontHeight));
    }
    if constexpr (std::is_same_v<T, platform::TLabel>) {
        control->SetAutoSize(!layout.WordWrap);
        control->setWordWrap(layout.WordWrap);
    }
    if (!layout.Caption.empty()) {
        SetControlCaption(control, Text(layout.Caption));
    }
    if (!layout.Hint.empty()) {
        control->setToolTip(Text(layout.Hint));
        control->setToolTipDuration(FormLayout().HintHidePause);
    }
    control->setEnabled(layout.Enabled);
    return control;
}

/** Gives a button the glyph its layout names. */
void SetGlyph(QPushButton* button);

/**
 * Focus moves through the group boxes in their order, and inside each in the controls' order.
 * Gives the last control of that order; null when there is none.
 */
QWidget* SetTabOrder(QWidget* client);

}  // namespace volnaris
