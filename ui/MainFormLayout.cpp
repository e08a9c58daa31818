/*
 * Keeps the main window's design as constant tables and hands out read-only views of them. Form,
 * Controls and the dialog rows are constexpr objects that live until the program ends, so the
 * references and spans returned below stay valid for the whole run. Controls is searched in two
 * ways: DesignOf does it while compiling, for the checks on the field's size, and FindByName does
 * it at run time for ControlLayout, aborting on an unknown name. No widget is created here: the
 * rows are plain data in unscaled design pixels.
 */
#include "MainFormLayout.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "Limits.h"

namespace volnaris {
namespace {

// The client size has to agree with rows in Controls: CoolBar1 is 492 wide and ends at 374 + 25 =
// 399, the bottom edge, and the field's size is what remains right of and below PaintBox's corner.
// Changing the size here alone leaves the strip off the edge and stops the build at the checks
// below. The initialisers must keep the member order of TFormLayout.
constexpr TFormLayout Form{
    .Caption = "Волнарис",
    .ErrorCaption = "Ошибка",
    .AddRefusedCaption = "Ошибка, точка не добавлена",
    .ClientWidth = 492,
    .ClientHeight = 399,
    .FontHeight = 11,
    .HintHidePause = 5000,
    .TimerInterval = 1,
};

// The field and its marker come first so that every group box and the bottom strip lie above them.
constexpr std::array Controls{
    TControlLayout{.Name = "PaintBox", .Parent = "", .Bounds = {158, 143, 331, 226}},
    TControlLayout{.Name = "Shape", .Parent = "", .Bounds = {360, 187, 5, 5}},

    TControlLayout{.Name = "GroupAdd",
                   .Parent = "",
                   .Bounds = {0, 0, 153, 225},
                   .Caption = "Добавление / Изменение ",
                   .TabOrder = 0},
    TControlLayout{.Name = "LabelCoord",
                   .Parent = "GroupAdd",
                   .Bounds = {7, 19, 68, 13},
                   .Caption = "Координаты:",
                   .Hint = "(0;0) - левый верхний угол"},
    TControlLayout{
        .Name = "LabelX", .Parent = "GroupAdd", .Bounds = {8, 37, 14, 13}, .Caption = "x="},
    TControlLayout{.Name = "EditX",
                   .Parent = "GroupAdd",
                   .Bounds = {24, 34, 33, 21},
                   .Caption = "148",
                   .TabOrder = 0,
                   .MaxLength = 5,
                   .DigitsOnly = true},
    TControlLayout{.Name = "UpDownX",
                   .Parent = "GroupAdd",
                   .Bounds = {57, 34, 17, 21},
                   .TabOrder = 1,
                   .Min = CoordinateRange.Min,
                   .Max = CoordinateRange.Max,
                   .Position = 148,
                   .Buddy = "EditX"},
    TControlLayout{
        .Name = "LabelY", .Parent = "GroupAdd", .Bounds = {82, 37, 14, 13}, .Caption = "y="},
    TControlLayout{.Name = "EditY",
                   .Parent = "GroupAdd",
                   .Bounds = {100, 34, 30, 21},
                   .Caption = "128",
                   .TabOrder = 3,
                   .MaxLength = 5,
                   .DigitsOnly = true},
    TControlLayout{.Name = "UpDownY",
                   .Parent = "GroupAdd",
                   .Bounds = {130, 34, 17, 21},
                   .TabOrder = 2,
                   .Min = CoordinateRange.Min,
                   .Max = CoordinateRange.Max,
                   .Position = 128,
                   .Buddy = "EditY"},
    TControlLayout{.Name = "Bevel1", .Parent = "GroupAdd", .Bounds = {3, 57, 144, 2}},
    TControlLayout{.Name = "LabelLen",
                   .Parent = "GroupAdd",
                   .Bounds = {7, 61, 135, 13},
                   .Caption = "Длина волны - λ (4-30 px):"},
    TControlLayout{.Name = "EditLen",
                   .Parent = "GroupAdd",
                   .Bounds = {8, 78, 33, 21},
                   .Caption = "12",
                   .TabOrder = 4,
                   .MaxLength = 2,
                   .DigitsOnly = true},
    TControlLayout{.Name = "UpDownLen",
                   .Parent = "GroupAdd",
                   .Bounds = {41, 78, 16, 21},
                   .TabOrder = 5,
                   .Min = WavelengthRange.Min,
                   .Max = WavelengthRange.Max,
                   .Position = 12,
                   .Buddy = "EditLen"},
    TControlLayout{.Name = "Bevel2", .Parent = "GroupAdd", .Bounds = {3, 101, 144, 2}},
    TControlLayout{.Name = "LabelAmp",
                   .Parent = "GroupAdd",
                   .Bounds = {7, 105, 109, 13},
                   .Caption = "Амплитуда - h (1-10):"},
    TControlLayout{.Name = "EditAmp",
                   .Parent = "GroupAdd",
                   .Bounds = {8, 121, 33, 21},
                   .Caption = "10",
                   .TabOrder = 6,
                   .MaxLength = 2,
                   .DigitsOnly = true},
    TControlLayout{.Name = "UpDownAmp",
                   .Parent = "GroupAdd",
                   .Bounds = {41, 121, 16, 21},
                   .TabOrder = 7,
                   .Min = AmplitudeRange.Min,
                   .Max = AmplitudeRange.Max,
                   .Position = 10,
                   .Buddy = "EditAmp"},
    TControlLayout{.Name = "Bevel3", .Parent = "GroupAdd", .Bounds = {3, 145, 144, 2}},
    TControlLayout{.Name = "LabelDPhi",
                   .Parent = "GroupAdd",
                   .Bounds = {7, 153, 138, 13},
                   .Caption = "Сдвиг фазы - Δφ (0..360°):"},
    TControlLayout{.Name = "EditPhi",
                   .Parent = "GroupAdd",
                   .Bounds = {8, 168, 33, 21},
                   .Caption = "0",
                   .TabOrder = 10},
    TControlLayout{.Name = "UpDownPhi",
                   .Parent = "GroupAdd",
                   .Bounds = {41, 168, 16, 21},
                   .TabOrder = 11,
                   .Min = PhaseShiftRange.Min,
                   .Max = PhaseShiftRange.Max,
                   .Position = 0,
                   .Buddy = "EditPhi"},
    // Beside the phase, the other field of a source's time: when it starts and how long it sends.
    TControlLayout{.Name = "ButtonStart",
                   .Parent = "GroupAdd",
                   .Bounds = {64, 168, 84, 21},
                   .Caption = "Запуск…",
                   .Hint = "Включить источник с заданного кадра или послать импульс",
                   .TabOrder = 12},
    TControlLayout{.Name = "ButtonAdd",
                   .Parent = "GroupAdd",
                   .Bounds = {4, 195, 70, 25},
                   .Caption = "Добавить",
                   .Hint = "Добавить новый источник колебаний",
                   .TabOrder = 8},
    TControlLayout{.Name = "ButtonEdit",
                   .Parent = "GroupAdd",
                   .Bounds = {80, 195, 70, 25},
                   .Caption = "Изменить",
                   .Hint = "Изменить свойства выбранного источника",
                   .TabOrder = 9,
                   .Enabled = false},

    TControlLayout{.Name = "GroupList",
                   .Parent = "",
                   .Bounds = {158, 0, 174, 137},
                   .Caption = "Источники колебаний ",
                   .TabOrder = 1},
    TControlLayout{.Name = "ListBox",
                   .Parent = "GroupList",
                   .Bounds = {3, 24, 168, 75},
                   .TabOrder = 0,
                   .ItemHeight = 13},
    TControlLayout{.Name = "ButtonDel",
                   .Parent = "GroupList",
                   .Bounds = {40, 105, 94, 25},
                   .Caption = "Удалить",
                   .TabOrder = 1,
                   .Enabled = false,
                   .Glyph = "ButtonDel",
                   .GlyphSize = 16},

    // The strip's own tab order is not part of the design; 2 is the free place between the lists.
    TControlLayout{.Name = "CoolBar1", .Parent = "", .Bounds = {0, 374, 492, 25}, .TabOrder = 2},
    TControlLayout{.Name = "CheckAnim",
                   .Parent = "CoolBar1",
                   .Bounds = {11, 2, 90, 17},
                   .Caption = "Анимировать",
                   .TabOrder = 0,
                   .Enabled = false},
    TControlLayout{.Name = "LabelFPS",
                   .Parent = "CoolBar1",
                   .Bounds = {110, 4, 47, 13},
                   .Caption = "Fps = 0.0"},

    TControlLayout{.Name = "GroupLevel",
                   .Parent = "",
                   .Bounds = {336, 0, 153, 137},
                   .Caption = "Информация ",
                   .TabOrder = 3},
    TControlLayout{.Name = "LabelPos",
                   .Parent = "GroupLevel",
                   .Bounds = {8, 16, 100, 13},
                   .Caption = " о состоянии в (0;0)",
                   .Hint = "Текущая амплитуда колебания в данно точке среды"},
    TControlLayout{.Name = "LabelSum",
                   .Parent = "GroupLevel",
                   .Bounds = {30, 30, 9, 21},
                   .Caption = "Σ",
                   .Hint = "Суммарное колебание, отображаемое на рисунке",
                   .FontHeight = 17},
    TControlLayout{.Name = "LabelSel",
                   .Parent = "GroupLevel",
                   .Bounds = {82, 35, 58, 13},
                   .Caption = "Выбранный",
                   .Hint = "Амплитуда выбранного из списка источника  в данной точке среды"},
    TControlLayout{.Name = "ProgressAll",
                   .Parent = "GroupLevel",
                   .Bounds = {27, 54, 15, 80},
                   .TabOrder = 0,
                   .Min = -6550,
                   .Max = 6550},
    TControlLayout{.Name = "ProgressSel",
                   .Parent = "GroupLevel",
                   .Bounds = {108, 54, 15, 80},
                   .TabOrder = 1,
                   .Min = -655,
                   .Max = 655},
    TControlLayout{.Name = "LabelMax",
                   .Parent = "GroupLevel",
                   .Bounds = {60, 54, 34, 13},
                   .Caption = "- max -"},
    TControlLayout{
        .Name = "Label0", .Parent = "GroupLevel", .Bounds = {65, 89, 20, 13}, .Caption = "- 0 -"},
    TControlLayout{.Name = "LabelMin",
                   .Parent = "GroupLevel",
                   .Bounds = {60, 120, 30, 13},
                   .Caption = "- min -"},

    TControlLayout{.Name = "GroupDamp",
                   .Parent = "",
                   .Bounds = {0, 227, 153, 96},
                   .Caption = "Затухание ",
                   .TabOrder = 4},
    TControlLayout{.Name = "LabelDelta",
                   .Parent = "GroupDamp",
                   .Bounds = {14, 19, 111, 13},
                   .Caption = "Коэфф. затухания, δ:"},
    TControlLayout{.Name = "TrackDelta",
                   .Parent = "GroupDamp",
                   .Bounds = {3, 32, 147, 35},
                   .TabOrder = 0,
                   .Min = DampingPositionRange.Min,
                   .Max = DampingPositionRange.Max,
                   .Position = 0,
                   .TickInterval = 5,
                   .PageStep = 5},
    // Designed 136 wide; Linux's Tahoma sets the five numbers 2 px wider than that, and they must
    // stay on one line under the slider's five ticks.
    TControlLayout{.Name = "LabelD",
                   .Parent = "GroupDamp",
                   .Bounds = {14, 64, 139, 26},
                   .Caption = "0      12      43     120    311 x 1e-4",
                   .WordWrap = true},

    TControlLayout{.Name = "GroupTime",
                   .Parent = "",
                   .Bounds = {0, 327, 153, 45},
                   .Caption = "Фаза колебания ",
                   .TabOrder = 5},
    TControlLayout{.Name = "BtnDec",
                   .Parent = "GroupTime",
                   .Bounds = {34, 16, 25, 25},
                   .TabOrder = 1,
                   .Enabled = false,
                   .Glyph = "BtnDec",
                   .GlyphSize = 16},
    TControlLayout{.Name = "BtnInc",
                   .Parent = "GroupTime",
                   .Bounds = {91, 16, 25, 25},
                   .TabOrder = 0,
                   .Enabled = false,
                   .Glyph = "BtnInc",
                   .GlyphSize = 16},
};

// Walks Controls in order and returns the first row whose Name matches, as a reference into the
// table, so a check can read whichever member it needs. It stands apart from FindByName because a
// static_assert needs a constexpr function, while that one reports a miss with fprintf and abort.
constexpr const TControlLayout& DesignOf(std::string_view name) {
    for (const TControlLayout& control : Controls) {
        if (control.Name == name) {
            return control;
        }
    }
    // Reaching a throw makes the expression non-constant, so a misspelt or removed name in a
    // static_assert stops the build instead of giving a wrong size.
    throw "no such control";  // only ever evaluated at compile time
}

// The field fills the client area right and below the field's corner.
static_assert(Form.ClientWidth - DesignOf("PaintBox").Bounds.Left == StartFieldWidth);
// With the corner at (158, 143) the field gets 492 - 158 = 334 by 399 - 143 = 256 pixels, and the
// start size constants must equal these. Only Left and Top take part; the row's own Width and
// Height, 331 and 226, are not compared.
static_assert(Form.ClientHeight - DesignOf("PaintBox").Bounds.Top == StartFieldHeight);

// The order matters: the first filter is the one chosen at start, so PNG is the default. The list
// is a named array because TSaveDialogLayout holds only a span, which does not keep its elements
// alive. The size is written out: a third text without raising it does not compile, and a raised
// size without a text would add an empty filter.
constexpr std::array<std::string_view, 2> SaveFilters{"Png Images (*.png)", "Bitmaps (*.bmp)"};
// One list serves both scene dialogs, so opening and saving offer the same extension and a change
// here reaches both.
constexpr std::array<std::string_view, 1> SceneFilters{"Сцена Волнариса (*.volnaris)"};
constexpr TSaveDialogLayout OpenSceneDialog{.Title = "Открыть сцену", .Filters = SceneFilters};
constexpr TSaveDialogLayout SaveSceneDialog{.Title = "Сохранить сцену", .Filters = SceneFilters};

constexpr TSaveDialogLayout SaveDialog{
    .Title = "Сохранить текущий рисунок интерференции",
    .Filters = SaveFilters,
};

// Linear search over a table whose rows have a Name member. It returns a reference to the row
// inside the table, so the table must outlive the result; a temporary table would leave the
// reference dangling. A lookup costs at most one comparison per row, which is little for the few
// dozen rows of Controls.
template <typename Table>
const auto& FindByName(const Table& table, std::string_view name) {
    // When two rows share a name, find_if stops at the first, so the later one could not be
    // reached by name; a new row needs a name of its own.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const auto& row) { return row.Name == name; });
    // The end iterator points past the last row and must not be dereferenced, so a miss is handled
    // before the return.
    if (found == table.end()) {
        // A string_view need not end in a null character, so the text is printed with an explicit
        // length; the * precision takes an int, hence the cast from size_t. The name is written
        // before the abort because it is the clue to which lookup failed.
        std::fprintf(stderr, "volnaris: no layout for '%.*s'\n", static_cast<int>(name.size()),
                     name.data());
        // abort does not return, so the line after this block runs only with a valid row, and
        // callers need no check for a missing one.
        std::abort();
    }
    return *found;
}

}  // namespace

const TFormLayout& FormLayout() {
    return Form;
}

// The array converts to a span, so no row is copied and they come in table order. Each parent's
// row stands before those of its children, as GroupAdd before EditX; keep to that in new rows, so
// that a single pass meets the parent first. Row order is not tab order: ButtonStart stands before
// ButtonAdd but has TabOrder 12 against 8. An edit's Caption and its up-down's Position are
// written separately, as "148" and 148 for x, and must be changed together.
std::span<const TControlLayout> ControlLayouts() {
    return Controls;
}

// Finds the row at run time, so a misspelt name shows up only when the call is reached, unlike in
// DesignOf, where it fails the build. The reference may be kept, since the table is never
// destroyed before the program ends.
const TControlLayout& ControlLayout(std::string_view name) {
    return FindByName(Controls, name);
}

const TSaveDialogLayout& SaveDialogLayout() {
    return SaveDialog;
}

const TSaveDialogLayout& OpenSceneDialogLayout() {
    return OpenSceneDialog;
}

// Differs from the dialog for opening only in its title; the Filters span of both points at the
// same SceneFilters array.
const TSaveDialogLayout& SaveSceneDialogLayout() {
    return SaveSceneDialog;
}

}  // namespace volnaris
