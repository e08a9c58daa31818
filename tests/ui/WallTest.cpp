// "Стенка": the wall drawn on the field, the field rendered with it as volnaris-render renders
// the same --wall, its marks, the scenes, the explorer, the sound and the theory lines beside it.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstring>

#include "FormFixture.h"
#include "RenderRun.h"
#include "SceneWriter.h"
#include "SourceTable.h"
#include "WindowDrag.h"
#include "explorer/PointExplorer.h"
#include "marks/Marks.h"
#include "marks/TheoryLineMarks.h"
#include "measure/TheoryLines.h"
#include "platform/CheckBox.h"
#include "sound/PointSound.h"
#include "tools/WallTool.h"

using namespace volnaris;
using namespace volnaris::testing;

Q_DECLARE_METATYPE(volnaris::TWallEnd)

namespace {

/** The picture's own gray at (x, y), as the field paints it without marks. */
QRgb GrayAt(const GrayView& view, int x, int y) {
    const int g = view.pixels[y * view.stride + x];
    return qRgb(g, g, g);
}

const char* EndItem(TWallEnd end) {
    return end == TWallEnd::Fixed  ? "NWallFixed"
           : end == TWallEnd::Free ? "NWallFree"
                                   : "NWallAbsorbing";
}

}  // namespace

class WallTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theWallDrawnIsTheFieldsAsTheRendererHasIt_data();
    void theWallDrawnIsTheFieldsAsTheRendererHasIt();
    void theBandLiesBeyondTheWallAndTheSavedPictureShowsIt();
    void aSceneBringsItsWallAndOneWithoutTakesItAway();
    void aZoomThatMovesTheSceneMovesTheWall();
    void theExplorerListsEachImageAsSuch();
    void theSoundHearsTheWall();
    void theTheoryLinesStandOnlyWhereTheyHold_data();
    void theTheoryLinesStandOnlyWhereTheyHold();

private:
    QPoint InWindow(QPoint fieldPoint) const { return FieldPointInWindow(*form_, fieldPoint); }
    void Trigger(const char* action) { Control<QAction>(*form_, action)->trigger(); }
    void Drag(QPoint from, QPoint to) {
        DragInWindow(form_->windowHandle(), InWindow(from), InWindow(to));
    }
    /** The sources the tests add, as a scene of the window's field. */
    TScene SceneOf(std::optional<TWall> wall) const;
    /** volnaris-render's picture of `scene` equals the window's frame, row by row. */
    void CheckFieldIsTheRenderers(const TScene& scene) const;
    /** The field as the window paints it, without the widgets lying over it. */

    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void WallTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
    AddSource(*form_, 120, 100, 12, 10, 0);
    AddSource(*form_, 200, 60, 16, 7, 90);
}

void WallTest::cleanup() {
    form_.reset();
}

TScene WallTest::SceneOf(std::optional<TWall> wall) const {
    const TSimulationState& s = form_->State();
    TScene scene;
    const std::span<const TSource> sources = UsedSources(s);
    scene.Sources.assign(sources.begin(), sources.end());
    scene.FieldWidth = s.FieldWidth;
    scene.FieldHeight = s.FieldHeight;
    scene.Wall = wall;
    return scene;
}

void WallTest::CheckFieldIsTheRenderers(const TScene& scene) const {
    QTemporaryDir dir;
    const std::string png = dir.filePath(QStringLiteral("cli.png")).toStdString();
    const RenderRun run = render(with(OptionsOf(scene), {"-o", png}));
    QCOMPARE(run.status, 0);
    const QImage rendered(QString::fromStdString(png), "PNG");
    const TSimulationState& s = form_->State();
    QCOMPARE(rendered.size(), QSize(s.FieldWidth, s.FieldHeight));
    for (int y = 0; y < s.FieldHeight; ++y) {
        QVERIFY2(std::memcmp(rendered.constScanLine(y), s.FieldImage.row(y),
                             static_cast<std::size_t>(s.FieldWidth)) == 0,
                 qPrintable(QStringLiteral("row %1").arg(y)));
    }
}

