// The theory lines and the ruler over the field, and the picture saved with the marks (the
// screen line too): it is what the field shows, pixel for pixel. Mouse input goes through the
// window.
#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "FormFixture.h"
#include "GrayImage.h"
#include "WindowDrag.h"
#include "marks/Marks.h"
#include "marks/PictureCaption.h"
#include "marks/RulerMarks.h"
#include "marks/SourceRings.h"
#include "marks/TheoryLineMarks.h"
#include "tools/RulerTool.h"
#include "tools/ScreenLineTool.h"

using namespace volnaris;
using namespace volnaris::testing;

class MarksTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theSavedPictureWithMarksIsWhatTheFieldShows();
    void thePictureWithMarksCarriesTheTitleAndTheScale();
    void theTheoryLinesSayWhyThereAreNone_data();
    void theTheoryLinesSayWhyThereAreNone();
    void theTheoryLinesFollowTheSourcesTheSelectionAndTheField();
    void aClickWithShiftOnASourcePicksThePair();
    void theLegendHidesNoSourceNumberOrScreenLine_data();
    void theLegendHidesNoSourceNumberOrScreenLine();
    void theRulerAndTheScreenLineDifferInColour();
    void theRulerIsPlacedByADragAndItsEndsDraggedAgain();
    void aClickWithTheRulerOnKeepsItsMeaning();
    void aCancelledSaveWithMarksWritesNothing();
    void theRulerWritesADecimalComma_data();
    void theRulerWritesADecimalComma();
    void theMarksTextKeepsItsSizeOnAZoomedField_data();
    void theMarksTextKeepsItsSizeOnAZoomedField();

private:
    QPoint InWindow(QPoint fieldPoint) const { return FieldPointInWindow(*form_, fieldPoint); }
    QWindow* Window() const { return form_->windowHandle(); }
    void Trigger(const char* action) { Control<QAction>(*form_, action)->trigger(); }
    void Drag(QPoint from, QPoint to) { DragInWindow(Window(), InWindow(from), InWindow(to)); }
    /** The field as the window paints it, without the widgets lying over it. */
    /** "Сохранить картинку с пометками…" into a fresh file; the picture it wrote. */
    QImage SaveMarked();
    /** The lines' marks as the window has them: the bottom rows under its strip kept clear. */
    TMarks LinesMarks(int partner = 0) const;

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void MarksTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void MarksTest::cleanup() {
    form_.reset();
}

QImage MarksTest::SaveMarked() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("marked.png"));
    world_.dialogAnswers.push_back(name);
    Trigger("NSaveMarked");
    return QImage(name, "PNG").convertToFormat(QImage::Format_RGB32);
}

TMarks MarksTest::LinesMarks(int partner) const {
    const QRect field = Control<QWidget>(*form_, "PaintBox")->geometry();
    const QRect strip = Control<QWidget>(*form_, "CoolBar1")->geometry();
    TMarks marks;
    marks.TheoryLines = true;
    marks.TheoryPartner = partner;
    marks.HiddenRows = std::max(field.bottom() - strip.top() + 1, 0);
    return marks;
}

