// When a source is switched on and how many periods it sends, typed into the editor's "Запуск…"
// dialog: what "Добавить" and "Изменить" take, what the list and the fields show, and the
// picture volnaris-render draws from the same --source fields.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "FormFixture.h"
#include "RenderRun.h"
#include "SceneArguments.h"
#include "panels/SourceEditor.h"
#include "panels/StartDialog.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

// Replaces an edit's text by keys, as a user selects it and types over it.
void TypeInto(QLineEdit* edit, const QString& text) {
    // Keys are used instead of setText() so that the edit handles them as real typing. Delete
    // comes first because an empty text sends no keys and would otherwise leave the old value
    // standing.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void TypeSource(const TMainForm& form, const QStringList& fields) {
    // The order is that of the first five --source fields, so one list of strings reads the same
    // way in both places. The caller must give at least five.
    const char* names[] = {"EditX", "EditY", "EditLen", "EditAmp", "EditPhi"};
    for (int i = 0; i < 5; ++i) {
        TypeInto(Control<QLineEdit>(form, names[i]), fields[i]);
    }
}

TStartDialog* OpenStartDialog(const TMainForm& form) {
    // The dialog is looked for straight after click(), so the button must open it without waiting
    // for it to close.
    Control<QPushButton>(form, "ButtonStart")->click();
    auto* dialog = form.findChild<TStartDialog*>(QStringLiteral("StartDialog"));
    // A dialog closed earlier can still be a child of the form, so finding it is not enough; it
    // must be visible.
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

// Opens "Запуск…", sets the box and types both fields; gives the dialog after OK.
TStartDialog* TypeStart(const TMainForm& form, bool on, const QString& start,
                        const QString& periods) {
    TStartDialog* dialog = OpenStartDialog(form);
    if (dialog == nullptr) {
        return nullptr;
    }
    auto* check = dialog->findChild<QCheckBox*>(QStringLiteral("CheckStart"));
    // A click toggles the box, so it is made only when the box is not yet as wanted.
    if (check->isChecked() != on) {
        // The point lies near the left edge, over the box itself. A QCheckBox takes clicks only on
        // its box and text, and the middle of a stretched one may lie beyond both.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    }
    // With the box unticked the start field is disabled and takes no keys, so the start argument
    // is then ignored.
    if (on) {
        TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("EditStart")), start);
    }
    TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("EditPeriods")), periods);
    // Refused values keep the dialog open, so a pointer returned from here means only that the
    // dialog was opened, not that its values were taken.
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    return dialog;
}

