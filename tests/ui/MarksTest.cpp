// The theory lines and the ruler over the field, and the picture saved with the marks (the
// screen line too): it is what the field shows, pixel for pixel. Mouse input goes through the
// window.
#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "FormFixture.h"
#include "WindowDrag.h"
#include "marks/Marks.h"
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
    void theTheoryLinesNeedTwoSourcesOfOneWavelength_data();
    void theTheoryLinesNeedTwoSourcesOfOneWavelength();
    void theTheoryLinesFollowTheSourcesTheSelectionAndTheField();
    void theRulerIsPlacedByADragAndItsEndsDraggedAgain();
    void aClickWithTheRulerOnKeepsItsMeaning();
    void aCancelledSaveWithMarksWritesNothing();

private:
    QPoint InWindow(QPoint fieldPoint) const { return FieldPointInWindow(*form_, fieldPoint); }
    QWindow* Window() const { return form_->windowHandle(); }
    void Trigger(const char* action) { Control<QAction>(*form_, action)->trigger(); }
    void Drag(QPoint from, QPoint to) { DragInWindow(Window(), InWindow(from), InWindow(to)); }
    /** The field as the window paints it, without the widgets lying over it. */
    QImage ShownField();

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

QImage MarksTest::ShownField() {
    const TSimulationState& s = form_->State();
    QImage shown(s.FieldWidth, s.FieldHeight, QImage::Format_RGB32);
    shown.fill(Qt::magenta);
    form_->centralWidget()->render(&shown, QPoint(0, 0), QRegion(QRect(FieldOrigin, shown.size())),
                                   QWidget::DrawWindowBackground);
    return shown;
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
    const QImage shown = ShownField();
    QCOMPARE(saved.size(), shown.size());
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
    TMarks marks;
    marks.TheoryLines = true;
    marks.ScreenLine = TSegment{10, 30, 300, 70};
    marks.Ruler = TSegment{40, 200, 100, 230};
    marks.Sources = true;
    QCOMPARE(MarkedPicture(form_->ShownField(), form_->State(), marks), saved);

    // "Сохранить картинку" stays the gray picture.
    const QString gray = dir.filePath(QStringLiteral("gray.png"));
    world_.dialogAnswers.push_back(gray);
    Trigger("NSave");
    QCOMPARE(QImage(gray, "PNG").format(), QImage::Format_Grayscale8);
}

void MarksTest::theTheoryLinesNeedTwoSourcesOfOneWavelength_data() {
    QTest::addColumn<QList<int>>("wavelengths");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("one source") << QList<int>{12} << false;
    QTest::newRow("two wavelengths") << QList<int>{12, 16} << false;
    QTest::newRow("one wavelength") << QList<int>{12, 12} << true;
    QTest::newRow("the selected one's wavelength among others") << QList<int>{12, 16, 16} << true;
}

void MarksTest::theTheoryLinesNeedTwoSourcesOfOneWavelength() {
    QFETCH(QList<int>, wavelengths);
    QFETCH(bool, drawn);
    int x = 80;
    for (const int len : wavelengths) {
        AddSource(*form_, x, 120, len, 10, 0);
        x += 50;
    }
    const QImage without = ShownField();
    Trigger("NTheoryLines");
    QCOMPARE(ShownField() != without, drawn);
    Trigger("NTheoryLines");
    QCOMPARE(ShownField(), without);
}

void MarksTest::theTheoryLinesFollowTheSourcesTheSelectionAndTheField() {
    AddSource(*form_, 100, 120, 12, 10, 0);
    AddSource(*form_, 180, 110, 12, 10, 90);
    Trigger("NShowSources");
    Trigger("NTheoryLines");
    TMarks marks;
    marks.TheoryLines = true;
    marks.Sources = true;
    // Lines worked out afresh for the state as it is, to compare with the ones kept.
    const auto drawnAfresh = [&] {
        return ShownField() == MarkedPicture(form_->ShownField(), form_->State(), marks);
    };
    QVERIFY(drawnAfresh());
    QImage before = ShownField();
    Drag({100, 120}, {90, 150});  // the first source by its ring
    QCOMPARE(form_->State().Sources[1].Y, 150);
    QVERIFY(ShownField() != before);
    QVERIFY(drawnAfresh());

    before = ShownField();
    auto* list = Control<QListWidget>(*form_, "ListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(form_->State().SelIndex, 2);
    QVERIFY(ShownField() != before);
    QVERIFY(drawnAfresh());

    form_->resize(640, 560);
    QTRY_COMPARE(form_->State().FieldWidth, 640 - FieldOrigin.x());
    QVERIFY(drawnAfresh());
}

void MarksTest::theRulerIsPlacedByADragAndItsEndsDraggedAgain() {
    AddSource(*form_, 150, 120, 10, 10, 0);
    const QImage without = ShownField();
    Trigger("NRuler");
    QCOMPARE(form_->Ruler().Segment(), std::nullopt);
    QCOMPARE(ShownField(), without);

    Drag({20, 30}, {50, 70});  // 3-4-5: five wavelengths
    QCOMPARE(form_->Ruler().Segment(), std::optional(TSegment{20, 30, 50, 70}));
    QVERIFY(ShownField() != without);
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
    QCOMPARE(ShownField(), without);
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

QTEST_MAIN(MarksTest)
#include "MarksTest.moc"
