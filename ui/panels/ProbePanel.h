#pragma once

#include <QObject>

#include "SimulationState.h"

class QGroupBox;
class QWidget;

namespace volnaris {

namespace platform {
class TLabel;
class TProgressBar;
}  // namespace platform

struct TProbeValues;

/** "Информация": the probe point and its two bars, the summed wave and the selected source's. */
class TProbePanel : public QObject {
    Q_OBJECT
public:
    /** Makes the group box and its controls inside `client`. */
    explicit TProbePanel(QWidget* client);

    void ShowPoint(TProbePoint point);
    void ShowValues(const TProbeValues& values);

private:
    QGroupBox* GroupLevel = nullptr;
    platform::TLabel* LabelPos = nullptr;
    platform::TLabel* LabelSum = nullptr;
    platform::TLabel* LabelSel = nullptr;
    platform::TProgressBar* ProgressAll = nullptr;
    platform::TProgressBar* ProgressSel = nullptr;
    platform::TLabel* LabelMax = nullptr;
    platform::TLabel* Label0 = nullptr;
    platform::TLabel* LabelMin = nullptr;
};

}  // namespace volnaris
