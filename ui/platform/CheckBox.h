#pragma once

#include <QCheckBox>

namespace volnaris::platform {

/** A check box whose Click fires on a user's toggle and on any change of state made from code. */
class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);

    /** Sets the state; fires Click, inside the call, only if the state changes. */
    void SetChecked(bool checked);

signals:
    void Click();
};

}  // namespace volnaris::platform