QStringList Lines(const TMainForm& form) {
    QStringList lines;
    auto* list = Control<QListWidget>(form, "ListBox");
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

TSource SourceOf(const std::string& fields) {
    TScene scene;
    // ReadSourceArgument gives the reason for a refusal, and an empty string when it has added the
    // source to the scene. After a refusal a default source is returned, so front() is never
    // called on an empty list.
    const std::string refused = ReadSourceArgument(fields, scene);
    return refused.empty() ? scene.Sources.front() : TSource{};
}

bool ShowsPicture(const TMainForm& form, const QImage& picture) {
    const GrayView shown = form.ShownField();
    // A picture that could not be loaded is 0 by 0 and is turned down here, before any row is
    // read.
    if (picture.size() != QSize(shown.width, shown.height)) {
        return false;
    }
    for (int y = 0; y < shown.height; ++y) {
        // The two images may pad their rows differently, so each row is found by its own stride
        // and only the visible width is compared.
        if (std::memcmp(shown.pixels + y * shown.stride, picture.constScanLine(y),
                        static_cast<std::size_t>(shown.width)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The tests type into the editor and its dialog, press the buttons, and compare the stored sources
// with those read from the renderer's argument text. The dialog's values reach a source in two
// steps: OK hands them to the editor, then "Добавить" or "Изменить" stores them.
class SourceStartTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedStartAndPulseGiveTheRenderersSourcesAndPicture();
    void aSourceLeftAloneAlwaysRuns();
    void invalidValuesAreSaidAndChangeNothing_data();
    void invalidValuesAreSaidAndChangeNothing();
    void boundsAndAnEmptyPulseAreTaken();
    void selectingShowsThemAndEditTakesThem();
    void cancelKeepsWhatTheFieldsHeld();

private:
    // Outlives the form, which is declared after it, and collects the messages the form would
    // show.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void SourceStartTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void SourceStartTest::cleanup() {
    form_.reset();
}

void SourceStartTest::typedStartAndPulseGiveTheRenderersSourcesAndPicture() {
    // A pulse of three periods from frame 0 on the left, a source switched on at frame 40 on
    // the right: at frame 60 the right one's front has gone 10 pixels, the pulse 30.
    TypeSource(*form_, {"100", "128", "12", "10", "0"});
    QVERIFY(TypeStart(*form_, true, "0", "3") != nullptr);
    Control<QPushButton>(*form_, "ButtonAdd")->click();
    TypeSource(*form_, {"240", "128", "9", "7", "90"});
    // Zero periods means no pulse: once switched on, the source goes on sending.
    QVERIFY(TypeStart(*form_, true, "40", "0") != nullptr);
    Control<QPushButton>(*form_, "ButtonAdd")->click();
    // Frames count from 0, so sixty presses reach the frame 60 that the renderer is asked for
    // below. A front goes half a pixel a frame: 60 / 2 = 30 for the left source, (60 − 40) / 2 =
    // 10 for the right.
    for (int i = 0; i < 60; ++i) {
        Control<QPushButton>(*form_, "BtnInc")->click();
    }
    QVERIFY(world_.messages.empty());

    const TSimulationState& s = form_->State();
    QCOMPARE(s.SourceCount, 2);
    QCOMPARE(s.Sources[1], SourceOf("100,128,12,10,0,0,3"));
    // The seventh field is left out, which must equal the 0 typed for the periods.
    QCOMPARE(s.Sources[2], SourceOf("240,128,9,7,90,40"));
    // A line gets t₀ only for a source with a start and N only for one with a pulse.
    QCOMPARE(Lines(*form_),
             (QStringList{"(100;128) λ=12 h=10 Δφ=0 t₀=0 N=3", "(240;128) λ=9 h=7 Δφ=90 t₀=40"}));

    QTemporaryDir dir;
    const auto rendered = [&](const std::string& left, const std::string& right) {
        const std::string path = dir.filePath(QStringLiteral("cli.png")).toStdString();
        // The size must be that of the form's field, since ShowsPicture refuses any other.
        const RenderRun run = render({"--size", "334x256", "--frame", "60", "--source", left,
                                      "--source", right, "-o", path});
        // Both calls write to the same path, so the picture is read into memory before the next
        // run replaces it.
        return run.status == 0 ? QImage(QString::fromStdString(path), "PNG") : QImage();
    };
    QVERIFY(ShowsPicture(*form_, rendered("100,128,12,10,0,0,3", "240,128,9,7,90,40")));
    // The same sources always on draw another picture: the fields were taken.
    QVERIFY(!ShowsPicture(*form_, rendered("100,128,12,10,0", "240,128,9,7,90")));
}

void SourceStartTest::aSourceLeftAloneAlwaysRuns() {
    auto* button = Control<QPushButton>(*form_, "ButtonStart");
    const QString hint = QStringLiteral("Включить источник с заданного кадра или послать импульс");
    QCOMPARE(button->toolTip(), hint);
    TypeSource(*form_, {"148", "128", "12", "10", "0"});
    Control<QPushButton>(*form_, "ButtonAdd")->click();
    // Opening the dialog and pressing OK on what it offers changes nothing either.
    for (int i = 0; i < 7; ++i) {
        // Seven steps put frame 7 on the field, so the start that the dialog offers can be told
        // from a plain 0.
        Control<QPushButton>(*form_, "BtnInc")->click();
    }
    TStartDialog* dialog = OpenStartDialog(*form_);
    QVERIFY(dialog != nullptr);
    QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("CheckStart"))->isChecked());
    auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("EditStart"));
    QVERIFY(!start->isEnabled());
    // The current frame is only an offer: with the box unticked, OK does not store it, and the
    // second source below is equal to the first.
    QCOMPARE(start->text(), QStringLiteral("7"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("LabelNow"))->text(),
             QStringLiteral("Сейчас на поле кадр 7"));
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("EditPeriods"))->text(),
             QStringLiteral("0"));
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    QVERIFY(!dialog->isVisible());
    // The editors still hold the values of the source just added, so nothing has to be typed
    // again.
    Control<QPushButton>(*form_, "ButtonAdd")->click();

    const TSimulationState& s = form_->State();
    QCOMPARE(s.Sources[1], MakeSource(148, 128, 12, 10, 0));
    QCOMPARE(s.Sources[2], MakeSource(148, 128, 12, 10, 0));
    QCOMPARE(Lines(*form_), (QStringList{"(148;128) λ=12 h=10 Δφ=0", "(148;128) λ=12 h=10 Δφ=0"}));
    QCOMPARE(button->toolTip(), hint);
    // Bold type marks a button behind which a start or a pulse is set; here neither is.
    QVERIFY(!button->font().bold());
    QVERIFY(world_.messages.empty());
}

