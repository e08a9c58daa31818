// The platform layer: the control behaviours the window's handlers rely on.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

#include "SceneFormat.h"
#include "platform/CheckBox.h"
#include "platform/Clock.h"
#include "platform/Edit.h"
#include "platform/FieldCursor.h"
#include "platform/FormFont.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/PlainText.h"
#include "platform/SaveDialog.h"
#include "platform/StrToInt.h"
#include "platform/UpDown.h"
#include "platform/WindowScale.h"

using namespace volnaris::platform;

// Checks the contracts the window's handlers depend on: when controls signal a change, how text
// becomes numbers, what dialogs remember and show, and what is taken from the environment. Qt Test
// calls the private slots as separate tests, and a slot ending in _data fills the table whose rows
// its namesake fetches one run at a time. Tests build their own controls on the stack and share no
// fields. Signal counts come from spies, so where a spy is attached decides which changes are
// counted. Modal message boxes are answered by a timer armed before the call that opens them.
class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void strToInt_data();
    void strToInt();
    void upDownPositionFollowsValidText_data();
    void upDownPositionFollowsValidText();
    void upDownSetPositionRewritesOnce();
    void upDownArrowsStopAtTheEnds();
    void upDownArrowKeysInTheBuddy();
    void editDigitsOnlyRefusesTypedNonDigits();
    void editWithoutLimitTakesAnything();
    void checkBoxClickFromCodeOnlyOnChange();
    void checkBoxUserClickFiresOnce();
    void listBoxClickOnlyForTheUser();
    void listBoxSelectionCannotBeCleared();
    void milliSecondsBetween_data();
    void milliSecondsBetween();
    void fieldCursorShape();
    void saveDialogSettingsAndMemory();
    void fallbackFontIsNoWiderThanTahoma();
    void messageBoxesShowTextAsWritten();
    void plainToolTipsAndMenuTextShowTextAsWritten();
    void restartSceneIsTakenOnce();
};

// The value column matters only where ok is true; for refused texts the test expects its own
// starting number back, so the zeros there are placeholders.
void PlatformTest::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "148" << true << 148;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("minus") << "-9999" << true << -9999;
    QTest::newRow("leading zeros") << "0012" << true << 12;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // The literal 2147483648 does not fit an int, so the lowest value is built as -2147483647 - 1.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("space") << " 5" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    // These characters count as digits in Unicode, so a parser relying on QChar::isDigit would let
    // them through; only ASCII digits may pass.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢") << false << 0;
}

void PlatformTest::strToInt() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    // 55 is the value of no row, so finding it afterwards shows that a failed conversion left the
    // output untouched.
    std::int32_t got = 55;
    QCOMPARE(TryStrToInt(text, got), ok);
    QCOMPARE(got, ok ? value : 55);
}

// Rows expecting 12 are texts the control must not accept: 3 and 31 lie just outside the range 4
// to 30, and the others are not numbers. 12 is the position set before the text changes.
void PlatformTest::upDownPositionFollowsValidText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("inside") << "25" << 25;
    QTest::newRow("lowest") << "4" << 4;
    QTest::newRow("highest") << "30" << 30;
    QTest::newRow("below") << "3" << 12;
    QTest::newRow("above") << "31" << 12;
    QTest::newRow("not a number") << "x1" << 12;
    QTest::newRow("empty") << "" << 12;
}

void PlatformTest::upDownPositionFollowsValidText() {
    QFETCH(QString, text);
    QFETCH(int, position);
    TEdit edit;
    TUpDown upDown;
    upDown.SetRange(4, 30);
    upDown.SetPosition(12);
    // Attaching the buddy writes the current position into it, which is why the edit reads 12
    // before any text is set.
    upDown.SetBuddy(&edit);
    QCOMPARE(edit.text(), QStringLiteral("12"));
    edit.setText(text);
    QCOMPARE(upDown.Position(), position);
    QCOMPARE(edit.text(), text);  // reading never rewrites
}