void MarksTest::theSavedPictureWithMarksIsWhatTheFieldShows() {
    AddSource(*form_, 110, 120, 12, 10, 0);
    AddSource(*form_, 170, 120, 12, 10, 90);
    Trigger("NShowSources");
    Trigger("NTheoryLines");
    Trigger("NScreenLine");
    Drag({10, 30}, {300, 70});
    QCOMPARE(form_->ScreenLineTool().Segment(), std::optional(TSegment{10, 30, 300, 70}));
    Trigger("NRuler");
    Drag({40, 200}, {100, 230});
    QCOMPARE(form_->Ruler().Segment(), std::optional(TSegment{40, 200, 100, 230}));

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("marked.png"));
    world_.dialogAnswers.push_back(name);
    Trigger("NSaveMarked");
    QVERIFY(world_.messages.empty());
    const QImage saved = QImage(name, "PNG").convertToFormat(QImage::Format_RGB32);
    const QImage shown = FieldOnScreen(*form_);
    // The field, and under it the caption: no title for sources typed in, the scale of λ.
    const TSimulationState& state = form_->State();
    QCOMPARE(saved.size(), shown.size() + QSize(0, CaptionHeight(state, QString())));
    QVERIFY(saved.height() > shown.height());
    int coloured = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            QCOMPARE(saved.pixel(x, y), pixel);
            coloured += qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
        }
    }
    // The lines, the ruler and the rings are all there, not just the gray waves.
    QVERIFY2(coloured > 2000, qPrintable(QString::number(coloured)));
    TMarks marks = LinesMarks();
    QVERIFY(marks.HiddenRows > 0);  // the strip lies over the field's last rows
    marks.ScreenLine = TSegment{10, 30, 300, 70};
    marks.Ruler = TSegment{40, 200, 100, 230};
    marks.Sources = true;
    QCOMPARE(MarkedPicture(form_->ShownField(), form_->State(), marks, QString()), saved);

    // "Сохранить картинку" stays the gray picture.
    const QString gray = dir.filePath(QStringLiteral("gray.png"));
    world_.dialogAnswers.push_back(gray);
    Trigger("NSave");
    QCOMPARE(QImage(gray, "PNG").format(), QImage::Format_Grayscale8);
}

void MarksTest::thePictureWithMarksCarriesTheTitleAndTheScale() {
    QVERIFY(form_->OpenSceneFile(
        QStringLiteral(VOLNARIS_RESOURCES_DIR "/experiments/14-young.volnaris")));
    Trigger("NTheoryLines");
    const QString title = QStringLiteral("Опыт Юнга");
    const TSimulationState& state = form_->State();
    const QImage saved = SaveMarked();
    const QImage shown = FieldOnScreen(*form_);
    // Two rows: the title and the scale.
    QCOMPARE(CaptionHeight(state, title), CaptionHeight(state, QString()) * 2 - 8);
    QCOMPARE(saved.height(), shown.height() + CaptionHeight(state, title));
    QCOMPARE(saved.copy(QRect(QPoint(0, 0), shown.size())), shown);
    TMarks marks = LinesMarks();
    marks.ScreenLine = form_->ScreenLineTool().Segment();
    QVERIFY(marks.ScreenLine.has_value());
    QCOMPARE(saved, MarkedPicture(form_->ShownField(), state, marks, title));
    const QImage untitled = MarkedPicture(form_->ShownField(), state, marks, QString());
    QCOMPARE(untitled.height(), shown.height() + CaptionHeight(state, QString()));
    // The title is written, and the scale below it is the untitled picture's.
    const int scaleRows = CaptionHeight(state, QString());
    QVERIFY(saved.copy(0, shown.height(), shown.width(), 20) !=
            untitled.copy(0, shown.height(), shown.width(), 20));
    QCOMPARE(saved.copy(0, saved.height() - scaleRows + 4, shown.width(), scaleRows - 4),
             untitled.copy(0, untitled.height() - scaleRows + 4, shown.width(), scaleRows - 4));
    QCOMPARE(CaptionScaleText(state), QStringLiteral("одно деление — λ = 6 пикс."));

    // Nothing to say under a field without sources or a title: the picture is the field.
    TSimulationState empty;
    empty.FieldWidth = 40;
    empty.FieldHeight = 30;
    QCOMPARE(CaptionHeight(empty, QString()), 0);
    QVERIFY(CaptionHeight(empty, title) > 0);
}

void MarksTest::theTheoryLinesSayWhyThereAreNone_data() {
    QTest::addColumn<QList<int>>("wavelengths");
    QTest::addColumn<int>("step");  // between the sources along x
    QTest::addColumn<QString>("why");
    const QString lead = QStringLiteral("Линии максимумов и минимумов: ");
    const QString noPair = lead + QStringLiteral("нет двух источников с одной длиной волны");
    QTest::newRow("no source") << QList<int>{} << 50 << noPair;
    QTest::newRow("one source") << QList<int>{12} << 50 << noPair;
    QTest::newRow("two wavelengths") << QList<int>{12, 16} << 50 << noPair;
    QTest::newRow("the selected one alone at its wavelength")
        << QList<int>{12, 12, 16} << 50
        << lead + QStringLiteral(
                      "у источника 3 нет другого с той же длиной волны, выберите "
                      "другой");
    QTest::newRow("two at one point")
        << QList<int>{12, 12} << 0 << lead + QStringLiteral("источники 2 и 1 стоят в одной точке");
    QTest::newRow("one wavelength") << QList<int>{12, 12} << 50 << QString();
    QTest::newRow("the selected one's wavelength among others")
        << QList<int>{12, 16, 16} << 50 << QString();
}

