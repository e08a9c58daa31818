#pragma once

#include <QLineEdit>

namespace volnaris::platform {

/** A one-line edit box that reports every change of its text and can refuse typed non-digits. */
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    /** Only digit keys type anything; text set from code or pasted is not filtered. */
    void SetDigitsOnly(bool on) { digitsOnly_ = on; }
    bool DigitsOnly() const { return digitsOnly_; }

signals:
    /** The text changed, by typing or from code. */
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool digitsOnly_ = false;
};

}  // namespace volnaris::platform