void SourceStartTest::invalidValuesAreSaidAndChangeNothing_data() {
    QTest::addColumn<QString>("start");  // null: the box left unticked
    QTest::addColumn<QString>("periods");
    QTest::addColumn<QString>("message");
    const QString frames = QStringLiteral("Кадр включения - целое число от -10000000 до 10000000.");
    const QString pulses =
        QStringLiteral("Импульс - целое число периодов от 0 до 1000 (0 - без импульса).");
    // An empty string is not a null one: the box is ticked and its field left blank, which is
    // refused. Only QString() leaves the box unticked.
    QTest::newRow("no frame") << ""
                              << "0" << frames;
    QTest::newRow("letters") << "forty"
                             << "0" << frames;
    // One below the lowest frame allowed; the next row is one above the highest. The bounds
    // themselves are accepted in boundsAndAnEmptyPulseAreTaken.
    QTest::newRow("below") << "-10000001"
                           << "0" << frames;
    QTest::newRow("above") << "10000001"
                           << "0" << frames;
    QTest::newRow("a fraction") << "2.5"
                                << "0" << frames;
    // With the box unticked there is no frame to check, so only the pulse can be refused; 1001 is
    // one over the limit.
    QTest::newRow("too many periods") << QString() << "1001" << pulses;
    // The two values are taken together or not at all: the good 4 must not replace the 2 held
    // before.
    QTest::newRow("bad frame, good pulse") << "x"
                                           << "4" << frames;
    QTest::newRow("good frame, bad pulse") << "12"
                                           << "9999" << pulses;
}

void SourceStartTest::invalidValuesAreSaidAndChangeNothing() {
    QFETCH(QString, start);
    QFETCH(QString, periods);
    QFETCH(QString, message);
    auto* editor = form_->findChild<TSourceEditor*>();
    // These values differ from those in every row, so a value taken from a refused dialog would
    // show.
    const TStartFields before{5, 2};
    QVERIFY(TypeStart(*form_, true, "5", "2") != nullptr);
    QCOMPARE(editor->StartFields(), before);

    // A null start turns into an unticked box. The dialog opens with the box ticked, because the
    // editor holds frame 5, so TypeStart has to click it off.
    TStartDialog* dialog = TypeStart(*form_, !start.isNull(), start, periods);
    QVERIFY(dialog != nullptr);
    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].caption, QStringLiteral("Ошибка"));
    QCOMPARE(world_.messages[0].text, message);
    // The message belongs to the dialog and not to the main window behind it.
    QCOMPARE(world_.messages[0].owner, dialog);
    // The dialog stays for a correction; the editor holds what it held.
    QVERIFY(dialog->isVisible());
    QCOMPARE(editor->StartFields(), before);
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
    // The other fields keep what the form put in them; what counts is that the source gets the
    // earlier 5 and 2.
    Control<QPushButton>(*form_, "ButtonAdd")->click();
    QCOMPARE(form_->State().Sources[1].Start, std::optional<std::int32_t>(5));
    QCOMPARE(form_->State().Sources[1].Periods, 2);
}

void SourceStartTest::boundsAndAnEmptyPulseAreTaken() {
    // What is typed into the dialog and what the editor must hold after OK. No start is
    // std::nullopt, which is not the same as frame 0.
    struct Case {
        bool on;
        QString start, periods;
        TStartFields taken;
    };
    auto* editor = form_->findChild<TSourceEditor*>();
    for (const Case& c :
         {Case{true, "-10000000", "1000", {-10000000, 1000}},
          Case{true, "10000000", "", {10000000, 0}}, Case{false, "", "1", {std::nullopt, 1}}}) {
        // All cases run on one form, each replacing the last. An empty pulse is read as 0, and the
        // third case leaves a pulse without a start for the button checks below.
        QVERIFY(TypeStart(*form_, c.on, c.start, c.periods) != nullptr);
        QCOMPARE(editor->StartFields(), c.taken);
    }
    QVERIFY(world_.messages.empty());
    // A pulse with no frame of its own leaves at frame 0, as the renderer's START of 0 does.
    QVERIFY(Control<QPushButton>(*form_, "ButtonStart")->font().bold());
    QCOMPARE(Control<QPushButton>(*form_, "ButtonStart")->toolTip(),
             QStringLiteral("Включить источник с заданного кадра или послать импульс\n"
                            "Импульс из 1 периода с кадра 0."));
}