void MarksTest::theTheoryLinesSayWhyThereAreNone() {
    QFETCH(QList<int>, wavelengths);
    QFETCH(int, step);
    QFETCH(QString, why);
    int x = 80;
    for (const int len : wavelengths) {
        AddSource(*form_, x, 120, len, 10, 0);
        x += step;
    }
    const TSimulationState& state = form_->State();
    const std::vector<TTheoryLine> lines = TheoryLines(state);
    QCOMPARE(NoTheoryLinesText(state, lines, TheoryPartner(state, 0)), why);
    QCOMPARE(lines.empty(), !why.isEmpty());
    const QImage without = FieldOnScreen(*form_);
    Trigger("NTheoryLines");
    // The lines, or the reason there are none, over the field, as a saved picture has them.
    const QImage with = FieldOnScreen(*form_);
    QVERIFY(with != without);
    const TMarks marks = LinesMarks();
    QCOMPARE(with, MarkedPicture(form_->ShownField(), state, marks, QString())
                       .copy(QRect(QPoint(0, 0), with.size())));
    Trigger("NTheoryLines");
    QCOMPARE(FieldOnScreen(*form_), without);
}

void MarksTest::theTheoryLinesFollowTheSourcesTheSelectionAndTheField() {
    AddSource(*form_, 100, 120, 12, 10, 0);
    AddSource(*form_, 180, 110, 12, 10, 90);
    Trigger("NShowSources");
    Trigger("NTheoryLines");
    TMarks marks = LinesMarks();
    marks.Sources = true;
    // Lines worked out afresh for the state as it is, to compare with the ones kept.
    const auto drawnAfresh = [&] {
        const QImage shown = FieldOnScreen(*form_);
        return shown == MarkedPicture(form_->ShownField(), form_->State(), marks, QString())
                            .copy(QRect(QPoint(0, 0), shown.size()));
    };
    QVERIFY(drawnAfresh());
    QImage before = FieldOnScreen(*form_);
    Drag({100, 120}, {90, 150});  // the first source by its ring
    QCOMPARE(form_->State().Sources[1].Y, 150);
    QVERIFY(FieldOnScreen(*form_) != before);
    QVERIFY(drawnAfresh());

    before = FieldOnScreen(*form_);
    auto* list = Control<QListWidget>(*form_, "ListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(form_->State().SelIndex, 2);
    QVERIFY(FieldOnScreen(*form_) != before);
    QVERIFY(drawnAfresh());

    form_->resize(640, 560);
    QTRY_COMPARE(form_->State().FieldWidth, 640 - FieldOrigin.x());
    QVERIFY(drawnAfresh());
}

void MarksTest::aClickWithShiftOnASourcePicksThePair() {
    AddSource(*form_, 80, 120, 12, 10, 0);
    AddSource(*form_, 130, 120, 12, 10, 0);
    AddSource(*form_, 250, 120, 12, 10, 0);  // selected; 2 is the nearer
    AddSource(*form_, 200, 60, 16, 10, 0);   // another wavelength
    auto* list = Control<QListWidget>(*form_, "ListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QCOMPARE(form_->State().SelIndex, 3);
    Trigger("NTheoryLines");
    const auto pairedWith = [&](int partner) {
        const QImage shown = FieldOnScreen(*form_);
        return shown ==
               MarkedPicture(form_->ShownField(), form_->State(), LinesMarks(partner), QString())
                   .copy(QRect(QPoint(0, 0), shown.size()));
    };
    QVERIFY(pairedWith(2));
    QVERIFY(!pairedWith(1));

    const QString coordinates = Coordinates(*form_);
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::ShiftModifier, InWindow({82, 118}));
    QVERIFY(pairedWith(1));
    QCOMPARE(Coordinates(*form_), coordinates);  // the click was the pair's, not the marker's
    // The saved picture keeps the pair.
    QCOMPARE(SaveMarked(),
             MarkedPicture(form_->ShownField(), form_->State(), LinesMarks(1), QString()));

    // Not a partner (another wavelength, the selected one), nor a source: the click is a click.
    for (const QPoint at : {QPoint(200, 60), QPoint(250, 120), QPoint(30, 200)}) {
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::ShiftModifier, InWindow(at));
        QCOMPARE(Coordinates(*form_), QStringLiteral("%1;%2").arg(at.x()).arg(at.y()));
        QVERIFY(pairedWith(1));
    }
    // Without Shift a click on a source means what it always did.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({130, 120}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("130;120"));
    QVERIFY(pairedWith(1));

    // A pick is for the selected source: another selection pairs with its own nearest.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(form_->State().SelIndex, 2);
    QVERIFY(pairedWith(1));
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::ShiftModifier, InWindow({250, 120}));
    QVERIFY(pairedWith(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QCOMPARE(form_->State().SelIndex, 3);
    QVERIFY(pairedWith(2));

    // Sources 9 px apart, their rings overlapping: the one under the pointer is taken.
    QVERIFY(form_->OpenSceneFile(
        QStringLiteral(VOLNARIS_RESOURCES_DIR "/experiments/15-grating.volnaris")));
    QCOMPARE(form_->State().SelIndex, 5);
    QVERIFY(pairedWith(4));
    for (const int k : {1, 3, 2, 4}) {
        const TSource& s = form_->State().Sources[k];
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::ShiftModifier, InWindow({s.X, s.Y}));
        QVERIFY2(pairedWith(k), qPrintable(QString::number(k)));
    }
}

