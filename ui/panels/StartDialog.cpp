/*
 * Builds the dialog in code and carries one set of start fields through it. Ask fills the controls
 * and opens the window without blocking, so the answer arrives through QDialog's signals and is
 * then read with Fields. OK leads to accept, which has ReadStartFields parse the text and closes
 * the dialog only if that succeeds. After Cancel, Fields still gives what Ask was called with.
 */
#include "panels/StartDialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "Limits.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/FormFont.h"

namespace volnaris {

// The function `say` must hold a target, since accept calls it without testing for an empty one.
TStartDialog::TStartDialog(QWidget* owner, std::function<void(QWidget*, const QString&)> say)
    : QDialog(owner), say_(std::move(say)) {
    setObjectName(QStringLiteral("StartDialog"));
    setWindowTitle(QStringLiteral("Запуск источника"));
    // The window's font, so that it reads as part of the editor.
    setAttribute(Qt::WA_WindowPropagation);
    checkStart_ = new platform::TCheckBox(this);
    checkStart_->setObjectName(QStringLiteral("CheckStart"));
    checkStart_->setText(QStringLiteral("Включить с кадра"));
    checkStart_->setToolTip(
        QStringLiteral("До этого кадра источник молчит, потом от него расходится фронт волны"));
    editStart_ = new platform::TEdit(this);
    editStart_->setObjectName(QStringLiteral("EditStart"));
    // The longest frame with its sign.
    editStart_->setMaxLength(9);
    labelNow_ = new QLabel(this);
    labelNow_->setObjectName(QStringLiteral("LabelNow"));
    auto* labelPeriods =
        new QLabel(QStringLiteral("Импульс, периодов (0-%1):").arg(PulsePeriodsRange.Max), this);
    labelPeriods->setObjectName(QStringLiteral("LabelPeriods"));
    editPeriods_ = new platform::TEdit(this);
    editPeriods_->setObjectName(QStringLiteral("EditPeriods"));
    editPeriods_->setMaxLength(4);
    // The frame field gets no such filter, because a minus sign must be typable there.
    editPeriods_->SetDigitsOnly(true);
    auto* labelNote = new QLabel(QStringLiteral("0 - источник колеблется непрерывно"), this);
    labelNote->setObjectName(QStringLiteral("LabelPeriodsNote"));
    labelPeriods->setBuddy(editPeriods_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOk"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    // Leads to the override below, so the fields are read before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &TStartDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TStartDialog::reject);
    connect(checkStart_, &platform::TCheckBox::Click, this, &TStartDialog::StartSwitched);

    auto* grid = new QGridLayout;
    grid->addWidget(checkStart_, 0, 0);
    grid->addWidget(editStart_, 0, 1);
    grid->addWidget(labelNow_, 1, 0, 1, 2);
    grid->addWidget(labelPeriods, 2, 0);
    grid->addWidget(editPeriods_, 2, 1);
    grid->addWidget(labelNote, 3, 0, 1, 2);
    // Room for the longest frame, its sign included, and no more: the fields stay by their words.
    const int editWidth = platform::Scaled(70);
    editStart_->setFixedWidth(editWidth);
    editPeriods_->setFixedWidth(editWidth);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Keeps the dialog at its layout's size hint: the user cannot resize it, and it adapts when
    // the text of labelNow_ changes length.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TStartDialog::Ask(const TStartFields& fields, std::int64_t frameNow) {
    fields_ = fields;
    checkStart_->SetChecked(fields.Start.has_value());
    // With no Start and frameNow at 120, the box is clear and the disabled edit already shows 120,
    // ready for when the box is ticked.
    editStart_->setText(QString::number(fields.Start.value_or(frameNow)));
    labelNow_->setText(QStringLiteral("Сейчас на поле кадр %1").arg(frameNow));
    editPeriods_->setText(QString::number(fields.Periods));
    // Called directly because SetChecked fires Click only on a change. On a first opening without
    // a Start the box stays clear, and the edit would otherwise remain enabled.
    StartSwitched();
    open();
}

void TStartDialog::StartSwitched() {
    editStart_->setEnabled(checkStart_->isChecked());
}

void TStartDialog::accept() {
    const TStartReading read =
        ReadStartFields(checkStart_->isChecked(), editStart_->text(), editPeriods_->text());
    // Returning before QDialog::accept keeps the window open with the typed text intact and
    // fields_ unchanged.
    if (!read.Fields) {
        say_(this, read.Error);
        return;
    }
    // Stored before the base call, which emits accepted and finished; a handler of those that
    // reads Fields must find the new values.
    fields_ = *read.Fields;
    QDialog::accept();
}

}  // namespace volnaris
