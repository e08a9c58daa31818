// The "Экран" graph switched to the intensity: the switch in its window, the scale's bound, and
// the mean of I along the line written beside the sum of the waves' own intensities.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include "FormFixture.h"
#include "Scene.h"
#include "WindowDrag.h"
#include "marks/DecimalText.h"
#include "views/ScreenGraph.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

constexpr double IntensityUnit = 655.0 * 655.0;

/** Pixels of the graph drawn in exactly `colour`. */
int PixelsOf(QWidget& graph, QRgb colour) {
    const QImage image = graph.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
        }
    }
    return count;
}

// The mean's line and the sum's dashes.
const QRgb MeanColour = qRgb(0xD0, 0x6A, 0x00);
const QRgb OwnColour = qRgb(0x1E, 0x7A, 0x3A);

}  // namespace

class ScreenEnergyTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theSwitchShowsTheIntensityOnItsBoundAndGoesBack();
    void theMeanAndTheSumAreWrittenAndNameWhatIsCounted_data();
    void theMeanAndTheSumAreWrittenAndNameWhatIsCounted();

private:
    /** Points at column `x` of the graph and returns what it reads there. */

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void ScreenEnergyTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void ScreenEnergyTest::cleanup() {
    form_.reset();
}

void ScreenEnergyTest::theSwitchShowsTheIntensityOnItsBoundAndGoesBack() {
    // Young's arrangement with unequal sources: the screen 200 px away, 60 px apart, λ 12.
    AddSource(*form_, 137, 10, 12, 10, 0);
    AddSource(*form_, 197, 10, 12, 6, 0);
    Control<QAction>(*form_, "NScreenLine")->trigger();
    DragInWindow(form_->windowHandle(), FieldPointInWindow(*form_, {0, 210}),
                 FieldPointInWindow(*form_, {form_->State().FieldWidth - 1, 210}));
    TScreenGraph* graph = form_->ScreenGraph();
    QVERIFY(graph != nullptr && graph->isVisible());
    auto* displacement = graph->findChild<QRadioButton*>(QStringLiteral("ShowDisplacement"));
    auto* intensity = graph->findChild<QRadioButton*>(QStringLiteral("ShowIntensity"));
    auto* bound = graph->findChild<QComboBox*>(QStringLiteral("IntensityBound"));
    QVERIFY(displacement != nullptr && intensity != nullptr && bound != nullptr);

    // It opens on the displacement, as before the switch existed.
    QVERIFY(!graph->ShowsIntensity());
    QVERIFY(displacement->isChecked());
    QCOMPARE(intensity->text(), QStringLiteral("Интенсивность I = (A/655)²"));
    QVERIFY(!bound->isVisible());
    QCOMPARE(graph->EnergyText(), QString());
    QCOMPARE(PixelsOf(*graph, MeanColour), 0);

    QTest::mouseClick(intensity, Qt::LeftButton);
    QVERIFY(graph->ShowsIntensity());
    QVERIFY(bound->isVisible());
    QCOMPARE(graph->IntensityBounds(),
             (QStringList{QStringLiteral("Шкала: до наибольшей I на линии"),
                          QStringLiteral("Шкала: до I всех волн в фазе")}));
    // h = 10 and 6 alone: 100 + 36. The field's width holds a few fringes, the bright middle
    // one among them: the mean comes within a tenth of the sum.
    const TLineEnergy& energy = graph->Energy();
    const double mean = energy.MeanIntensity / IntensityUnit;
    QVERIFY2(std::abs(mean / 136 - 1) < 0.1, qPrintable(QString::number(mean)));
    QCOMPARE(graph->EnergyText(), QStringLiteral("среднее I вдоль линии: %1 (сплошная)\n"
                                                 "сумма I источников поодиночке: 136,0 (штрихи)")
                                      .arg(DecimalText(mean, 1)));
    QVERIFY(
        graph->EnergyText().contains(QRegularExpression(QStringLiteral("^среднее I вдоль "
                                                                       "линии: 1\\d\\d,\\d "))));
    QVERIFY(PixelsOf(*graph, MeanColour) > 100);
    QVERIFY(PixelsOf(*graph, OwnColour) > 100);

    // The paths are equal at x = 167: (10 + 6)² there, the top of both bounds undamped.
    QVERIFY(std::abs(graph->IntensityTop() - 256) < 1e-6);
    Control<QSlider>(*form_, "TrackDelta")->setValue(3);
    const double largest = graph->IntensityTop();
    QVERIFY2(largest < 250 && largest > 100, qPrintable(QString::number(largest)));
    QCOMPARE(largest, graph->Energy().LargestIntensity / IntensityUnit);
    graph->ChooseIntensityBound(1);
    QCOMPARE(bound->currentIndex(), 1);
    QCOMPARE(graph->IntensityTop(), 256.0);
    graph->ChooseIntensityBound(0);
    QCOMPARE(graph->IntensityTop(), largest);

    // Pointing reads I as well, from the same A.
    const QRegularExpression reading(
        QStringLiteral("^\\((\\d+);210\\).*амплитуда A = \\d+   I = (\\d+,\\d)$"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const double share : {0.3, 0.5, 0.7}) {
        const QString readout = ReadGraphAt(*form_, static_cast<int>(share * graph->width()));
        const QRegularExpressionMatch m = reading.match(readout);
        QVERIFY2(m.hasMatch(), qPrintable(readout));
        const int x = m.captured(1).toInt();
        const auto sample =
            std::find_if(graph->Samples().begin(), graph->Samples().end(),
                         [&](const TLineSample& s) { return s.X == x && s.Y == 210; });
        QVERIFY(sample != graph->Samples().end());
        QCOMPARE(m.captured(2),
                 DecimalText(sample->Amplitude * sample->Amplitude / IntensityUnit, 1));
    }

    // Back to the displacement: the graph as it was, following the frames again.
    QTest::mouseClick(displacement, Qt::LeftButton);
    QVERIFY(!graph->ShowsIntensity());
    QVERIFY(!bound->isVisible());
    QCOMPARE(graph->EnergyText(), QString());
    QCOMPARE(PixelsOf(*graph, MeanColour), 0);
    QVERIFY(!ReadGraphAt(*form_, graph->width() / 2).contains(QStringLiteral("I =")));
    const std::vector<std::int32_t> before = graph->Shown();
    form_->DrawTimer(TFrameKind::Advance);
    QVERIFY(graph->Shown() != before);
}

void ScreenEnergyTest::theMeanAndTheSumAreWrittenAndNameWhatIsCounted_data() {
    QTest::addColumn<QList<int>>("wall");  // x1, y1, x2, y2, end; empty: none
    QTest::addColumn<QList<int>>("line");
    QTest::addColumn<double>("mean");  // the mean of I, to within 3 %
    QTest::addColumn<QString>("sum");  // the second row, exactly
    // One source of h = 7 at (150, 60), λ 11.
    const QString alone = QStringLiteral("сумма I источников поодиночке: 49,0 (штрихи)");
    const QString images =
        QStringLiteral("сумма I источников и их отражений поодиночке: %1 (штрихи)");
    QTest::newRow("one source: the mean is its own")
        << QList<int>{} << QList<int>{0, 150, 333, 150} << 49.0 << alone;
    QTest::newRow("a fixed wall: its image counted")
        << QList<int>{0, 120, 333, 120, 0} << QList<int>{0, 90, 333, 90} << 98.0
        << images.arg(QStringLiteral("98,0"));
    QTest::newRow("a free wall: its image counted")
        << QList<int>{0, 120, 333, 120, 1} << QList<int>{0, 90, 333, 90} << 98.0
        << images.arg(QStringLiteral("98,0"));
    QTest::newRow("an absorbing wall: no image")
        << QList<int>{0, 120, 333, 120, 2} << QList<int>{0, 90, 333, 90} << 49.0 << alone;
    QTest::newRow("beyond a fixed wall: at rest")
        << QList<int>{0, 120, 333, 120, 0} << QList<int>{0, 200, 333, 200} << 0.0
        << images.arg(QStringLiteral("0,0"));
}

void ScreenEnergyTest::theMeanAndTheSumAreWrittenAndNameWhatIsCounted() {
    QFETCH(QList<int>, wall);
    QFETCH(QList<int>, line);
    QFETCH(double, mean);
    QFETCH(QString, sum);
    TScene scene;
    scene.Sources = {MakeSource(150, 60, 11, 7, 0)};
    scene.FieldWidth = 334;
    scene.FieldHeight = 256;
    if (!wall.empty()) {
        scene.Wall = TWall{{wall[0], wall[1], wall[2], wall[3]}, static_cast<TWallEnd>(wall[4])};
    }
    const auto state = MakeSimulation(scene);
    TScreenGraph graph(nullptr);
    graph.ShowIntensity(true);
    graph.Follow(*state, {line[0], line[1], line[2], line[3]}, true);
    const QStringList rows = graph.EnergyText().split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1], sum);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^среднее I вдоль линии: (\\d+),(\\d) \\(сплошная\\)$"))
            .match(rows[0]);
    QVERIFY2(m.hasMatch(), qPrintable(rows[0]));
    const double shown = (m.captured(1) + QLatin1Char('.') + m.captured(2)).toDouble();
    QVERIFY2(std::abs(shown - mean) <= 0.03 * mean, qPrintable(rows[0]));

    // A line off the field writes nothing.
    graph.Follow(*state, {-40, -10, -5, -30}, true);
    QCOMPARE(graph.EnergyText(), QString());
}

QTEST_MAIN(ScreenEnergyTest)
#include "ScreenEnergyTest.moc"