void MarksTest::theLegendHidesNoSourceNumberOrScreenLine_data() {
    QTest::addColumn<QString>("experiment");
    QTest::newRow("in phase") << QStringLiteral("02-in-phase");
    QTest::newRow("antiphase") << QStringLiteral("04-antiphase");
    QTest::newRow("Young") << QStringLiteral("14-young");
    QTest::newRow("grating") << QStringLiteral("15-grating");
    QTest::newRow("five in a row") << QStringLiteral("16-beam");
}

void MarksTest::theLegendHidesNoSourceNumberOrScreenLine() {
    QFETCH(QString, experiment);
    QVERIFY(form_->OpenSceneFile(QStringLiteral(VOLNARIS_RESOURCES_DIR "/experiments/") +
                                 experiment + QStringLiteral(".volnaris")));
    const TSimulationState& state = form_->State();
    std::vector<TSegment> avoid;
    if (const std::optional<TSegment> screen = form_->ScreenLineTool().Segment()) {
        avoid.push_back(*screen);
    }
    // Over the whole field, as a picture has it, and above the rows the window's strip covers.
    for (const int hidden : {0, 25}) {
        const std::vector<TTheoryLine> lines = TheoryLines(state, 0, hidden);
        QVERIFY(!lines.empty());
        const QRectF legend = TheoryLegendBox(state, lines, avoid, hidden);
        QVERIFY(QRectF(0, 0, state.FieldWidth, state.FieldHeight - hidden).contains(legend));
        for (int k = 1; k <= state.SourceCount; ++k) {
            const QPointF at(state.Sources[k].X + 0.5, state.Sources[k].Y + 0.5);
            const double reach = SourceRingRadius + 12;
            QVERIFY2(!legend.adjusted(-reach, -reach, reach, reach).contains(at),
                     qPrintable(QString::number(k)));
        }
        for (const TTheoryLine& line : lines) {
            QVERIFY2(!legend.intersects(TheoryLabelBox(line)),
                     qPrintable(QString::number(line.Number)));
            QVERIFY(TheoryLabelBox(line).center().y() < state.FieldHeight - hidden);
        }
        for (const TSegment& s : avoid) {
            QVERIFY(legend.bottom() < s.Y1 ||
                    legend.top() > s.Y1 + 1);  // the screen lines are rows
        }
    }
}