void PlatformTest::upDownSetPositionRewritesOnce() {
    TEdit edit;
    TUpDown upDown;
    upDown.SetRange(-9999, 9999);
    upDown.SetPosition(148);
    upDown.SetBuddy(&edit);
    // The spy is attached after SetBuddy, so the first write of 148 into the edit is not counted.
    QSignalSpy changes(&edit, &TEdit::Change);

    // Setting the position it already has must not signal; otherwise a handler that sets positions
    // could trigger itself again.
    upDown.SetPosition(148);
    QCOMPARE(changes.count(), 0);

    upDown.SetPosition(-30);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(edit.text(), QStringLiteral("-30"));

    // The last valid value stays the position while the text is not a number.
    edit.setText(QStringLiteral("12a"));
    // Drops whatever the setText above recorded, so the next counts belong to SetPosition alone.
    changes.clear();
    // The position is still -30 behind the text 12a, so this call changes nothing and the
    // unreadable text stays. Setting 7 below is a real change and replaces it.
    upDown.SetPosition(-30);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(edit.text(), QStringLiteral("12a"));
    upDown.SetPosition(7);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(edit.text(), QStringLiteral("7"));
}

void PlatformTest::upDownArrowsStopAtTheEnds() {
    TEdit edit;
    TUpDown upDown;
    upDown.SetRange(1, 10);
    upDown.SetPosition(9);
    upDown.SetBuddy(&edit);
    QSignalSpy changes(&edit, &TEdit::Change);
    upDown.Step(+1);
    QCOMPARE(edit.text(), QStringLiteral("10"));
    // Already at the upper end: the text stays 10 and no second Change is sent, so the count below
    // is 1 for two steps.
    upDown.Step(+1);
    QCOMPARE(edit.text(), QStringLiteral("10"));
    QCOMPARE(changes.count(), 1);
    edit.setText(QStringLiteral("1"));
    upDown.Step(-1);
    QCOMPARE(edit.text(), QStringLiteral("1"));
    QCOMPARE(upDown.Position(), 1);
    // From an unreadable text the arrows step from the last valid value.
    edit.setText(QStringLiteral("zz"));
    // The last valid text was 1, so one step up from zz gives 2.
    upDown.Step(+1);
    QCOMPARE(edit.text(), QStringLiteral("2"));
}

// The keys go to the edit, not to the up-down control, so the buddy has to pass Up and Down on.
// From 0, two Ups give 2; three Downs give 1, 0 and again 0, because the range ends there.
void PlatformTest::upDownArrowKeysInTheBuddy() {
    TEdit edit;
    TUpDown upDown;
    upDown.SetRange(0, 360);
    upDown.SetPosition(0);
    upDown.SetBuddy(&edit);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.text(), QStringLiteral("2"));
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(edit.text(), QStringLiteral("0"));
}

void PlatformTest::editDigitsOnlyRefusesTypedNonDigits() {
    TEdit edit;
    edit.SetDigitsOnly(true);
    edit.setMaxLength(5);
    // The digits typed are 1 to 7. The other characters are dropped without using up length, and 6
    // and 7 are refused because five characters are already in.
    QTest::keyClicks(&edit, "1-a2.b3 4567");
    QCOMPARE(edit.text(), QStringLiteral("12345"));
    // Text set from code is taken as it is: negative coordinates arrive that way.
    edit.setText(QStringLiteral("-30"));
    QCOMPARE(edit.text(), QStringLiteral("-30"));
    // Moves the cursor to the end without selecting, so the typed 5 is appended instead of
    // replacing text. The minus sign already present does not stop further digits.
    edit.end(false);
    QTest::keyClicks(&edit, "5");
    QCOMPARE(edit.text(), QStringLiteral("-305"));
}

void PlatformTest::editWithoutLimitTakesAnything() {
    TEdit edit;
    QTest::keyClicks(&edit, "abc -1.5 and more text");
    QCOMPARE(edit.text(), QStringLiteral("abc -1.5 and more text"));
}

void PlatformTest::checkBoxClickFromCodeOnlyOnChange() {
    TCheckBox box;
    QSignalSpy clicks(&box, &TCheckBox::Click);
    // A new check box is unchecked, so this sets the state it already has and must not fire Click.
    box.SetChecked(false);
    QCOMPARE(clicks.count(), 0);
    bool stateSeenInHandler = false;
    // The handler reads the box while the signal is being delivered, which proves the new state is
    // in place before Click is sent. A handler may therefore rely on isChecked().
    connect(&box, &TCheckBox::Click, &box, [&] { stateSeenInHandler = box.isChecked(); });
    box.SetChecked(true);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(stateSeenInHandler);
    box.SetChecked(true);
    QCOMPARE(clicks.count(), 1);
    box.SetChecked(false);
    QCOMPARE(clicks.count(), 2);
}

// A mouse click and the space key must each toggle the box and fire one Click, not one for the
// input and another for the state change.
void PlatformTest::checkBoxUserClickFiresOnce() {
    TCheckBox box;
    box.setText(QStringLiteral("x"));
    box.resize(90, 17);
    QSignalSpy clicks(&box, &TCheckBox::Click);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(box.isChecked());
    QTest::keyClick(&box, Qt::Key_Space);
    QCOMPARE(clicks.count(), 2);
    QVERIFY(!box.isChecked());
}

