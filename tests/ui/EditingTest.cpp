// Editing the source table through the window's fields, list and buttons.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "FormFixture.h"
#include "panels/SourceEditor.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

// The fields are kept as text, not numbers, so that tests can type invalid input and compare
// exactly what the window shows.
struct Fields {
    QString x, y, len, amp, phi;
};

// This only fills the fields. The table is unchanged until a button is clicked, which lets a test
// prepare input that is then refused.
void SetFields(const TMainForm& form, const Fields& f) {
    Control<platform::TEdit>(form, "EditX")->setText(f.x);
    Control<platform::TEdit>(form, "EditY")->setText(f.y);
    Control<platform::TEdit>(form, "EditLen")->setText(f.len);
    Control<platform::TEdit>(form, "EditAmp")->setText(f.amp);
    Control<platform::TEdit>(form, "EditPhi")->setText(f.phi);
}

Fields ShownFields(const TMainForm& form) {
    return {Control<QLineEdit>(form, "EditX")->text(), Control<QLineEdit>(form, "EditY")->text(),
            Control<QLineEdit>(form, "EditLen")->text(),
            Control<QLineEdit>(form, "EditAmp")->text(),
            Control<QLineEdit>(form, "EditPhi")->text()};
}

// Texts are compared, not values, so "+20" and "20" would count as different.
bool operator==(const Fields& a, const Fields& b) {
    return a.x == b.x && a.y == b.y && a.len == b.len && a.amp == b.amp && a.phi == b.phi;
}

// click() does nothing on a disabled button, as for a real user, so the table must be in a state
// that allows the command.
void Click(const TMainForm& form, const char* button) {
    Control<QPushButton>(form, button)->click();
}

