/*
 * Shows the probed point and its two levels, one caption and two vertical bars inside a group box.
 * The constructor sets the bars up from the layout; after that ShowPoint and ShowValues are
 * independent of each other and can be called in any order.
 */
#include "panels/ProbePanel.h"

#include <QGroupBox>

#include "PointProbe.h"
#include "panels/MakeControl.h"
#include "platform/ProgressBar.h"

namespace volnaris {
namespace {

// Paused bars are drawn yellow on the system the layout comes from.
void ShowAsPaused(QProgressBar* bar) {
    // The palette is copied and put back with one role changed, so the bar's other colours stay as
    // they were.
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Highlight, QColor(0xDA, 0xCB, 0x26));
    bar->setPalette(palette);
}

}  // namespace

TProbePanel::TProbePanel(QWidget* client) : QObject(client) {
    GroupLevel = MakeControl<QGroupBox>(client, "GroupLevel");
    LabelPos = MakeControl<platform::TLabel>(client, "LabelPos");
    LabelSum = MakeControl<platform::TLabel>(client, "LabelSum");
    LabelSel = MakeControl<platform::TLabel>(client, "LabelSel");
    ProgressAll = MakeControl<platform::TProgressBar>(client, "ProgressAll");
    ProgressSel = MakeControl<platform::TProgressBar>(client, "ProgressSel");
    LabelMax = MakeControl<platform::TLabel>(client, "LabelMax");
    Label0 = MakeControl<platform::TLabel>(client, "Label0");
    LabelMin = MakeControl<platform::TLabel>(client, "LabelMin");

    LabelPos->setAutoFillBackground(true);
    for (QProgressBar* bar : {ProgressAll, ProgressSel}) {
        const TControlLayout& layout = ControlLayout(bar->objectName().toStdString());
        bar->setOrientation(Qt::Vertical);
        bar->setRange(layout.Min, layout.Max);
        // QProgressBar ignores a value outside its range, so the range has to be set first.
        bar->setValue(0);
        bar->setTextVisible(false);
        ShowAsPaused(bar);
    }
    GroupLevel->setAutoFillBackground(true);
}

void TProbePanel::ShowPoint(TProbePoint point) {
    // The point (12, 34) ends the caption with "(12;34)". The %d conversions need int arguments,
    // so a change of the coordinates' type must change the format too.
    LabelPos->SetCaption(QString::asprintf(" о состоянии в (%d;%d)", point.X, point.Y));
}

// The values are passed on as they come, so they must already be in the units of the bars' layout
// range.
void TProbePanel::ShowValues(const TProbeValues& values) {
    ProgressAll->SetPosition(values.All);
    ProgressSel->SetPosition(values.Sel);
}

}  // namespace volnaris
