// The window as laid out: every control where the design puts it, with its texts and states.
#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "Damping.h"
#include "FormFixture.h"
#include "MainFormLayout.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

using namespace volnaris;
using namespace volnaris::testing;

namespace {

// Qt keeps a widget's visible text under a different property in each family, so the kinds are
// tried in turn. Others, such as the list, the slider and the progress bars, give an empty string,
// which callers take as nothing to check.
QString Caption(QWidget* widget) {
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return group->title();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    return {};
}

// The design written out again, independently of the layout data the window is built from.
struct DesignedControl {
    const char* name;
    // Object name of the direct parent.
    const char* parent;  // "" for the client area
    // Left, top, width and height, counted from the parent's corner. For the field, the marker and
    // self-sizing labels just a part of it is compared; the layout test picks which.
    QRect bounds;
    // An empty caption means that the text is not compared.
    const char* caption;
    // Unlike the caption, an empty hint is compared too: the control must then have no tooltip.
    const char* hint;
};

// Needs one row for each control in the layout data, since the two counts are compared. Moving or
// renaming a control, or changing its text, means editing both places. PaintBox's 331 x 226 is the
// designed size; the running form makes it 334 x 256.
const DesignedControl Design[] = {
    {"PaintBox", "", {158, 143, 331, 226}, "", ""},
    {"Shape", "", {360, 187, 5, 5}, "", ""},
    {"GroupAdd", "", {0, 0, 153, 225}, "Добавление / Изменение ", ""},
    {"LabelCoord", "GroupAdd", {7, 19, 68, 13}, "Координаты:", "(0;0) - левый верхний угол"},
    {"LabelX", "GroupAdd", {8, 37, 14, 13}, "x=", ""},
    {"EditX", "GroupAdd", {24, 34, 33, 21}, "148", ""},
    {"UpDownX", "GroupAdd", {57, 34, 17, 21}, "", ""},
    {"LabelY", "GroupAdd", {82, 37, 14, 13}, "y=", ""},
    {"EditY", "GroupAdd", {100, 34, 30, 21}, "128", ""},
    {"UpDownY", "GroupAdd", {130, 34, 17, 21}, "", ""},
    {"Bevel1", "GroupAdd", {3, 57, 144, 2}, "", ""},
    {"LabelLen", "GroupAdd", {7, 61, 135, 13}, "Длина волны - λ (4-30 px):", ""},
    {"EditLen", "GroupAdd", {8, 78, 33, 21}, "12", ""},
    {"UpDownLen", "GroupAdd", {41, 78, 16, 21}, "", ""},
    {"Bevel2", "GroupAdd", {3, 101, 144, 2}, "", ""},
    {"LabelAmp", "GroupAdd", {7, 105, 109, 13}, "Амплитуда - h (1-10):", ""},
    {"EditAmp", "GroupAdd", {8, 121, 33, 21}, "10", ""},
    {"UpDownAmp", "GroupAdd", {41, 121, 16, 21}, "", ""},
    {"Bevel3", "GroupAdd", {3, 145, 144, 2}, "", ""},
    {"LabelDPhi", "GroupAdd", {7, 153, 138, 13}, "Сдвиг фазы - Δφ (0..360°):", ""},
    {"EditPhi", "GroupAdd", {8, 168, 33, 21}, "0", ""},
    {"UpDownPhi", "GroupAdd", {41, 168, 16, 21}, "", ""},
    // Beyond the first design: when a source starts and how long it sends, in the free place
    // beside the phase.
    {"ButtonStart",
     "GroupAdd",
     {64, 168, 84, 21},
     "Запуск…",
     "Включить источник с заданного кадра или послать импульс"},
    {"ButtonAdd", "GroupAdd", {4, 195, 70, 25}, "Добавить", "Добавить новый источник колебаний"},
    {"ButtonEdit",
     "GroupAdd",
     {80, 195, 70, 25},
     "Изменить",
     "Изменить свойства выбранного источника"},
    {"GroupList", "", {158, 0, 174, 137}, "Источники колебаний ", ""},
    {"ListBox", "GroupList", {3, 24, 168, 75}, "", ""},
    {"ButtonDel", "GroupList", {40, 105, 94, 25}, "Удалить", ""},
    {"CoolBar1", "", {0, 374, 492, 25}, "", ""},
    {"CheckAnim", "CoolBar1", {11, 2, 90, 17}, "Анимировать", ""},
    {"LabelFPS", "CoolBar1", {110, 4, 47, 13}, "Fps = 0.0", ""},
    {"GroupLevel", "", {336, 0, 153, 137}, "Информация ", ""},
    {"LabelPos",
     "GroupLevel",
     {8, 16, 100, 13},
     " о состоянии в (0;0)",
     "Текущая амплитуда колебания в данно точке среды"},
    {"LabelSum",
     "GroupLevel",
     {30, 30, 9, 21},
     "Σ",
     "Суммарное колебание, отображаемое на рисунке"},
    {"LabelSel",
     "GroupLevel",
     {82, 35, 58, 13},
     "Выбранный",
     "Амплитуда выбранного из списка источника  в данной точке среды"},
    {"ProgressAll", "GroupLevel", {27, 54, 15, 80}, "", ""},
    {"ProgressSel", "GroupLevel", {108, 54, 15, 80}, "", ""},
    {"LabelMax", "GroupLevel", {60, 54, 34, 13}, "- max -", ""},
    {"Label0", "GroupLevel", {65, 89, 20, 13}, "- 0 -", ""},
    {"LabelMin", "GroupLevel", {60, 120, 30, 13}, "- min -", ""},
    {"GroupDamp", "", {0, 227, 153, 96}, "Затухание ", ""},
    {"LabelDelta", "GroupDamp", {14, 19, 111, 13}, "Коэфф. затухания, δ:", ""},
    {"TrackDelta", "GroupDamp", {3, 32, 147, 35}, "", ""},
    // Three pixels wider than designed, so that Linux's Tahoma keeps the scale on one line.
    {"LabelD", "GroupDamp", {14, 64, 139, 26}, "0      12      43     120    311 x 1e-4", ""},
    {"GroupTime", "", {0, 327, 153, 45}, "Фаза колебания ", ""},
    {"BtnDec", "GroupTime", {34, 16, 25, 25}, "", ""},
    {"BtnInc", "GroupTime", {91, 16, 25, 25}, "", ""},
};

}  // namespace