// Selects a list line the way a user does: a click on it.
void ClickLine(const TMainForm& form, int row) {
    auto* list = Control<QListWidget>(form, "ListBox");
    // The item's rectangle is in the coordinates of the viewport, so the click has to go there and
    // not to the list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

QStringList Lines(const TMainForm& form) {
    QStringList lines;
    auto* list = Control<QListWidget>(form, "ListBox");
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

// Treats the image as one unbroken run of width times height bytes. The level 128 is what a field
// without waves holds, so a single other byte means that something was drawn.
bool AllGray(const GrayImage& image) {
    return std::all_of(image.data(), image.data() + image.width() * image.height(),
                       [](std::uint8_t v) { return v == 128; });
}

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readEditValue_data();
    void readEditValue();
    void addReadsEachField_data();
    void addReadsEachField();
    void sourceLine_data();
    void sourceLine();
    void addDrawsAndSelectsTheNewSource();
    void sixthSourceIsRefused();
    void editStoresTheSelectedSourceThenSelectsTheLast();
    void deleteRemovesTheSelectedSource();
    void deletingTheLastSourceResetsEverything();
    void enabledStatesFollowTheTableAndAnimation();
    void selectingWithTheKeyboardFillsTheFields();

private:
    // Declared before form_ because the form is shown with it and must be gone before it is.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void EditingTest::init() {
    // The fakes are renewed before the form is built on them, so messages from the previous row
    // can't be counted in this one.
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void EditingTest::cleanup() {
    form_.reset();
}

// Both limits belong to the range. Text that is no number, or a number outside it, gives the
// default 12, which is also written back into the field; it is not moved to the nearest limit, so
// 31 with a maximum of 30 gives 12. Accepted text stays as typed, so "+20" is read as 20 but not
// rewritten.
void EditingTest::readEditValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("after");
    QTest::newRow("inside") << "25" << 4 << 30 << 25 << "25";
    QTest::newRow("lowest") << "4" << 4 << 30 << 4 << "4";
    QTest::newRow("highest") << "30" << 4 << 30 << 30 << "30";
    QTest::newRow("below") << "3" << 4 << 30 << 12 << "12";
    QTest::newRow("above") << "31" << 4 << 30 << 12 << "12";
    QTest::newRow("empty") << "" << 4 << 30 << 12 << "12";
    QTest::newRow("letters") << "abc" << 4 << 30 << 12 << "12";
    QTest::newRow("signed") << "+20" << 4 << 30 << 20 << "+20";
    QTest::newRow("negative") << "-9999" << -9999 << 9999 << -9999 << "-9999";
    QTest::newRow("space") << "2 5" << 4 << 30 << 12 << "12";
}

void EditingTest::readEditValue() {
    QFETCH(QString, text);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(QString, after);
    // The range and default come from the arguments, not from the field, so one edit serves for
    // all the rows.
    auto* edit = Control<platform::TEdit>(*form_, "EditPhi");
    edit->setText(text);
    QCOMPARE(ReadEditValue(edit, 12, min, max), value);
    QCOMPARE(edit->text(), after);
}

// Each field falls back to its own default. For X and Y that is half the field, 334 / 2 = 167 and
// 256 / 2 = 128; for the others it is 12, 10 and 0. "Amp 0" and "Amp 11" both give 10, which shows
// that a value below the range isn't raised to the lowest one.
void EditingTest::addReadsEachField_data() {
    QTest::addColumn<int>("field");  // 0 X, 1 Y, 2 Len, 3 Amp, 4 Phi
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::newRow("X empty: half the field width") << 0 << "" << 167;
    QTest::newRow("X letters") << 0 << "x" << 167;
    QTest::newRow("X highest") << 0 << "9999" << 9999;
    QTest::newRow("X too far") << 0 << "10000" << 167;
    QTest::newRow("X negative") << 0 << "-9999" << -9999;
    QTest::newRow("Y empty: half the field height") << 1 << "" << 128;
    QTest::newRow("Y negative") << 1 << "-30" << -30;
    QTest::newRow("Len 3") << 2 << "3" << 12;
    QTest::newRow("Len 4") << 2 << "4" << 4;
    QTest::newRow("Len 30") << 2 << "30" << 30;
    QTest::newRow("Len 31") << 2 << "31" << 12;
    QTest::newRow("Amp 0") << 3 << "0" << 10;
    QTest::newRow("Amp 1") << 3 << "1" << 1;
    QTest::newRow("Amp 11") << 3 << "11" << 10;
    QTest::newRow("Phi abc") << 4 << "abc" << 0;
    QTest::newRow("Phi 360") << 4 << "360" << 360;
    QTest::newRow("Phi 361") << 4 << "361" << 0;
    QTest::newRow("Phi -1") << 4 << "-1" << 0;
}

void EditingTest::addReadsEachField() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, stored);
    // The five values differ from each other and from their own field's default, so swapped fields
    // or a needless fallback would show.
    Fields fields{"10", "20", "16", "5", "90"};
    // The order of the pointers must match the field numbers in the data table and the arrays
    // compared below.
    QString* texts[] = {&fields.x, &fields.y, &fields.len, &fields.amp, &fields.phi};
    *texts[field] = text;
    SetFields(*form_, fields);
    Click(*form_, "ButtonAdd");
    QCOMPARE(form_->State().SourceCount, 1);
    // Sources are counted from 1, so the first one added is at index 1.
    const TSource& s = form_->State().Sources[1];
    const int got[] = {s.X, s.Y, s.Len, s.Amp, s.Phi};
    const int expected[] = {10, 20, 16, 5, 90};
    for (int i = 0; i < 5; ++i) {
        // Only the field under test may deviate; a bad text in one field must not make the others
        // fall back too.
        QCOMPARE(got[i], i == field ? stored : expected[i]);
    }
    const QString shown[] = {ShownFields(*form_).x, ShownFields(*form_).y, ShownFields(*form_).len,
                             ShownFields(*form_).amp, ShownFields(*form_).phi};
    // The field shows what was stored: after "31" in Len it reads "12".
    QCOMPARE(shown[field], QString::number(stored));
}

// The numbers appear without padding, and a minus sign is kept, so the last row gives the longest
// coordinates the fields accept.
void EditingTest::sourceLine_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("len");
    QTest::addColumn<int>("amp");
    QTest::addColumn<int>("phi");
    QTest::addColumn<QString>("line");
    QTest::newRow("start values") << 148 << 128 << 12 << 10 << 0 << "(148;128) λ=12 h=10 Δφ=0";
    QTest::newRow("negative x") << -5 << 7 << 30 << 1 << 360 << "(-5;7) λ=30 h=1 Δφ=360";
    QTest::newRow("far corner") << -9999 << 9999 << 4 << 1 << 0 << "(-9999;9999) λ=4 h=1 Δφ=0";
}

void EditingTest::sourceLine() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, len);
    QFETCH(int, amp);
    QFETCH(int, phi);
    QFETCH(QString, line);
    AddSource(*form_, x, y, len, amp, phi);
    QCOMPARE(Lines(*form_), QStringList{line});
}

