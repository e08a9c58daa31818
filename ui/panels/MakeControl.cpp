/*
 * Applies the parts of the layout that depend on a widget's kind or on its neighbours: caption,
 * glyph and tab order. Widgets and layout entries are matched by object name, so a control must
 * keep the name MakeControl gave it.
 */
#include "panels/MakeControl.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/Edit.h"
#include "platform/Glyphs.h"

namespace volnaris {
// The first matching kind wins; a widget of no listed kind is left unchanged.
void SetControlCaption(QWidget* widget, const QString& caption) {
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(caption);
    } else if (auto* label = qobject_cast<platform::TLabel*>(widget)) {
        label->SetCaption(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(caption);
    } else if (auto* edit = qobject_cast<platform::TEdit*>(widget)) {
        edit->setText(caption);
    }
}

void SetGlyph(QPushButton* button) {
    using platform::Scaled;
    const TControlLayout& layout = ControlLayout(button->objectName().toStdString());
    button->setIcon(platform::Glyph(Text(layout.Glyph)));
    button->setIconSize(QSize(Scaled(layout.GlyphSize), Scaled(layout.GlyphSize)));
}

QWidget* SetTabOrder(QWidget* client) {
    struct Stop {
        int groupOrder;
        int ownOrder;
        QWidget* widget;
    };
    std::vector<Stop> stops;
    for (const TControlLayout& layout : ControlLayouts()) {
        if (layout.Parent.empty() || layout.TabOrder < 0) {
            continue;
        }
        // Every control that passes the test above must already exist under `client`, since the
        // result is used unchecked.
        auto* widget = client->findChild<QWidget*>(Text(layout.Name));
        if (widget->focusPolicy() & Qt::TabFocus) {
            stops.push_back({ControlLayout(layout.Parent).TabOrder, layout.TabOrder, widget});
        }
    }
    // The group's order decides first: (1, 5) comes before (2, 0).
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::tie(a.groupOrder, a.ownOrder) < std::tie(b.groupOrder, b.ownOrder);
    });
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
    }
    return stops.empty() ? nullptr : stops.back().widget;
}

}  // namespace volnaris