void PlatformTest::listBoxClickOnlyForTheUser() {
    TListBox list;
    list.resize(168, 75);
    list.SetItemHeight(13);
    QSignalSpy clicks(&list, &TListBox::Click);
    list.AddLine(QStringLiteral("(1;1) a"));
    list.AddLine(QStringLiteral("(2;2) b"));
    list.AddLine(QStringLiteral("(3;3) c"));
    list.SetItemIndex(2);
    QCOMPARE(list.currentRow(), 2);
    QVERIFY(list.item(2)->isSelected());
    // Emptying and refilling the list, then selecting again, is how a list is rebuilt from code.
    // None of it may count as a click, though the selection does change.
    list.Clear();
    for (const char* line : {"(1;1) a", "(2;2) b", "(3;3) c"}) {
        list.AddLine(QString::fromLatin1(line));
    }
    list.SetItemIndex(2);
    QCOMPARE(clicks.count(), 0);

    list.show();
    // The list must be on screen before item rectangles and mouse positions can be relied on.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QPoint firstLine = list.visualItemRect(list.item(0)).center();
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, firstLine);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(list.item(0)->isSelected());
    // Moving the selection by keyboard counts as the user's act, so it fires Click just as the
    // mouse does.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(clicks.count(), 2);
    QVERIFY(list.item(1)->isSelected());
    QCOMPARE(list.visualItemRect(list.item(1)).height(), 13);
}

void PlatformTest::listBoxSelectionCannotBeCleared() {
    TListBox list;
    list.resize(168, 75);
    list.AddLine(QStringLiteral("one"));
    list.AddLine(QStringLiteral("two"));
    list.SetItemIndex(1);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QPoint second = list.visualItemRect(list.item(1)).center();
    // In Qt's ordinary single selection, Ctrl with a click on the selected row deselects it; here
    // the row must stay selected.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, second);
    QVERIFY(list.item(1)->isSelected());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(80, 70));  // below the lines
    QVERIFY(list.item(1)->isSelected());
    QCOMPARE(list.selectedItems().size(), 1);
}

void PlatformTest::milliSecondsBetween_data() {
    QTest::addColumn<double>("now");
    QTest::addColumn<double>("then");
    QTest::addColumn<qint64>("ms");
    // Times are doubles counted in days, so one millisecond is 1/86400000 of a day. In the last
    // row 0.6 ms rounds to 1 and 0.4 ms to 0, giving 1, while rounding their difference of 0.2
    // would give 0.
    const double ms = 1.0 / 86400000.0;
    QTest::newRow("equal") << 45400.5 << 45400.5 << qint64(0);
    QTest::newRow("forty") << 45400.5 + 40 * ms << 45400.5 << qint64(40);
    QTest::newRow("never negative") << 45400.5 << 45400.5 + 40 * ms << qint64(40);
    QTest::newRow("a day") << 45401.0 << 45400.0 << qint64(86400000);
    // The product is about 3.9 million million, far beyond 32 bits, hence the LL factors.
    QTest::newRow("from the origin") << 45400.0 << 0.0 << qint64(45400LL * 86400000LL);
    // Each side is rounded to whole milliseconds before subtracting.
    QTest::newRow("rounded each") << 45400.0 + 0.6 * ms << 45400.0 + 0.4 * ms << qint64(1);
}

void PlatformTest::milliSecondsBetween() {
    QFETCH(double, now);
    QFETCH(double, then);
    QFETCH(qint64, ms);
    QCOMPARE(MilliSecondsBetween(now, then), ms);
}

void PlatformTest::fieldCursorShape() {
    const QImage image = FieldCursorImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(FieldCursorHotSpot, QPoint(13, 10));
    // Only full alpha counts as opaque, so a half-transparent pixel also passes the checks for
    // gaps.
    const auto opaque = [&](int x, int y) { return qAlpha(image.pixel(x, y)) == 255; };
    // Compares the whole ARGB value, so a black pixel is also proved opaque.
    const auto black = [&](int x, int y) { return image.pixel(x, y) == 0xFF000000u; };
    // The arrow's tip on the hot spot, its tail down to row 30 and nothing below.
    QVERIFY(black(13, 10));
    QVERIFY(opaque(21, 30));
    for (int x = 0; x < 32; ++x) {
        QVERIFY(!opaque(x, 31));
    }
    QCOMPARE(image.pixel(14, 12), 0xFFFFFFFFu);  // white inside the outline
    // Three black arms of eight pixels each, and a gap beyond them.
    for (int i = 1; i <= 8; ++i) {
        QVERIFY(black(13, 10 - i));
        QVERIFY(black(13 - i, 10));
        QVERIFY(black(13 + i, 10));
    }
    QVERIFY(!opaque(13, 1));
    QVERIFY(!opaque(4, 10));
    QVERIFY(!opaque(22, 10));
    QVERIFY(!opaque(0, 0));
}