void WallTest::theWallDrawnIsTheFieldsAsTheRendererHasIt_data() {
    QTest::addColumn<TWallEnd>("end");
    QTest::newRow("fixed") << TWallEnd::Fixed;
    QTest::newRow("free") << TWallEnd::Free;
    QTest::newRow("absorbing") << TWallEnd::Absorbing;
}

void WallTest::theWallDrawnIsTheFieldsAsTheRendererHasIt() {
    QFETCH(TWallEnd, end);
    auto* item = Control<QAction>(*form_, "NWall");
    QVERIFY(!item->isChecked());
    QVERIFY(Control<QAction>(*form_, "NWallFixed")->isChecked());
    Trigger("NWall");
    QVERIFY(item->isChecked());
    QCOMPARE(form_->State().Wall, std::nullopt);
    // Drawn like the ruler: pressed at one end, let go at the other.
    Drag({30, 180}, {300, 150});
    const TWall fixed{TSegment{30, 180, 300, 150}, TWallEnd::Fixed};
    QCOMPARE(form_->WallTool().Segment(), std::optional(fixed.Line));
    QCOMPARE(form_->State().Wall, std::optional(fixed));
    CheckFieldIsTheRenderers(SceneOf(fixed));

    // Another end: the field follows at once.
    Trigger(EndItem(end));
    const TWall chosen{fixed.Line, end};
    QCOMPARE(form_->State().Wall, std::optional(chosen));
    CheckFieldIsTheRenderers(SceneOf(chosen));

    // An end dragged elsewhere moves the wall.
    Drag({300, 150}, {310, 40});
    const TWall moved{TSegment{30, 180, 310, 40}, end};
    QCOMPARE(form_->State().Wall, std::optional(moved));
    CheckFieldIsTheRenderers(SceneOf(moved));
    // And on a frame later too, as the renderer's --frame has it.
    Control<QPushButton>(*form_, "BtnInc")->click();
    TScene later = SceneOf(moved);
    later.Frame = 1;
    CheckFieldIsTheRenderers(later);
    Control<QPushButton>(*form_, "BtnDec")->click();

    // Unticked, the wall goes and the field is the one without it.
    Trigger("NWall");
    QVERIFY(!item->isChecked());
    QCOMPARE(form_->WallTool().Segment(), std::nullopt);
    QCOMPARE(form_->State().Wall, std::nullopt);
    CheckFieldIsTheRenderers(SceneOf(std::nullopt));
    // The end chosen stays for the next wall.
    QVERIFY(Control<QAction>(*form_, EndItem(end))->isChecked());
}

void WallTest::theBandLiesBeyondTheWallAndTheSavedPictureShowsIt() {
    const QImage before = FieldOnScreen(*form_);
    Trigger("NWall");
    // Across the field along row 140: the sources above it, the medium on their side.
    Drag({0, 140}, {320, 140});
    QVERIFY(form_->State().Wall.has_value());
    const QImage shown = FieldOnScreen(*form_);
    const GrayView gray = form_->ShownField();
    int beyond = 0;
    int medium = 0;
    for (int x = 20; x < 300; ++x) {
        for (int y = 143; y <= 148; ++y) {
            beyond += shown.pixel(x, y) != GrayAt(gray, x, y);
        }
        for (int y = 130; y <= 136; ++y) {
            medium += shown.pixel(x, y) != GrayAt(gray, x, y);
        }
    }
    QVERIFY2(beyond > 280 * 6 / 2, qPrintable(QString::number(beyond)));
    QCOMPARE(medium, 0);
    QVERIFY(shown != before);

    // The saved picture with marks is what the field shows.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("marked.png"));
    world_.dialogAnswers.push_back(name);
    Trigger("NSaveMarked");
    QVERIFY(world_.messages.empty());
    const QImage saved = QImage(name, "PNG").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.copy(QRect(QPoint(0, 0), shown.size())), shown);
    TMarks marks;
    marks.Wall = form_->State().Wall;
    QCOMPARE(MarkedPicture(form_->ShownField(), form_->State(), marks, QString()), saved);
}

