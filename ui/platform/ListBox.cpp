#include "ListBox.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace volnaris::platform {
namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

// Holds a flag for the life of a scope so that selection changes made meanwhile are known as ours.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = saved_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool saved_;
};

}  // namespace

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Lines wider than the list are cut at its edge; a horizontal bar would hide the last line.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    connect(this, &QListWidget::currentRowChanged, this, &TListBox::CurrentRowChanged);
}

void TListBox::Clear() {
    ScopedFlag fromCode(changingFromCode_);
    clear();
}

void TListBox::AddLine(const QString& line) {
    ScopedFlag fromCode(changingFromCode_);
    addItem(line);
}

void TListBox::SetItemIndex(int index) {
    ScopedFlag fromCode(changingFromCode_);
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TListBox::SetItemHeight(int height) {
    setItemDelegate(new FixedHeightDelegate(height, this));
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    // A click on empty space or a Ctrl+click would clear the selection; keep the line instead.
    if (!index.isValid()) {
        return QItemSelectionModel::NoUpdate;
    }
    (void)event;
    return QItemSelectionModel::ClearAndSelect;
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    mouseDown_ = true;
    pressedOnLine_ = indexAt(event->position().toPoint()).isValid();
    QListWidget::mousePressEvent(event);
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    const bool click = mouseDown_ && pressedOnLine_;
    mouseDown_ = false;
    pressedOnLine_ = false;
    if (click) {
        emit Click();
    }
}

void TListBox::CurrentRowChanged() {
    // Mouse selections report on release, like the keyboard's at once.
    if (!changingFromCode_ && !mouseDown_ && currentRow() >= 0) {
        emit Click();
    }
}

}  // namespace volnaris::platform