void PlatformTest::saveDialogSettingsAndMemory() {
    std::vector<QString> offered;
    // Scripted replies in place of a real dialog: first a chosen path, then nullopt for a cancel.
    // Each call of the picker uses one up, so Execute may be called only twice in this test.
    std::deque<std::optional<QString>> answers{QStringLiteral("/tmp/a"), std::nullopt};
    TSaveDialog dialog([&](QWidget*, const TSaveDialog& d) {
        // Records the name the dialog holds before the new answer is stored, that is, what the
        // user would be offered. The first time it is empty, the second time the name confirmed
        // before.
        offered.push_back(d.FileName);
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    });
    dialog.Title = QStringLiteral("Title");
    dialog.Filters = {QStringLiteral("Png Images (*.png)"), QStringLiteral("Bitmaps (*.bmp)")};
    QVERIFY(dialog.Execute(nullptr));
    QCOMPARE(dialog.FileName, QStringLiteral("/tmp/a"));
    QVERIFY(!dialog.Execute(nullptr));
    QCOMPARE(dialog.FileName, QStringLiteral("/tmp/a"));  // a cancel keeps the last confirmed name
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(offered, (std::vector<QString>{QString(), QStringLiteral("/tmp/a")}));

    // Builds the Qt dialog from the same settings without showing it. The remembered name /tmp/a
    // decides the starting folder, /tmp.
    const auto qtDialog = MakeFileDialog(nullptr, dialog);
    QCOMPARE(qtDialog->windowTitle(), QStringLiteral("Title"));
    QCOMPARE(qtDialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(qtDialog->nameFilters(), dialog.Filters);
    QCOMPARE(qtDialog->selectedNameFilter(), QStringLiteral("Png Images (*.png)"));
    // Qt's own overwrite question stays on, and with no default suffix Qt adds no extension to the
    // typed name.
    QVERIFY(!qtDialog->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(qtDialog->defaultSuffix().isEmpty());
    QCOMPARE(qtDialog->directory().absolutePath(), QStringLiteral("/tmp"));
}

// The fitted size must be the largest that works: at most 137 pixels for this caption, and wider
// than that at one pixel size more. It must also come out below the 11 asked for, yet not under 8.
void PlatformTest::fallbackFontIsNoWiderThanTahoma() {
    // DejaVu Sans (Debian's fonts-dejavu-core) is the usual fallback and wider than Tahoma.
    const QString caption = QStringLiteral("Сдвиг фазы - Δφ (0..360°):");
    const QFont wide = FittedFont(QStringLiteral("DejaVu Sans"), 11);
    QVERIFY(wide.pixelSize() < 11);
    QVERIFY(wide.pixelSize() >= 8);
    QVERIFY(QFontMetricsF(wide).horizontalAdvance(caption) <= 137.0);
    QFont oneLarger = wide;
    oneLarger.setPixelSize(wide.pixelSize() + 1);
    QVERIFY(QFontMetricsF(oneLarger).horizontalAdvance(caption) > 137.0);
}

namespace {

/** What the next message box shows, read as it opens; it is closed with `answer`. */
struct ShownBox {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    // Starts as AutoText, so if no label carries the box's text the later check for PlainText
    // fails instead of passing unnoticed.
    Qt::TextFormat labelFormat = Qt::AutoText;

    // Call this before opening the box. The opening call blocks in its own event loop, and the
    // zero timer fires inside that loop, when the box is the active modal widget. The timer keeps
    // a pointer to this object, which must live until then.
    void readWhenOpen(QMessageBox::StandardButton answer) {
        QTimer::singleShot(0, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            text = box->text();
            format = box->textFormat();
            // The format set on the box and the one its label really uses are read separately. The
            // label is found by its text, since the box has other labels too.
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() == text) {
                    labelFormat = label->textFormat();
                }
            }
            // Closes the box with the given answer, which ends its event loop and lets the blocked
            // call return to the test.
            box->done(answer);
        });
    }
};