void MarksTest::theRulerAndTheScreenLineDifferInColour() {
    TSimulationState state;
    state.FieldWidth = 120;
    state.FieldHeight = 80;
    GrayImage gray(state.FieldWidth, state.FieldHeight);
    for (int y = 0; y < gray.height(); ++y) {
        std::fill_n(gray.row(y), gray.width(), std::uint8_t{128});
    }
    TMarks marks;
    marks.ScreenLine = TSegment{10, 20, 100, 20};
    marks.Ruler = TSegment{10, 60, 100, 60};
    const QImage picture = MarkedPicture(GrayView::of(gray), state, marks, QString());
    const QColor screen = picture.pixelColor(50, 20);
    const QColor ruler = picture.pixelColor(50, 60);
    const auto apart = [](const QColor& a, const QColor& b) {
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    QVERIFY2(apart(screen, ruler) > 200, qPrintable(screen.name() + " " + ruler.name()));
    // Both light enough to stand out on mid-gray; their dark edges do on light waves.
    for (const QColor& c : {screen, ruler}) {
        QVERIFY2(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() > 128 + 60,
                 qPrintable(c.name()));
    }
}

void MarksTest::theRulerIsPlacedByADragAndItsEndsDraggedAgain() {
    AddSource(*form_, 150, 120, 10, 10, 0);
    const QImage without = FieldOnScreen(*form_);
    Trigger("NRuler");
    QCOMPARE(form_->Ruler().Segment(), std::nullopt);
    QCOMPARE(FieldOnScreen(*form_), without);

    Drag({20, 30}, {50, 70});  // 3-4-5: five wavelengths
    QCOMPARE(form_->Ruler().Segment(), std::optional(TSegment{20, 30, 50, 70}));
    QVERIFY(FieldOnScreen(*form_) != without);
    // Either end, taken a few pixels off it; the other end stays.
    Drag({52, 68}, {80, 70});
    QCOMPARE(form_->Ruler().Segment(), std::optional(TSegment{20, 30, 78, 72}));
    Drag({19, 31}, {10, 10});
    QCOMPARE(form_->Ruler().Segment(), std::optional(TSegment{11, 9, 78, 72}));
    // An end dragged off the field stops at its edge.
    Drag({78, 72}, {-40, 5000});
    QCOMPARE(form_->Ruler().Segment(),
             std::optional(TSegment{11, 9, 0, form_->State().FieldHeight - 1}));

    Trigger("NRuler");
    QCOMPARE(form_->Ruler().Segment(), std::nullopt);
    QCOMPARE(FieldOnScreen(*form_), without);
    // Off, a drag is the old drag again: the coordinates go to its end.
    Drag({20, 30}, {50, 70});
    QCOMPARE(form_->Ruler().Segment(), std::nullopt);
    QCOMPARE(Coordinates(*form_), QStringLiteral("50;70"));
}

void MarksTest::aClickWithTheRulerOnKeepsItsMeaning() {
    AddSource(*form_, 150, 120, 10, 10, 0);
    Trigger("NRuler");
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({30, 40}));
    QCOMPARE(form_->Ruler().Segment(), std::nullopt);
    QCOMPARE(Coordinates(*form_), QStringLiteral("30;40"));
    Drag({20, 30}, {50, 70});
    // Away from its ends, a press is not the ruler's.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow({35, 50}));
    QCOMPARE(Coordinates(*form_), QStringLiteral("35;50"));
    QCOMPARE(form_->Ruler().Segment(), std::optional(TSegment{20, 30, 50, 70}));
}

void MarksTest::aCancelledSaveWithMarksWritesNothing() {
    AddSource(*form_, 150, 120, 10, 10, 0);
    Trigger("NShowSources");
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());  // where a name the dialog offers would lead
    world_.dialogAnswers.push_back(QString());
    Trigger("NSaveMarked");
    QDir::setCurrent(before);
    QCOMPARE(world_.dialogOffered.size(), std::size_t{1});
    QVERIFY(world_.messages.empty());
    QVERIFY(QDir(dir.path()).isEmpty());
}