void WallTest::aSceneBringsItsWallAndOneWithoutTakesItAway() {
    TScene scene = SceneOf(TWall{TSegment{10, 20, 40, 200}, TWallEnd::Free});
    QVERIFY(form_->OpenSceneText(SceneText(scene)));
    QVERIFY(world_.messages.empty());
    QVERIFY(Control<QAction>(*form_, "NWall")->isChecked());
    QVERIFY(Control<QAction>(*form_, "NWallFree")->isChecked());
    QVERIFY(!Control<QAction>(*form_, "NWallFixed")->isChecked());
    QCOMPARE(form_->WallTool().Segment(), std::optional(TSegment{10, 20, 40, 200}));
    QCOMPARE(form_->State().Wall, scene.Wall);
    CheckFieldIsTheRenderers(scene);
    // A restart for another scale takes the end chosen along with the scene's wall.
    QVERIFY(form_->WindowStateText().find("NWallFree") != std::string::npos);

    scene.Wall.reset();
    QVERIFY(form_->OpenSceneText(SceneText(scene)));
    QVERIFY(!Control<QAction>(*form_, "NWall")->isChecked());
    QCOMPARE(form_->WallTool().Segment(), std::nullopt);
    QCOMPARE(form_->State().Wall, std::nullopt);
    CheckFieldIsTheRenderers(scene);
}

void WallTest::aZoomThatMovesTheSceneMovesTheWall() {
    Trigger("NWall");
    Drag({250, 10}, {250, 200});
    const TSegment drawn{250, 10, 250, 200};
    QCOMPARE(form_->State().Wall->Line, drawn);
    const int x = form_->State().Sources[1].X;
    Trigger("NZoom2");
    // The sources moved into the smaller field; the wall goes along with them.
    const int dx = form_->State().Sources[1].X - x;
    const int dy = form_->State().Sources[1].Y - 100;
    QVERIFY(dx != 0 || dy != 0);
    QCOMPARE(form_->State().Wall->Line,
             (TSegment{drawn.X1 + dx, drawn.Y1 + dy, drawn.X2 + dx, drawn.Y2 + dy}));
}

void WallTest::theExplorerListsEachImageAsSuch() {
    Trigger("NWall");
    Drag({0, 150}, {320, 150});
    QTest::mouseMove(form_->windowHandle(), InWindow({160, 130}));
    Trigger("NExplorer");
    const QTableWidget* table = form_->Explorer()->Table();
    QCOMPARE(table->rowCount(), 4);
    const QStringList numbers{"1", "2", "1′ отражение", "2′ отражение"};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(table->item(row, 0)->text(), numbers[row]);
    }
    // The image of (120, 100) in row 150 stands at (120, 200): r from (160, 130) is its distance.
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("80,62"));
    auto* place = form_->Explorer()->findChild<QLabel*>(QStringLiteral("LabelPlace"));
    QVERIFY(!place->text().contains(QStringLiteral("за стенкой")));
    QTest::mouseMove(form_->windowHandle(), InWindow({160, 200}));
    QCOMPARE(place->text(), QStringLiteral("Точка за стенкой: там среда покоится."));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("0"));
}

void WallTest::theSoundHearsTheWall() {
    QTest::mouseMove(form_->windowHandle(), InWindow({120, 150}));
    QCOMPARE(form_->PointSound()->Scene().Wall, std::nullopt);
    Trigger("NWall");
    Drag({0, 150}, {320, 150});
    QCOMPARE(form_->PointSound()->Scene().Wall, form_->State().Wall);
    // On a fixed wall's own line the medium is held: the point is silent.
    QVERIFY(VoicesAt(form_->PointSound()->Scene())[12].Amplitude == 0);
    // While animating, a new end reaches the sound at once.
    Control<platform::TCheckBox>(*form_, "CheckAnim")->click();
    Trigger("NWallFree");
    QCOMPARE(form_->PointSound()->Scene().Wall->End, TWallEnd::Free);
    QVERIFY(VoicesAt(form_->PointSound()->Scene())[12].Amplitude > 0);
    Trigger("NWall");
    QCOMPARE(form_->PointSound()->Scene().Wall, std::nullopt);
    Control<platform::TCheckBox>(*form_, "CheckAnim")->click();
}