// As rich text, <img src=…> would make the window read the file it names (a pipe hangs it,
// /dev/zero fills its memory); the markup must show as written. The image named here does not
// exist, so that a failing test fails on its checks rather than by reading.
const QString Markup = QStringLiteral("<b>x</b><img src=\"missing.png\"> & <i>y</i>");

}  // namespace

void PlatformTest::messageBoxesShowTextAsWritten() {
    ShownBox error;
    error.readWhenOpen(QMessageBox::Ok);
    ShowErrorMessage(nullptr, QStringLiteral("Волнарис"), Markup);
    QCOMPARE(error.text, Markup);
    QCOMPARE(error.format, Qt::PlainText);
    QCOMPARE(error.labelFormat, Qt::PlainText);

    ShownBox question;
    question.readWhenOpen(QMessageBox::No);
    // A file name holds no '/', so no closing tag.
    const QString name = QStringLiteral("<b>x<img src=zero> & <i>y.png");
    // Answering No must give false. The text has to start with the bare file name, so the folder
    // /tmp/ is left out of the question.
    QVERIFY(!AskOverwrite(nullptr, QStringLiteral("Сохранить"), "/tmp/" + name));
    QVERIFY2(question.text.startsWith(name), qPrintable(question.text));
    QCOMPARE(question.format, Qt::PlainText);
    QCOMPARE(question.labelFormat, Qt::PlainText);

    // A line break and a right-to-left override in the name show as volnaris-render shows them.
    ShownBox turned;
    turned.readWhenOpen(QMessageBox::No);
    QVERIFY(!AskOverwrite(nullptr, QStringLiteral("Сохранить"),
                          QStringLiteral("/tmp/урок\n\u202Egnp.png")));
    QVERIFY2(turned.text.startsWith(QStringLiteral("урок\\n\\u202egnp.png ")),
             qPrintable(turned.text));
}

void PlatformTest::plainToolTipsAndMenuTextShowTextAsWritten() {
    QTextDocument shown;
    // Reads the tool tip as HTML, as Qt does with rich text, and expects the original characters
    // back, tags included.
    shown.setHtml(PlainToolTip(Markup));
    QCOMPARE(shown.toPlainText(), Markup);
    const QString words = QStringLiteral("Два источника: 1 < 2, а 3 > 2.");
    // Text that Qt would not take for rich text comes back unchanged, even with < and > in it.
    QCOMPARE(PlainToolTip(words), words);
    // In menu text a single & marks the shortcut letter, so it is doubled to show as one.
    QCOMPARE(PlainMenuText(QStringLiteral("Свет & тень")), QStringLiteral("Свет && тень"));
}

void PlatformTest::restartSceneIsTakenOnce() {
    // Expects the variable to be unset when the test starts, so the test program must not be run
    // with it in its environment.
    QVERIFY(!TakeRestartScene());
    const std::string scene = R"({"format": "volnaris-scene", "version": 1, "sources": []})";
    qputenv("VOLNARIS_RESTART_SCENE", QByteArray::fromStdString(scene));
    QCOMPARE(TakeRestartScene(), std::optional<std::string>(scene));
    // Gone from the environment: a program started from here does not open it again.
    QVERIFY(!qEnvironmentVariableIsSet("VOLNARIS_RESTART_SCENE"));
    QVERIFY(!TakeRestartScene());

    // Too long to be a scene, it is still taken: the window says why it does not open.
    const std::string tooLong(volnaris::MaxSceneFileBytes + 1, ' ');
    qputenv("VOLNARIS_RESTART_SCENE", QByteArray::fromStdString(tooLong));
    QCOMPARE(TakeRestartScene(), std::optional<std::string>(tooLong));
    QVERIFY(!qEnvironmentVariableIsSet("VOLNARIS_RESTART_SCENE"));

    // The window's state goes the same way, and is as short as a few words.
    QVERIFY(!TakeRestartWindow());
    qputenv("VOLNARIS_RESTART_WINDOW", "maximized NZoom3");
    QCOMPARE(TakeRestartWindow(), std::optional<std::string>("maximized NZoom3"));
    QVERIFY(!qEnvironmentVariableIsSet("VOLNARIS_RESTART_WINDOW"));
    // Unlike an overlong scene, an overlong window state is refused: 5000 characters give no value
    // at all.
    qputenv("VOLNARIS_RESTART_WINDOW", QByteArray(5000, 'a'));
    QVERIFY(!TakeRestartWindow());
}

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
