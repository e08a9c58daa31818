#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "panels/StartFields.h"

class QLabel;

namespace volnaris {

namespace platform {
class TCheckBox;
class TEdit;
}  // namespace platform

/**
 * "Запуск источника": the editor's fields for when a source is switched on and how many periods
 * it sends. The window waits for its answer; a value that does not read is said, and the dialog
 * stays open with nothing taken.
 */
class TStartDialog : public QDialog {
    Q_OBJECT
public:
    /** `say` shows a message about a field over the dialog. */
    TStartDialog(QWidget* owner, std::function<void(QWidget*, const QString&)> say);

    /** Opens on `fields`; a frame not yet chosen is offered as `frameNow`, the frame shown. */
    void Ask(const TStartFields& fields, std::int64_t frameNow);
    /** What the user confirmed last. */
    const TStartFields& Fields() const { return fields_; }

    void accept() override;

private:
    void StartSwitched();

    std::function<void(QWidget*, const QString&)> say_;
    TStartFields fields_;
    platform::TCheckBox* checkStart_ = nullptr;
    platform::TEdit* editStart_ = nullptr;
    QLabel* labelNow_ = nullptr;
    platform::TEdit* editPeriods_ = nullptr;
};

}  // namespace volnaris