void EditingTest::addDrawsAndSelectsTheNewSource() {
    AddSource(*form_, 50, 60, 20, 3, 0);
    AddSource(*form_, 200, 100, 8, 2, 45);
    // This is a reference to the form's own state, so the checks after the later click see the new
    // values without fetching it again.
    const TSimulationState& s = form_->State();
    QCOMPARE(s.SourceCount, 2);
    QCOMPARE(s.SelIndex, 2);
    // The peak grows with the sum of the amplitudes: 3 + 2 = 5, so 655 * 5 = 3275.
    QCOMPARE(s.MaxAmplitude, 655 * 5);
    QVERIFY(!AllGray(s.FieldImage));
    auto* list = Control<QListWidget>(*form_, "ListBox");
    // List rows count from 0 and SelIndex from 1, so row 1 here and SelIndex 2 above mean the same
    // source.
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(list->item(1)->isSelected());
    QCOMPARE(MarkerCentre(*form_), QPoint(200, 100));
    QCOMPARE(Control<QLabel>(*form_, "LabelFPS")->text(), QStringLiteral("Fps = 0.0"));

    // Choosing the first line fills the fields with its values and moves the marker.
    ClickLine(*form_, 0);
    QCOMPARE(s.SelIndex, 1);
    QVERIFY(ShownFields(*form_) == (Fields{"50", "60", "20", "3", "0"}));
    QCOMPARE(MarkerCentre(*form_), QPoint(50, 60));
}

void EditingTest::sixthSourceIsRefused() {
    for (int i = 0; i < 5; ++i) {
        // Each source gets values of its own, from (0;0) with length 4 to (40;20) with length 8,
        // so a replaced or reordered line would change the list.
        AddSource(*form_, 10 * i, 5 * i, 4 + i, 1 + i, 10 * i);
    }
    QVERIFY(world_.messages.empty());
    const QStringList linesBefore = Lines(*form_);
    SetFields(*form_, {"1", "2", "13", "7", "99"});
    Click(*form_, "ButtonAdd");

    QCOMPARE(world_.messages.size(), std::size_t{1});
    QCOMPARE(world_.messages[0].caption, QStringLiteral("Ошибка, точка не добавлена"));
    QCOMPARE(world_.messages[0].text, QStringLiteral("Вы и так уже добавили 5 точек."));
    QCOMPARE(world_.messages[0].owner, form_.get());
    QCOMPARE(form_->State().SourceCount, 5);
    QCOMPARE(Lines(*form_), linesBefore);
    // The refused values stay in the fields. Nothing was selected or reset, so the input isn't
    // lost.
    QVERIFY(ShownFields(*form_) == (Fields{"1", "2", "13", "7", "99"}));
}

void EditingTest::editStoresTheSelectedSourceThenSelectsTheLast() {
    AddSource(*form_, 10, 10);
    AddSource(*form_, 20, 20);
    AddSource(*form_, 30, 30, 6, 4, 180);
    ClickLine(*form_, 0);
    // Only the length is changed; the other fields still hold what the click on the first line put
    // there, which is why X is expected to remain 10.
    Control<platform::TEdit>(*form_, "EditLen")->setText(QStringLiteral("25"));
    Click(*form_, "ButtonEdit");

    const TSimulationState& s = form_->State();
    QCOMPARE(s.SourceCount, 3);
    QCOMPARE(int{s.Sources[1].Len}, 25);
    QCOMPARE(s.Sources[1].X, 10);
    // The last source becomes selected after the edit, so this makes sure that the new length went
    // to the source selected before and not to that one.
    QCOMPARE(int{s.Sources[3].Len}, 6);
    QCOMPARE(Lines(*form_).front(), QStringLiteral("(10;10) λ=25 h=10 Δφ=0"));
    QCOMPARE(s.SelIndex, 3);
    QVERIFY(ShownFields(*form_) == (Fields{"30", "30", "6", "4", "180"}));
}

// Removing the middle source closes the gap: the third moves to place 2 and, being the last, is
// selected with its values in the fields.
void EditingTest::deleteRemovesTheSelectedSource() {
    AddSource(*form_, 10, 10);
    AddSource(*form_, 20, 20);
    AddSource(*form_, 30, 30, 6, 4, 180);
    ClickLine(*form_, 1);
    Click(*form_, "ButtonDel");
    const TSimulationState& s = form_->State();
    QCOMPARE(s.SourceCount, 2);
    QCOMPARE(Lines(*form_), (QStringList{"(10;10) λ=12 h=10 Δφ=0", "(30;30) λ=6 h=4 Δφ=180"}));
    QCOMPARE(s.SelIndex, 2);
    QVERIFY(ShownFields(*form_) == (Fields{"30", "30", "6", "4", "180"}));
    // The two that remain have amplitudes 10 and 4, so the deleted source's share must be gone:
    // 655 * 14 = 9170.
    QCOMPARE(s.MaxAmplitude, 655 * 14);
}

