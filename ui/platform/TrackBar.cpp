/*
 * Lets the style draw the groove and handle, then draws the tick marks below the handle.
 * TickCentres works out their x positions from the style's own slider metrics, so that a mark
 * lines up with the handle's centre at the same value.
 */
#include "TrackBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace volnaris::platform {

TTrackBar::TTrackBar(QWidget* parent) : QSlider(parent) {}

QList<int> TTrackBar::TickCentres() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int available = style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, this);
    const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    // Without a tick interval the page step is used; if that is zero too, the loop does not run
    // and the list stays empty.
    const int interval = tickInterval() > 0 ? tickInterval() : pageStep();
    QList<int> centres;
    for (int v = minimum(); v <= maximum() && interval > 0; v += interval) {
        // For a range of 0 to 10, 100 pixels available and a handle 11 long, value 5 gives 50 + 5
        // = 55.
        centres.append(QStyle::sliderPositionFromValue(minimum(), maximum(), v, available) +
                       length / 2);
    }
    return centres;
}

void TTrackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The groove and the handle where the style puts them (so the mouse finds them there too);
    // the marks are ours.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    if (tickPosition() == NoTicks) {
        return;
    }
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int top = handle.bottom() + 2;
    painter.setPen(palette().color(QPalette::WindowText));
    for (const int x : TickCentres()) {
        // Both end points are painted, hence the - 1: a top of 20 fills rows 20 to 23.
        painter.drawLine(x, top, x, top + TickLength - 1);
    }
}

}  // namespace volnaris::platform