void SourceStartTest::selectingShowsThemAndEditTakesThem() {
    auto* editor = form_->findChild<TSourceEditor*>();
    TypeSource(*form_, {"50", "60", "20", "3", "0"});
    QVERIFY(TypeStart(*form_, true, "-40", "21") != nullptr);
    Control<QPushButton>(*form_, "ButtonAdd")->click();
    // After "Добавить" the new source is selected and its −40 and 21 fill the fields. They must be
    // cleared here, or the second source would get them too.
    QVERIFY(TypeStart(*form_, false, "", "0") != nullptr);
    TypeSource(*form_, {"200", "100", "8", "2", "45"});
    Control<QPushButton>(*form_, "ButtonAdd")->click();
    QCOMPARE(editor->StartFields(), TStartFields{});

    // A click on the first line puts its frame and pulse back into the fields, and the dialog
    // opens on them.
    auto* list = Control<QListWidget>(*form_, "ListBox");
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(form_->State().SelIndex, 1);
    QCOMPARE(editor->StartFields(), (TStartFields{-40, 21}));
    QCOMPARE(Control<QPushButton>(*form_, "ButtonStart")->toolTip(),
             QStringLiteral("Включить источник с заданного кадра или послать импульс\n"
                            "Включается с кадра -40, импульс из 21 периода."));
    TStartDialog* dialog = OpenStartDialog(*form_);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("CheckStart"))->isChecked());
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("EditStart"))->text(),
             QStringLiteral("-40"));
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("EditPeriods"))->text(),
             QStringLiteral("21"));
    // The pulse taken away: "Изменить" stores a source that keeps on from frame −40.
    TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("EditPeriods")), QStringLiteral("0"));
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    // Changes the selected source, slot 1, in its place; the second source must stay as it was.
    Control<QPushButton>(*form_, "ButtonEdit")->click();

    const TSimulationState& s = form_->State();
    QCOMPARE(s.Sources[1], SourceOf("50,60,20,3,0,-40"));
    QCOMPARE(s.Sources[2], SourceOf("200,100,8,2,45"));
    QCOMPARE(Lines(*form_),
             (QStringList{"(50;60) λ=20 h=3 Δφ=0 t₀=-40", "(200;100) λ=8 h=2 Δφ=45"}));
    // A line too long for the list still says its start whole, in its hint.
    QCOMPARE(list->item(0)->toolTip(), QStringLiteral("Включается с кадра -40."));
    QCOMPARE(list->item(1)->toolTip(), QString());
    // The last line is selected after a change, and the fields follow it.
    QCOMPARE(editor->StartFields(), TStartFields{});

    // Deleting every source leaves the fields as at start.
    list->setFocus();
    // The last line is current, so Up moves to the first, and a move by key must fill the fields
    // just as a click does.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(editor->StartFields(), TStartFields{-40});
    // The second press needs a selected source, so the form must select the one that is left after
    // the first.
    Control<QPushButton>(*form_, "ButtonDel")->click();
    Control<QPushButton>(*form_, "ButtonDel")->click();
    QCOMPARE(form_->State().SourceCount, 0);
    QCOMPARE(editor->StartFields(), TStartFields{});
    QVERIFY(!Control<QPushButton>(*form_, "ButtonStart")->font().bold());
}

void SourceStartTest::cancelKeepsWhatTheFieldsHeld() {
    auto* editor = form_->findChild<TSourceEditor*>();
    QVERIFY(TypeStart(*form_, true, "12", "4") != nullptr);
    TStartDialog* dialog = OpenStartDialog(*form_);
    QVERIFY(dialog != nullptr);
    TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("EditStart")), QStringLiteral("99"));
    TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("EditPeriods")), QStringLiteral("7"));
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(editor->StartFields(), (TStartFields{12, 4}));
    // Opened again, it shows what the editor holds, not what was typed and cancelled.
    dialog = OpenStartDialog(*form_);
    // The dialog is filled from the editor each time it opens, so 12 is shown and the cancelled 99
    // is gone.
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("EditStart"))->text(),
             QStringLiteral("12"));
    QVERIFY(world_.messages.empty());
}

QTEST_MAIN(SourceStartTest)
#include "SourceStartTest.moc"