void EditingTest::deletingTheLastSourceResetsEverything() {
    AddSource(*form_, 40, 50, 7, 3, 90);
    auto* anim = Control<platform::TCheckBox>(*form_, "CheckAnim");
    // The animation is started first so that the deletion has something to stop; the timer check
    // confirms that it was really running.
    anim->click();
    QVERIFY(Control<QTimer>(*form_, "Draw")->isActive());
    Click(*form_, "ButtonDel");

    const TSimulationState& s = form_->State();
    QCOMPARE(s.SourceCount, 0);
    // With an empty table nothing is selected, which is shown by -1, as real positions begin at 1.
    QCOMPARE(s.SelIndex, -1);
    QVERIFY(ShownFields(*form_) == (Fields{"167", "128", "12", "10", "0"}));
    QVERIFY(!anim->isChecked());
    QVERIFY(!anim->isEnabled());
    QVERIFY(!Control<QTimer>(*form_, "Draw")->isActive());
    QCOMPARE(Control<QLabel>(*form_, "LabelFPS")->text(), QStringLiteral("Fps = 0.0"));
    QVERIFY(AllGray(s.FieldImage));
    QCOMPARE(Control<QListWidget>(*form_, "ListBox")->count(), 0);
    // The marker goes back to the middle of the field, (167;128), in step with the start values in
    // the fields, and stays visible although no source is left.
    QCOMPARE(MarkerCentre(*form_), QPoint(167, 128));
    QVERIFY(Control<QWidget>(*form_, "Shape")->isVisible());
}

void EditingTest::enabledStatesFollowTheTableAndAnimation() {
    // Names an action and the states expected after it. The step buttons have a column of their
    // own because they also depend on the animation, unlike edit and delete.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool edit, del, anim, stepButtons;
    };
    auto* anim = Control<platform::TCheckBox>(*form_, "CheckAnim");
    // The order matters, since each step goes on from the state left by the one before. The second
    // add checks that adding doesn't enable the step buttons while the animation runs, and the
    // last two steps that the controls are disabled only when the table becomes empty.
    const std::vector<Step> steps{
        {"start", [] {}, false, false, false, false},
        {"first add", [&] { AddSource(*form_, 1, 1); }, true, true, true, true},
        {"animation on", [&] { anim->click(); }, true, true, true, false},
        {"second add while animating", [&] { AddSource(*form_, 2, 2); }, true, true, true, false},
        {"animation off", [&] { anim->click(); }, true, true, true, true},
        {"one deleted", [&] { Click(*form_, "ButtonDel"); }, true, true, true, true},
        {"last deleted", [&] { Click(*form_, "ButtonDel"); }, false, false, false, false},
    };
    for (const Step& step : steps) {
        step.act();
        // Adding is possible at every step, even with an empty table. The step's name is passed
        // along because a failure in the loop would otherwise give the same line for all of them.
        QVERIFY2(Control<QWidget>(*form_, "ButtonAdd")->isEnabled(), step.what);
        QVERIFY2(Control<QWidget>(*form_, "ButtonEdit")->isEnabled() == step.edit, step.what);
        QVERIFY2(Control<QWidget>(*form_, "ButtonDel")->isEnabled() == step.del, step.what);
        QVERIFY2(anim->isEnabled() == step.anim, step.what);
        QVERIFY2(Control<QWidget>(*form_, "BtnInc")->isEnabled() == step.stepButtons, step.what);
        QVERIFY2(Control<QWidget>(*form_, "BtnDec")->isEnabled() == step.stepButtons, step.what);
    }
}

void EditingTest::selectingWithTheKeyboardFillsTheFields() {
    AddSource(*form_, 11, 12, 13, 4, 15);
    AddSource(*form_, 21, 22, 23, 5, 25);
    auto* list = Control<QListWidget>(*form_, "ListBox");
    list->setFocus();
    // The source added last is selected, so one press of the up key moves from the second line to
    // the first. The fields must follow without a mouse click.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(form_->State().SelIndex, 1);
    QVERIFY(ShownFields(*form_) == (Fields{"11", "12", "13", "4", "15"}));
}

// Provides main and the application object; the moc output has to follow because the test class is
// defined here and not in a header.
QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
