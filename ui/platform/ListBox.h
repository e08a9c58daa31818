#pragma once

#include <QListWidget>

namespace volnaris::platform {

/**
 * A single-selection list whose Click fires only for a selection the user makes (mouse, arrow
 * keys, typing the start of a line), never for one made from code. Once a line is selected the
 * user cannot clear the selection, only move it. It has no horizontal scroll bar: a line wider
 * than the list is cut.
 */
class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    void Clear();
    void AddLine(const QString& line);
    /** Selects line `index` (0-based) without firing Click. */
    void SetItemIndex(int index);
    /** Every line gets this height in pixels. */
    void SetItemHeight(int height);

signals:
    void Click();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CurrentRowChanged();

    bool changingFromCode_ = false;
    bool pressedOnLine_ = false;
    bool mouseDown_ = false;
};

}  // namespace volnaris::platform