void WallTest::theTheoryLinesStandOnlyWhereTheyHold_data() {
    QTest::addColumn<TWallEnd>("end");
    QTest::addColumn<int>("wallY");
    QTest::addColumn<QString>("why");
    const QString lead = QStringLiteral("Линии максимумов и минимумов: ");
    const QString reflects = lead + QStringLiteral(
                                        "стенка отражает волны, к источникам добавились их "
                                        "отражения, и линии одной пары картину не описывают");
    QTest::newRow("fixed") << TWallEnd::Fixed << 170 << reflects;
    QTest::newRow("free") << TWallEnd::Free << 170 << reflects;
    QTest::newRow("absorbing, both sources before it") << TWallEnd::Absorbing << 170 << QString();
    // The first source, below the wall, puts the medium there; the second stands above it.
    QTest::newRow("absorbing, a source beyond it")
        << TWallEnd::Absorbing << 80
        << lead + QStringLiteral("источник 2 за стенкой, его волны в среду не приходят");
}

void WallTest::theTheoryLinesStandOnlyWhereTheyHold() {
    QFETCH(TWallEnd, end);
    QFETCH(int, wallY);
    QFETCH(QString, why);
    // A pair of one wavelength, the third (selected) and the second.
    AddSource(*form_, 160, 120, 16, 7, 0);
    Trigger("NTheoryLines");
    const TSimulationState& s = form_->State();
    QVERIFY(!TheoryLines(s).empty());
    Trigger(EndItem(end));
    Trigger("NWall");
    Drag({0, wallY}, {320, wallY});
    const std::vector<TTheoryLine> lines = TheoryLines(s);
    QCOMPARE(NoTheoryLinesText(s, lines, TheoryPartner(s, 0)), why);
    QCOMPARE(lines.empty(), !why.isEmpty());
    // What the field shows is what a saved picture with marks has, the reason or the lines.
    const QRect field = Control<QWidget>(*form_, "PaintBox")->geometry();
    const QRect strip = Control<QWidget>(*form_, "CoolBar1")->geometry();
    TMarks marks;
    marks.TheoryLines = true;
    marks.HiddenRows = std::max(field.bottom() - strip.top() + 1, 0);
    QVERIFY(wallY + 40 < s.FieldHeight - marks.HiddenRows);
    marks.Wall = s.Wall;
    const QImage shown = FieldOnScreen(*form_);
    QCOMPARE(shown, MarkedPicture(form_->ShownField(), s, marks, QString())
                        .copy(QRect(QPoint(0, 0), shown.size())));
    if (why.isEmpty()) {
        // Beyond the absorbing wall and its band the lines stop: the field there is the picture,
        // but for the legend wherever it stands.
        const GrayView gray = form_->ShownField();
        const QRect legend =
            TheoryLegendBox(s, lines, {}, marks.HiddenRows).toAlignedRect().adjusted(-2, -2, 2, 2);
        int compared = 0;
        for (int y = wallY + 12; y < s.FieldHeight - marks.HiddenRows; ++y) {
            for (int x = 0; x < s.FieldWidth; ++x) {
                if (!legend.contains(x, y)) {
                    QCOMPARE(shown.pixel(x, y), GrayAt(gray, x, y));
                    ++compared;
                }
            }
        }
        QVERIFY(compared > 20 * s.FieldWidth);
        // Before the wall the lines are drawn.
        int coloured = 0;
        for (int y = 0; y < wallY - 12; ++y) {
            for (int x = 0; x < s.FieldWidth; ++x) {
                coloured += shown.pixel(x, y) != GrayAt(gray, x, y);
            }
        }
        QVERIFY(coloured > 1000);
    }
}

QTEST_MAIN(WallTest)
#include "WallTest.moc"