// Each test starts from a newly shown form and finds its controls by object name. Most compare
// them with values written out here; the checks of captions, slider ticks and the damping scale
// measure the controls against one another, so they also notice a font or style that no longer
// fits.
class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so one that resizes the window or adds sources does not
    // affect the next.
    void init();
    void cleanup();
    void windowStartsAtItsDesignSize();
    void windowCannotShrinkBelowItsDesignSize();
    void everyControlAtItsPlaceWithItsTexts();
    void captionsFitTheirControls();
    void startStateOfTheControls();
    void upDownsAndTheirEdits();
    void tabOrder();
    void mainMenu();
    void formFontIsTahomaWhereAvailable();
    void bottomStripCoversTheFieldsLastRows();
    void longListLinesAreCutWithoutAScrollBar();
    void sliderTicksStayClearOfTheScale();
    void dampingScaleGivesTheSlidersValues();

private:
    // Declared before the form so that it is destroyed after it; the form is built on this world.
    FakeWorld world_;
    std::unique_ptr<TMainForm> form_;
};

void LayoutTest::init() {
    world_ = FakeWorld();
    form_ = ShowForm(world_);
}

void LayoutTest::cleanup() {
    form_.reset();
}

// The field takes what the client area leaves to the right of column 158 and below row 143: 492 -
// 158 = 334 and 399 - 143 = 256. It thus runs on beneath the bottom strip.
void LayoutTest::windowStartsAtItsDesignSize() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Волнарис"));
    QCOMPARE(form_->centralWidget()->size(), QSize(492, 399));
    // The client area starts right under the menu bar, so the positions in the design do not
    // include the bar.
    QCOMPARE(form_->centralWidget()->y(), form_->menuBar()->height());
    QCOMPARE(form_->State().FieldWidth, 334);
    QCOMPARE(form_->State().FieldHeight, 256);
    QCOMPARE(Control<QWidget>(*form_, "PaintBox")->geometry(), QRect(158, 143, 334, 256));
}

void LayoutTest::windowCannotShrinkBelowItsDesignSize() {
    form_->resize(200, 150);
    // Lets waiting events through, so that a late resize would show in the sizes read below.
    QTest::qWait(0);
    QCOMPARE(form_->centralWidget()->size(), QSize(492, 399));
    QCOMPARE(form_->State().FieldWidth, 334);
}

