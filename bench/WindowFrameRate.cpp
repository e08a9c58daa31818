// The window's animation at the full field (2048 × 1024) with five sources, with the point
// explorer closed and open: the real window on the real event loop and screen, frames counted
// from the phase over a few seconds and the frame-rate label read at the end. Runs alternate
// between the two so that a machine busy with other work slows both alike.
// Usage: volnaris_window_bench [SECONDS [ROUNDS]]   (on a screen of at least 2300 × 1300, e.g.
// xvfb-run -a -s "-screen 0 2400x1300x24" volnaris_window_bench)
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "ProbeHistory.h"
#include "Unit_mainwin.h"
#include "explorer/PointExplorer.h"

namespace {

using volnaris::TMainForm;

template <typename T>
T* Find(const TMainForm& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
}

void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void AddSource(const TMainForm& form, int x, int y, int len, int amp, int phi) {
    const std::pair<const char*, int> fields[] = {
        {"EditX", x}, {"EditY", y}, {"EditLen", len}, {"EditAmp", amp}, {"EditPhi", phi}};
    for (const auto& [name, value] : fields) {
        Find<QLineEdit>(form, name)->setText(QString::number(value));
    }
    Find<QPushButton>(form, "ButtonAdd")->click();
}

struct Run {
    double fps;
    QString label;
};

Run Animate(TMainForm& form, int seconds) {
    auto* anim = Find<QAbstractButton>(form, "CheckAnim");
    anim->click();
    Wait(1000);  // past the first frames and the label's first samples
    const long double start = form.State().Phase;
    QElapsedTimer clock;
    clock.start();
    Wait(seconds * 1000);
    const double elapsed = static_cast<double>(clock.elapsed()) / 1000;
    const auto frames = static_cast<double>(volnaris::FrameNumber(form.State().Phase) -
                                            volnaris::FrameNumber(start));
    const QString label = Find<QLabel>(form, "LabelFPS")->text();
    anim->click();
    return {frames / elapsed, label};
}

/** Processor time of this thread: what the explorer costs, whatever else the machine runs. */
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    TMainForm form;
    form.show();
    form.resize(158 + 2048 + 40, form.menuBar()->sizeHint().height() + 143 + 1024 + 40);
    Wait(500);
    if (form.State().FieldWidth != 2048 || form.State().FieldHeight != 1024) {
        std::fprintf(stderr, "the field is %dx%d, not 2048x1024: the screen is too small\n",
                     form.State().FieldWidth, form.State().FieldHeight);
        return 1;
    }
    AddSource(form, 512, 256, 12, 10, 0);
    AddSource(form, 1536, 256, 16, 8, 90);
    AddSource(form, 1024, 512, 20, 10, 180);
    AddSource(form, 512, 768, 7, 6, 45);
    AddSource(form, 1536, 768, 30, 9, 360);
    // The probe point, and with it the explorer's point, in the middle of the field.
    QWidget* field = Find<QWidget>(form, "PaintBox");
    QMouseEvent move(QEvent::MouseMove, QPointF(700, 400), field->mapToGlobal(QPointF(700, 400)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);

    std::vector<double> closed;
    std::vector<double> open;
    for (int round = 0; round < rounds; ++round) {
        for (const bool explorer : {false, true}) {
            if (explorer) {
                Find<QAction>(form, "NExplorer")->trigger();
            } else if (form.Explorer() != nullptr) {
                form.Explorer()->close();
            }
            Wait(300);
            const Run run = Animate(form, seconds);
            (explorer ? open : closed).push_back(run.fps);
            std::printf("round %d, explorer %s: %.1f frames a second counted, label \"%s\"\n",
                        round + 1, explorer ? "open  " : "closed", run.fps, qPrintable(run.label));
            std::fflush(stdout);
        }
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < closed.size(); ++i) {
        ratios.push_back(open[i] / closed[i]);
    }
    std::printf(
        "median: explorer closed %.1f fps, open %.1f fps; median ratio of a round's "
        "pair %+.1f %%\n",
        Median(closed), Median(open), 100 * (Median(ratios) - 1));

    // The explorer's own work in a frame, apart from the rest of the machine: its analysis and
    // chart, and painting the two pictures that change with every frame.
    volnaris::TPointExplorer* explorer = form.Explorer();
    explorer->show();
    Wait(300);
    auto* step = Find<QPushButton>(form, "BtnInc");
    QWidget* chart = explorer->findChild<QWidget*>(QStringLiteral("Chart"));
    QWidget* phasors = explorer->findChild<QWidget*>(QStringLiteral("Phasors"));
    std::vector<double> update, chartPaint, phasorPaint, total;
    std::vector<double> frame;
    for (int i = 0; i < 200; ++i) {
        // A still frame of the window, the explorer's update in it included; then that update
        // again, part by part.
        const double before = ThreadCpuMs();
        step->click();
        frame.push_back(ThreadCpuMs() - before);
        const double start = ThreadCpuMs();
        explorer->ShowPoint(form.State(), form.CurrentProbePoint());
        const double a = ThreadCpuMs();
        chart->repaint();
        const double b = ThreadCpuMs();
        phasors->repaint();
        const double c = ThreadCpuMs();
        update.push_back(a - start);
        chartPaint.push_back(b - a);
        phasorPaint.push_back(c - b);
        total.push_back(c - start);
    }
    std::printf(
        "explorer per frame, median processor time: %.2f ms = update %.2f + chart %.2f + phasors "
        "%.2f\n",
        Median(total), Median(update), Median(chartPaint), Median(phasorPaint));
    std::printf(
        "a still frame of the window, explorer open: median processor time of this "
        "thread %.2f ms (the rendering threads not counted)\n",
        Median(frame));
    return 0;
}
