/*
 * Keeps a number in step between this widget and the text of its buddy edit. The buddy's text is
 * read back through Position before each move, so a number typed there becomes the base of the
 * next step. The arrow buttons and the filtered Up and Down keys both end in Step, then
 * SetPosition, which alone writes a moved position to the buddy.
 */
#include "UpDown.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

#include "Edit.h"
#include "StrToInt.h"

namespace volnaris::platform {
namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::SetBuddy(TEdit* buddy) {
    if (buddy_ != nullptr) {
        buddy_->removeEventFilter(this);
    }
    buddy_ = buddy;
    // A null buddy detaches the widget; the position then lives in position_ alone.
    if (buddy_ != nullptr) {
        buddy_->installEventFilter(this);
        buddy_->setText(QString::number(position_));
    }
}

void TUpDown::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    position_ = std::clamp(position_, min_, max_);
}

int TUpDown::Position() {
    std::int32_t value = 0;
    // Text that fails to parse or is out of range leaves position_ alone: with 0..100, position 40
    // and "250" typed, this returns 40 and an Up step writes 41.
    if (buddy_ != nullptr && TryStrToInt(buddy_->text(), value) && value >= min_ && value <= max_) {
        position_ = value;
    }
    return position_;
}

void TUpDown::SetPosition(int value) {
    value = std::clamp(value, min_, max_);
    if (value == Position()) {
        return;
    }
    position_ = value;
    if (buddy_ != nullptr) {
        buddy_->setText(QString::number(position_));
    }
}

void TUpDown::Step(int delta) {
    SetPosition(std::clamp(Position() + delta, min_, max_));
}

void TUpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    // The lower button takes the odd pixel: height 25 gives 12 and 13.
    down_->setGeometry(0, upper, width(), height() - upper);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Taken here, so the edit itself never sees the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace volnaris::platform