void LayoutTest::everyControlAtItsPlaceWithItsTexts() {
    // Catches a control that was added to the layout data alone or to the table alone, which the
    // loop over the table could not notice.
    QCOMPARE(ControlLayouts().size(), std::size(Design));
    for (const DesignedControl& design : Design) {
        QWidget* widget = Control<QWidget>(*form_, design.name);
        QVERIFY2(widget != nullptr, design.name);
        // The table writes the client area as an empty name, so the central widget is turned into
        // an empty string before comparing.
        QCOMPARE(widget->parentWidget() == form_->centralWidget()
                     ? QString()
                     : widget->parentWidget()->objectName(),
                 QString::fromUtf8(design.parent));
        auto* label = qobject_cast<platform::TLabel*>(widget);
        const std::string_view name = design.name;
        if (name == "PaintBox") {
            QCOMPARE(widget->pos(), design.bounds.topLeft());  // its size is the field's
        } else if (name == "Shape") {
            // The marker's place depends on the coordinate fields and not on the design, so its
            // size is compared here and its position in the start state test.
            QCOMPARE(widget->size(), design.bounds.size());  // it sits on the point of the fields
        } else if (label != nullptr && label->AutoSize()) {
            // A self-sizing label follows its text and font, which vary between systems. Its
            // corner is fixed by the design, and its size must be the one the label itself asks
            // for.
            QVERIFY2(widget->pos() == design.bounds.topLeft(), design.name);
            QCOMPARE(widget->size(), label->sizeHint());
        } else {
            QVERIFY2(widget->geometry() == design.bounds, design.name);
        }
        if (*design.caption != 0) {
            QCOMPARE(Caption(widget), QString::fromUtf8(design.caption));
        }
        QCOMPARE(widget->toolTip(), QString::fromUtf8(design.hint));
        if (*design.hint != 0) {
            // In milliseconds, so a hint stays for five seconds.
            QCOMPARE(widget->toolTipDuration(), 5000);
        }
    }
    QCOMPARE(Control<QLabel>(*form_, "LabelSum")->font().pixelSize(), 17);
    // The slider's scale: five numbers on the first line, one under each tick, the unit below.
    auto* scale = Control<QLabel>(*form_, "LabelD");
    // The five numbers must fit on the first line. If they wrapped, the last would drop to the
    // next line and no longer stand under its tick.
    QVERIFY(QFontMetrics(scale->font())
                .horizontalAdvance(QStringLiteral("0      12      43     120    311")) <=
            scale->width());
    // The height the wrapped text needs at this width must not exceed the label's own height, or
    // the unit below would be cut.
    QVERIFY(scale->heightForWidth(scale->width()) <= scale->height());
    QCOMPARE(Control<QLabel>(*form_, "LabelX")->font().pixelSize(), 11);
}

void LayoutTest::captionsFitTheirControls() {
    // A control's text is clipped when the control reaches past its parent or is narrower than
    // the text it shows.
    for (const TControlLayout& layout : ControlLayouts()) {
        // The layout's name is not known to end in a zero byte, while the lookup and the failure
        // messages take a C string. The QByteArray copy supplies the terminator and must live as
        // long as the pointer is used.
        const QByteArray name(layout.Name.data(), layout.Name.size());
        QWidget* widget = Control<QWidget>(*form_, name.constData());
        // Controls placed directly on the client area are left out of this containment check.
        if (!layout.Parent.empty()) {
            QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), name.constData());
        }
        const QString caption = Caption(widget);
        // An edit scrolls its text, so a long value is no fault there, and a control without a
        // caption has nothing to clip.
        if (caption.isEmpty() || qobject_cast<QLineEdit*>(widget) != nullptr) {
            continue;
        }
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->wordWrap()) {
            // A wrapping label may be narrower than its whole text. What counts is whether the
            // lines it breaks into fit its height.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name.constData());
            continue;
        }
        int needed = metrics.horizontalAdvance(caption);
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && !button->icon().isNull()) {
            // The icon stands beside the text and takes its own width plus a gap of 4 pixels.
            needed += button->iconSize().width() + 4;
        }
        if (qobject_cast<QGroupBox*>(widget) == nullptr &&
            qobject_cast<QLabel*>(widget) == nullptr) {
            // Takes the larger of the text's width and the style's own wish less 16, so that parts
            // such as a check box's indicator count as well. With a text of 60 and a hint of 90,
            // 74 pixels are needed.
            needed = std::max(needed, widget->sizeHint().width() - 16);  // buttons' padding
        }
        QVERIFY2(needed <= widget->width(), name.constData());
        QVERIFY2(metrics.height() <= widget->height(), name.constData());
    }
}