void MarksTest::theRulerWritesADecimalComma_data() {
    QTest::addColumn<TSegment>("segment");
    QTest::addColumn<double>("wavelength");
    QTest::addColumn<QString>("text");
    QTest::newRow("3-4-5")
        << TSegment{20, 30, 50, 70} << 10.0
        << QStringLiteral(
               "50,0 пикс. = 5,00 λ\nφ = 36,9° от вертикали, sin φ = 0,600\n53,1° от горизонтали");
    QTest::newRow("fringe spacing")
        << TSegment{126, 210, 167, 210} << 12.0
        << QStringLiteral(
               "41,0 пикс. = 3,42 λ\nφ = 90,0° от вертикали, sin φ = 1,000\n0,0° от горизонтали");
    QTest::newRow("upright, drawn upwards")
        << TSegment{50, 90, 50, 30} << 12.0
        << QStringLiteral(
               "60,0 пикс. = 5,00 λ\nφ = 0,0° от вертикали, sin φ = 0,000\n90,0° от горизонтали");
    QTest::newRow("a point has no angle")
        << TSegment{7, 7, 7, 7} << 12.0 << QStringLiteral("0,0 пикс.");
    QTest::newRow("diagonal, no selection")
        << TSegment{0, 0, 1, 1} << 0.0
        << QStringLiteral("1,4 пикс.\nφ = 45,0° от вертикали, sin φ = 0,707\n45,0° от горизонтали");
}

void MarksTest::theRulerWritesADecimalComma() {
    QFETCH(TSegment, segment);
    QFETCH(double, wavelength);
    QFETCH(QString, text);
    QCOMPARE(RulerText(MeasureRuler(segment, wavelength)), text);
}

void MarksTest::theMarksTextKeepsItsSizeOnAZoomedField_data() {
    QTest::addColumn<QString>("mark");
    QTest::newRow("the lines' numbers and legend") << QStringLiteral("lines");
    QTest::newRow("the ruler's length") << QStringLiteral("ruler");
    QTest::newRow("the sources' numbers") << QStringLiteral("rings");
    QTest::newRow("why there are no lines") << QStringLiteral("notice");
}

void MarksTest::theMarksTextKeepsItsSizeOnAZoomedField() {
    QFETCH(QString, mark);
    AddSource(*form_, 150, 100, 12, 10, 0);
    AddSource(*form_, 180, 100, mark == QStringLiteral("notice") ? 13 : 12, 10, 0);
    const TSimulationState& state = form_->State();
    TMarks marks;
    marks.TheoryLines = mark == QStringLiteral("lines") || mark == QStringLiteral("notice");
    marks.Sources = mark == QStringLiteral("rings");
    if (mark == QStringLiteral("ruler")) {
        marks.Ruler = TSegment{60, 170, 260, 170};
    }
    // The white of the text's boxes and of the numbers on the sources' badges, which nothing
    // else over a gray field has.
    const auto white = [&](int zoom) {
        QImage field(state.FieldWidth * zoom, state.FieldHeight * zoom, QImage::Format_RGB32);
        field.fill(QColor(128, 128, 128));
        QPainter painter(&field);
        painter.scale(zoom, zoom);
        PaintMarks(painter, state, marks);
        painter.end();
        int count = 0;
        for (int y = 0; y < field.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(field.constScanLine(y));
            for (int x = 0; x < field.width(); ++x) {
                count += qRed(row[x]) > 230 && qGreen(row[x]) > 230 && qBlue(row[x]) > 230;
            }
        }
        return count;
    };
    const int once = white(1);
    QVERIFY(once > 0);
    for (const int zoom : {2, 3}) {
        // The same text at the same size, not zoom² as much of it.
        const int zoomed = white(zoom);
        QVERIFY2(
            zoomed > once * 2 / 3 && zoomed < once * 3 / 2,
            qPrintable(
                QStringLiteral("×%1: %2 white pixels, ×1: %3").arg(zoom).arg(zoomed).arg(once)));
    }
}

QTEST_MAIN(MarksTest)
#include "MarksTest.moc"