// With an empty list there is nothing to edit, delete, animate or step through, so those controls
// start disabled, while adding a source and setting the damping are possible at once.
void LayoutTest::startStateOfTheControls() {
    struct Expected {
        const char* name;
        bool enabled;
    };
    for (const Expected& e :
         {Expected{"ButtonAdd", true}, Expected{"ButtonEdit", false}, Expected{"ButtonDel", false},
          Expected{"CheckAnim", false}, Expected{"BtnInc", false}, Expected{"BtnDec", false},
          Expected{"TrackDelta", true}, Expected{"EditX", true}}) {
        QVERIFY2(Control<QWidget>(*form_, e.name)->isEnabled() == e.enabled, e.name);
    }
    QVERIFY(!Control<QAbstractButton>(*form_, "CheckAnim")->isChecked());
    QCOMPARE(Control<QListWidget>(*form_, "ListBox")->count(), 0);
    QCOMPARE(Control<QLabel>(*form_, "LabelFPS")->text(), QStringLiteral("Fps = 0.0"));
    QCOMPARE(Control<QLabel>(*form_, "LabelPos")->text(), QStringLiteral(" о состоянии в (0;0)"));
    QVERIFY(Control<QLabel>(*form_, "LabelPos")->autoFillBackground());

    auto* timer = Control<QTimer>(*form_, "Draw");
    QVERIFY(!timer->isActive());
    // This is the interval before any animation. Once frames run, the form sets it anew from the
    // screen's refresh.
    QCOMPARE(timer->interval(), 1);
    // Qt's coarse timers may be off by about 5 percent, which would be noticeable in a frame wait
    // of a few milliseconds.
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);

    auto* all = Control<QProgressBar>(*form_, "ProgressAll");
    auto* sel = Control<QProgressBar>(*form_, "ProgressSel");
    QCOMPARE(all->orientation(), Qt::Vertical);
    // Both ranges are symmetric about zero, so a bar at 0 is filled to its middle. The range for
    // the sum is ten times that for the selected source.
    QCOMPARE(std::pair(all->minimum(), all->maximum()), std::pair(-6550, 6550));
    QCOMPARE(std::pair(sel->minimum(), sel->maximum()), std::pair(-655, 655));
    QCOMPARE(all->value(), 0);
    QCOMPARE(sel->value(), 0);

    auto* track = Control<QSlider>(*form_, "TrackDelta");
    QCOMPARE(std::pair(track->minimum(), track->maximum()), std::pair(0, 20));
    QCOMPARE(track->value(), 0);
    // Over 0 to 20 this gives ticks at 0, 5, 10, 15 and 20, one for each number on the scale.
    QCOMPARE(track->tickInterval(), 5);
    QCOMPARE(form_->State().Damping, 0.0);

    // The marker stands on the point the coordinate fields hold, (148, 128).
    QWidget* shape = Control<QWidget>(*form_, "Shape");
    QVERIFY(shape->isVisible());
    // The field's corner plus the point, less 2 so that the middle of the 5-pixel marker lies on
    // it: (304, 269) in the client area.
    QCOMPARE(shape->pos(), QPoint(158 + 148 - 2, 143 + 128 - 2));

    // The gray start picture, everywhere.
    const GrayImage& image = form_->State().FieldImage;
    // Checks the whole buffer of 2048 x 1024 and not just the 334 x 256 in view, so that enlarging
    // an empty window uncovers gray as well.
    QVERIFY(std::all_of(image.data(), image.data() + 2048 * 1024,
                        [](std::uint8_t v) { return v == 128; }));
    // The probed point starts at the field's corner, as LabelPos says, and is separate from the
    // (148, 128) in the coordinate fields.
    QCOMPARE(form_->CurrentProbePoint().X, 0);
    QCOMPARE(form_->CurrentProbePoint().Y, 0);
}

void LayoutTest::upDownsAndTheirEdits() {
    struct Expected {
        const char* upDown;
        const char* edit;
        // The length leaves room for the longest value in the range: 5 characters for -9999 with
        // its sign, 2 for 30. A 0 in this table stands for no limit.
        int min, max, position, maxLength;
        bool digitsOnly;
    };
    for (const Expected& e : {
             Expected{"UpDownX", "EditX", -9999, 9999, 148, 5, true},
             Expected{"UpDownY", "EditY", -9999, 9999, 128, 5, true},
             Expected{"UpDownLen", "EditLen", 4, 30, 12, 2, true},
             Expected{"UpDownAmp", "EditAmp", 1, 10, 10, 2, true},
             Expected{"UpDownPhi", "EditPhi", 0, 360, 0, 0, false},
         }) {
        auto* upDown = Control<platform::TUpDown>(*form_, e.upDown);
        auto* edit = Control<platform::TEdit>(*form_, e.edit);
        // The arrows and their edit must be joined as a pair, and below both must show the same
        // starting number.
        QCOMPARE(upDown->Buddy(), edit);
        QCOMPARE(upDown->Min(), e.min);
        QCOMPARE(upDown->Max(), e.max);
        QCOMPARE(upDown->Position(), e.position);
        QCOMPARE(edit->text(), QString::number(e.position));
        QCOMPARE(edit->DigitsOnly(), e.digitsOnly);
        // 32767 is the length QLineEdit allows when none has been set.
        QCOMPARE(edit->maxLength(), e.maxLength == 0 ? 32767 : e.maxLength);
    }
}

// Walks Qt's focus chain once around from EditX. The chain is a ring, so the loop ends when it
// comes back to its first widget.
void LayoutTest::tabOrder() {
    QStringList order;
    QWidget* first = Control<QWidget>(*form_, "EditX");
    QWidget* w = first;
    do {
        // The chain also holds labels, groups and unnamed inner widgets, which are passed over.
        // The focus policy is tested and not the enabled state, so buttons that are disabled at
        // the start still appear in the order.
        if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty()) {
            order << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != first);
    // The order is not simply top to bottom: EditPhi comes after the two buttons drawn below it,
    // and BtnInc comes before BtnDec.
    const QStringList expected{"EditX",      "EditY",      "EditLen",     "EditAmp", "ButtonAdd",
                               "ButtonEdit", "EditPhi",    "ButtonStart", "ListBox", "ButtonDel",
                               "CheckAnim",  "TrackDelta", "BtnInc",      "BtnDec",  "PaintBox"};
    QCOMPARE(order, expected);
}

void LayoutTest::mainMenu() {
    QStringList bar;
    for (QAction* action : form_->menuBar()->actions()) {
        bar << action->text();
    }
    // The underlined letters are the captions' only change: each menu's letters differ.
    QCOMPARE(bar, (QStringList{"&Файл", "&Вид", "&Справка"}));

    struct Item {
        const char* name;
        const char* caption;
        // Empty for an item without a shortcut, which then compares equal to an empty key
        // sequence.
        const char* shortcut;
    };
    for (const Item& item :
         {Item{"NOpenScene", "&Открыть сцену…", "Ctrl+O"},
          Item{"NSaveScene", "&Сохранить сцену…", "Ctrl+Shift+S"},
          Item{"NSave", "Сохранить &картинку", "Ctrl+S"}, Item{"NExit", "&Выход", "Alt+F4"},
          Item{"NNo", "&Никогда", ""}, Item{"NAnim", "&Без анимации", ""},
          Item{"NHelp", "&Помощь", "F1"}, Item{"NTeacher", "&Учителю", ""},
          Item{"NSaveMarked", "Сохранить картинку с по&метками…", "Ctrl+Alt+S"},
          Item{"NScreenLine", "&Экран…", "Ctrl+Shift+E"},
          Item{"NTheoryLines", "&Линии максимумов и минимумов", "Ctrl+Shift+M"},
          Item{"NRuler", "Лине&йка", "Ctrl+Shift+R"}, Item{"NFullScreen", "Во &весь экран", "F11"},
          Item{"NAnimate", "&Анимация", "Ctrl+Space"},
          Item{"NFrameBack", "Кадр &назад", "Alt+Left"},
          Item{"NFrameForward", "Кадр вп&ерёд", "Alt+Right"}}) {
        auto* action = Control<QAction>(*form_, item.name);
        QVERIFY2(action != nullptr, item.name);
        QCOMPARE(action->text(), QString::fromUtf8(item.caption));
        QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
    }
    auto* file = Control<QMenu>(*form_, "N1");
    QStringList fileItems;
    for (QAction* action : file->actions()) {
        // A separator has no text to compare, so a dash keeps its place in the list and the
        // grouping is checked together with the order.
        fileItems << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    QCOMPARE(fileItems, (QStringList{"&Открыть сцену…", "&Сохранить сцену…", "О&пыты", "-",
                                     "Сохранить &картинку", "Сохранить картинку с по&метками…", "-",
                                     "&Выход"}));
    // A submenu appears in its parent as an action. Comparing the action itself shows that the
    // third entry really opens this menu and does not just carry the same text.
    QCOMPARE(file->actions().at(2), Control<QMenu>(*form_, "NExperiments")->menuAction());
    QStringList helpItems;
    for (QAction* action : Control<QMenu>(*form_, "N3")->actions()) {
        helpItems << action->text();
    }
    QCOMPARE(helpItems, (QStringList{"&Помощь", "&Учителю"}));
    QCOMPARE(Control<QMenu>(*form_, "N7")->title(), QStringLiteral("&Подсветка координат"));
    QVERIFY(Control<QMenu>(*form_, "N2")
                ->actions()
                .contains(Control<QMenu>(*form_, "N7")->menuAction()));

    auto* never = Control<QAction>(*form_, "NNo");
    auto* still = Control<QAction>(*form_, "NAnim");
    QVERIFY(still->isChecked());
    QVERIFY(!never->isChecked());
    QVERIFY(never->actionGroup() != nullptr);
    QCOMPARE(never->actionGroup(), still->actionGroup());
    // The two choices share an exclusive group, so checking one clears the other.
    QVERIFY(never->actionGroup()->isExclusive());

    // Every menu, the bar too, is reached from the keyboard by a letter of its own.
    QList<QList<QAction*>> menus{form_->menuBar()->actions()};
    // The search goes down through the children, so nested menus are held to the same rule as
    // those on the bar. The one named below is left out.
    for (QMenu* menu : form_->menuBar()->findChildren<QMenu*>()) {
        if (menu->objectName() != QStringLiteral("NExperiments")) {
            menus << menu->actions();
        }
    }
    for (const QList<QAction*>& actions : menus) {
        QSet<QChar> letters;
        for (const QAction* action : actions) {
            if (action->isSeparator()) {
                continue;
            }
            const QString text = action->text();
            const qsizetype mark = text.indexOf(QLatin1Char('&'));
            // Exactly one ampersand is allowed, with a character after it. The count also turns
            // down a doubled one, which Qt would show as a plain sign and not as an underline.
            QVERIFY2(mark >= 0 && mark + 1 < text.size() && text.count(QLatin1Char('&')) == 1,
                     qPrintable(text));
            // Case does not matter when a letter is pressed, so it is folded before comparing: the
            // same letter as a capital in one item and small in another would clash.
            const QChar letter = text[mark + 1].toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(text));
            letters.insert(letter);
        }
    }
}

void LayoutTest::formFontIsTahomaWhereAvailable() {
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        // QSKIP would let the run pass without testing the font. Setting the variable to 1 turns
        // the missing font into a failure, for systems that are meant to have it.
        if (qEnvironmentVariable("VOLNARIS_NO_SKIPS") == QStringLiteral("1")) {
            QFAIL("no Tahoma on this system (Debian package fonts-wine)");
        }
        QSKIP("no Tahoma on this system (Debian package fonts-wine)");
    }
    // QFontInfo tells which font was actually found. The form's QFont would repeat the requested
    // name even if another font had taken its place.
    QCOMPARE(QFontInfo(form_->font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(QFontInfo(form_->font()).pixelSize(), 11);
}

void LayoutTest::bottomStripCoversTheFieldsLastRows() {
    QWidget* client = form_->centralWidget();
    QWidget* strip = Control<QWidget>(*form_, "CoolBar1");
    QCOMPARE(strip->geometry(), QRect(0, 374, 492, 25));
    // The strip is 25 rows high, so the field's row 230 is the last one above it and row 231 the
    // first beneath: 373 and 374 in the client area.
    const QPoint lastVisibleRow(300, 143 + 256 - 26);
    const QPoint coveredRow(300, 143 + 256 - 25);
    QCOMPARE(client->childAt(lastVisibleRow)->objectName(), QStringLiteral("PaintBox"));
    QWidget* over = client->childAt(coveredRow);
    // childAt gives the innermost widget at the point, which may be the strip or something placed
    // on it.
    QVERIFY(over == strip || over->parentWidget() == strip);

    form_->resize(800, 700 + form_->menuBar()->height());
    QTRY_COMPARE(client->size(), QSize(800, 700));
    // The strip keeps its height, moves to the new bottom at 700 - 25 = 675 and takes the full
    // width. The field still reaches down behind it, to the end of the client area.
    QCOMPARE(strip->geometry(), QRect(0, 675, 800, 25));
    QCOMPARE(form_->State().FieldWidth, 800 - 158);
    QCOMPARE(form_->State().FieldHeight, 700 - 143);
}

void LayoutTest::longListLinesAreCutWithoutAScrollBar() {
    for (int i = 0; i < 5; ++i) {
        // These values give about the longest line a source can have, and five of them test the
        // list's height as well.
        AddSource(*form_, 9999, 9999, 30, 10, 360);
    }
    auto* list = Control<QListWidget>(*form_, "ListBox");
    QCOMPARE(list->item(4)->text(), QStringLiteral("(9999;9999) λ=30 h=10 Δφ=360"));
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // The fifth line is shown whole in height, from the list's left edge.
    const QRect fifth = list->visualItemRect(list->item(4));
    // The rectangle is one pixel wide: it asks for the line's full height and its left edge, and
    // leaves out the right end, which may be cut.
    QVERIFY(list->viewport()->rect().contains(QRect(0, fifth.top(), 1, fifth.height())));
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
}

void LayoutTest::sliderTicksStayClearOfTheScale() {
    auto* slider = Control<platform::TTrackBar>(*form_, "TrackDelta");
    auto* scale = Control<QWidget>(*form_, "LabelD");
    const QImage picture = slider->grab().toImage();
    // The lower left corner lies away from the marks and the handle, so its color serves as the
    // background for the comparison below.
    const QRgb background = picture.pixel(0, picture.height() - 1);
    const QList<int> ticks = slider->TickCentres();
    QCOMPARE(ticks.size(), 5);
    // Where the slider overlaps the scale's label it paints nothing but its background.
    const int scaleTop = scale->y() - slider->y();
    // Without an overlap the loop below would check nothing and still pass.
    QVERIFY(scaleTop < picture.height());
    for (int y = scaleTop; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            QVERIFY2(picture.pixel(x, y) == background,
                     qPrintable(QStringLiteral("(%1;%2)").arg(x).arg(y)));
        }
    }
    // Each mark is drawn above that, one per number of the scale, left to right.
    for (const int x : ticks) {
        bool marked = false;
        for (int y = 0; y < scaleTop; ++y) {
            // One dark pixel in the tick's column is enough, so the mark's length and exact row
            // may vary with the style.
            marked = marked || qGray(picture.pixel(x, y)) < 100;
        }
        QVERIFY2(marked, qPrintable(QString::number(x)));
    }
    QVERIFY(ticks.front() < ticks.back());
}

void LayoutTest::dampingScaleGivesTheSlidersValues() {
    // Read as a student reads it: each number under a tick, times the factor after "x", is the
    // damping at that tick to within the rounding of a two- or three-digit number.
    auto* slider = Control<QSlider>(*form_, "TrackDelta");
    const QString scale = Control<QLabel>(*form_, "LabelD")->text();
    const QStringList parts = scale.split(QStringLiteral(" x "));
    QCOMPARE(parts.size(), 2);
    bool factorRead = false;
    const double factor = parts[1].toDouble(&factorRead);
    QVERIFY2(factorRead, qPrintable(scale));
    // The numbers are spaced out with runs of blanks to stand under the ticks, so the empty pieces
    // between them are dropped.
    const QStringList numbers = parts[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // One number per tick, both ends included: 20 / 5 + 1 = 5.
    QCOMPARE(numbers.size(), slider->maximum() / slider->tickInterval() + 1);
    for (int i = 0; i < numbers.size(); ++i) {
        const int position = i * slider->tickInterval();
        const double delta = DampingForPosition(position);
        const double shown = numbers[i].toDouble() * factor;
        // The slack is relative: 12 may stand for anything from 11.5 to 12.5, about 4 percent
        // either way. At position 0 the damping is 0 and so is the slack, so the scale must say
        // exactly 0 there.
        QVERIFY2(std::abs(shown - delta) <= 0.04 * delta,
                 qPrintable(QStringLiteral("position %1: the scale says %2, the damping is %3")
                                .arg(position)
                                .arg(shown)
                                .arg(delta)));
    }
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
