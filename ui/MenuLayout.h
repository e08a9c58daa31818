/*
 * Defines the main menu as a compile-time table and gives code a checked way to refer to its
 * items. Each row of MainMenu names its parent, which makes a tree out of a flat list. TMenuItem
 * turns a name literal into an index into that table while compiling, so a renamed or removed item
 * breaks the build wherever it is still named, and at run time only the index remains. The choice
 * arrays at the end pair such items with the value each one selects, so a loop can handle a whole
 * radio group. MainMenu has to stand before the class, whose lookup reads it during compilation.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "MainFormLayout.h"
#include "Wall.h"

namespace volnaris {

/** The main menu, each item after its parent, in menu order. */
inline constexpr std::array MainMenu{
    TMenuLayout{.Name = "N1", .Parent = "", .Kind = TMenuKind::Submenu, .Caption = "&Файл"},
    TMenuLayout{
        .Name = "NOpenScene", .Parent = "N1", .Caption = "&Открыть сцену…", .Shortcut = "Ctrl+O"},
    TMenuLayout{.Name = "NSaveScene",
                .Parent = "N1",
                .Caption = "&Сохранить сцену…",
                .Shortcut = "Ctrl+Shift+S"},
    // Filled at start with the experiment files found.
    TMenuLayout{
        .Name = "NExperiments", .Parent = "N1", .Kind = TMenuKind::Submenu, .Caption = "О&пыты"},
    TMenuLayout{.Name = "N8", .Parent = "N1", .Kind = TMenuKind::Separator, .Caption = "-"},
    TMenuLayout{
        .Name = "NSave", .Parent = "N1", .Caption = "Сохранить &картинку", .Shortcut = "Ctrl+S"},
    TMenuLayout{.Name = "NSaveMarked",
                .Parent = "N1",
                .Caption = "Сохранить картинку с по&метками…",
                .Shortcut = "Ctrl+Alt+S"},
    TMenuLayout{.Name = "N5", .Parent = "N1", .Kind = TMenuKind::Separator, .Caption = "-"},
    TMenuLayout{.Name = "NExit", .Parent = "N1", .Caption = "&Выход", .Shortcut = "Alt+F4"},
    TMenuLayout{.Name = "N2", .Parent = "", .Kind = TMenuKind::Submenu, .Caption = "&Вид"},
    TMenuLayout{.Name = "N7",
                .Parent = "N2",
                .Kind = TMenuKind::Submenu,
                .Caption = "&Подсветка координат"},
    TMenuLayout{.Name = "NNo", .Parent = "N7", .Kind = TMenuKind::Radio, .Caption = "&Никогда"},
    TMenuLayout{.Name = "NAnim",
                .Parent = "N7",
                .Kind = TMenuKind::Radio,
                .Caption = "&Без анимации",
                .Checked = true},
    TMenuLayout{.Name = "N8", .Parent = "N2", .Kind = TMenuKind::Submenu, .Caption = "&Картина"},
    TMenuLayout{.Name = "NViewDisplacement",
                .Parent = "N8",
                .Kind = TMenuKind::Radio,
                .Caption = "&Мгновенное смещение",
                .Checked = true},
    TMenuLayout{.Name = "NViewAmplitude",
                .Parent = "N8",
                .Kind = TMenuKind::Radio,
                .Caption = "&Амплитуда колебаний"},
    TMenuLayout{.Name = "NShowSources",
                .Parent = "N2",
                .Kind = TMenuKind::Check,
                .Caption = "Показывать &источники"},
    TMenuLayout{
        .Name = "NScale", .Parent = "N2", .Kind = TMenuKind::Submenu, .Caption = "&Масштаб"},
    TMenuLayout{.Name = "NScale100",
                .Parent = "NScale",
                .Kind = TMenuKind::Radio,
                .Caption = "&100 %",
                .Checked = true},
    TMenuLayout{
        .Name = "NScale125", .Parent = "NScale", .Kind = TMenuKind::Radio, .Caption = "12&5 %"},
    TMenuLayout{
        .Name = "NScale150", .Parent = "NScale", .Kind = TMenuKind::Radio, .Caption = "15&0 %"},
    TMenuLayout{
        .Name = "NScale200", .Parent = "NScale", .Kind = TMenuKind::Radio, .Caption = "&200 %"},
    TMenuLayout{
        .Name = "NZoom", .Parent = "N2", .Kind = TMenuKind::Submenu, .Caption = "&Увеличение поля"},
    TMenuLayout{.Name = "NZoom1",
                .Parent = "NZoom",
                .Kind = TMenuKind::Radio,
                .Caption = "×&1",
                .Checked = true},
    TMenuLayout{.Name = "NZoom2", .Parent = "NZoom", .Kind = TMenuKind::Radio, .Caption = "×&2"},
    TMenuLayout{.Name = "NZoom3", .Parent = "NZoom", .Kind = TMenuKind::Radio, .Caption = "×&3"},
    TMenuLayout{.Name = "NFullScreen",
                .Parent = "N2",
                .Kind = TMenuKind::Check,
                .Caption = "Во &весь экран",
                .Shortcut = "F11"},
    TMenuLayout{.Name = "N9", .Parent = "N2", .Kind = TMenuKind::Separator, .Caption = "-"},
    TMenuLayout{.Name = "NExplorer",
                .Parent = "N2",
                .Caption = "Исследование &точки…",
                .Shortcut = "Ctrl+I"},
    TMenuLayout{.Name = "NListen",
                .Parent = "N2",
                .Kind = TMenuKind::Check,
                .Caption = "&Слушать точку",
                .Shortcut = "Ctrl+L"},
    TMenuLayout{.Name = "NExperimentNote", .Parent = "N2", .Caption = "&Описание опыта"},
    TMenuLayout{.Name = "N10", .Parent = "N2", .Kind = TMenuKind::Separator, .Caption = "-"},
    TMenuLayout{.Name = "NScreenLine",
                .Parent = "N2",
                .Kind = TMenuKind::Check,
                .Caption = "&Экран…",
                .Shortcut = "Ctrl+Shift+E"},
    TMenuLayout{.Name = "NTheoryLines",
                .Parent = "N2",
                .Kind = TMenuKind::Check,
                .Caption = "&Линии максимумов и минимумов",
                .Shortcut = "Ctrl+Shift+M"},
    TMenuLayout{.Name = "NRuler",
                .Parent = "N2",
                .Kind = TMenuKind::Check,
                .Caption = "Лине&йка",
                .Shortcut = "Ctrl+Shift+R"},
    TMenuLayout{.Name = "NWallMenu",
                .Parent = "N2",
                .Kind = TMenuKind::Submenu,
                .Caption = "Стенка и отра&жение"},
    TMenuLayout{.Name = "NWall",
                .Parent = "NWallMenu",
                .Kind = TMenuKind::Check,
                .Caption = "&Стенка",
                .Shortcut = "Ctrl+Shift+W"},
    TMenuLayout{.Name = "N12", .Parent = "NWallMenu", .Kind = TMenuKind::Separator, .Caption = "-"},
    TMenuLayout{.Name = "NWallFixed",
                .Parent = "NWallMenu",
                .Kind = TMenuKind::Radio,
                .Caption = "&Закреплённый конец",
                .Checked = true},
    TMenuLayout{.Name = "NWallFree",
                .Parent = "NWallMenu",
                .Kind = TMenuKind::Radio,
                .Caption = "С&вободный конец"},
    TMenuLayout{.Name = "NWallAbsorbing",
                .Parent = "NWallMenu",
                .Kind = TMenuKind::Radio,
                .Caption = "&Поглощающая: без отражения"},
    TMenuLayout{.Name = "N11", .Parent = "N2", .Kind = TMenuKind::Separator, .Caption = "-"},
    TMenuLayout{.Name = "NSpeed",
                .Parent = "N2",
                .Kind = TMenuKind::Submenu,
                .Caption = "Ско&рость анимации"},
    TMenuLayout{.Name = "NSpeed1",
                .Parent = "NSpeed",
                .Kind = TMenuKind::Radio,
                .Caption = "&1",
                .Checked = true},
    TMenuLayout{.Name = "NSpeed2", .Parent = "NSpeed", .Kind = TMenuKind::Radio, .Caption = "1/&2"},
    TMenuLayout{.Name = "NSpeed4", .Parent = "NSpeed", .Kind = TMenuKind::Radio, .Caption = "1/&4"},
    TMenuLayout{
        .Name = "NSpeed10", .Parent = "NSpeed", .Kind = TMenuKind::Radio, .Caption = "1/1&0"},
    TMenuLayout{.Name = "NAnimate",
                .Parent = "N2",
                .Kind = TMenuKind::Check,
                .Caption = "&Анимация",
                .Shortcut = "Ctrl+Space"},
    TMenuLayout{
        .Name = "NFrameBack", .Parent = "N2", .Caption = "Кадр &назад", .Shortcut = "Alt+Left"},
    TMenuLayout{.Name = "NFrameForward",
                .Parent = "N2",
                .Caption = "Кадр вп&ерёд",
                .Shortcut = "Alt+Right"},
    TMenuLayout{.Name = "NTimeWindow",
                .Parent = "N2",
                .Caption = "&Часы и секундомер…",
                .Shortcut = "Ctrl+Shift+T"},
    TMenuLayout{.Name = "NStopwatch",
                .Parent = "N2",
                .Kind = TMenuKind::Check,
                .Caption = "Секун&домер идёт",
                .Shortcut = "Ctrl+T"},
    TMenuLayout{.Name = "N3", .Parent = "", .Kind = TMenuKind::Submenu, .Caption = "&Справка"},
    TMenuLayout{.Name = "NHelp", .Parent = "N3", .Caption = "&Помощь", .Shortcut = "F1"},
    TMenuLayout{.Name = "NTeacher", .Parent = "N3", .Caption = "&Учителю"},
};

/**
 * One item of the main menu, named where the code uses it: a name that is not in the menu, or
 * that two items share, does not compile.
 */
class TMenuItem {
public:
    // The literal's type gives its length N, which counts the closing null, so N - 1 leaves just
    // the letters: "NSaveScene" has N = 11, is searched as 10 characters and gives index 2. With
    // the null kept, no row would match. consteval demands a name known while compiling, so one
    // built at run time cannot be passed.
    template <std::size_t N>
    consteval TMenuItem(const char (&name)[N])  // NOLINT: implicit, so that a name reads as one
        : index_(IndexOf(std::string_view(name, N - 1))) {}

    /** Its place in MainMenu. */
    constexpr std::size_t Index() const { return index_; }
    // index_ comes from IndexOf, so it is inside the table and needs no bounds check here. The row
    // is the constant design: its Checked tells the state at the start, not the present one.
    constexpr const TMenuLayout& Layout() const { return MainMenu[index_]; }

private:
    // Searches on after the first match, since that is what reveals a second row of the same name.
    // As a consteval function it runs only in the compiler, so the scan costs nothing at run time.
    static consteval std::size_t IndexOf(std::string_view name) {
        // The table's size is not a valid index, so it stands for "not found yet", both in the
        // duplicate test inside the loop and in the test after it.
        std::size_t found = MainMenu.size();
        for (std::size_t i = 0; i < MainMenu.size(); ++i) {
            if (MainMenu[i].Name == name) {
                // A match while found already holds a real index is the second one.
                if (found != MainMenu.size()) {
                    // A throw cannot be part of a constant evaluation, so reaching this line is a
                    // compile error at the place where the name is used; nothing is thrown at run
                    // time.
                    throw "two menu items have this name";
                }
                found = i;
            }
        }
        // Still the starting value after the loop means that no row matched. For "NOpenScene"
        // found has become 1, and the throw is skipped.
        if (found == MainMenu.size()) {
            throw "no menu item has this name";
        }
        return found;
    }

    // Depends on the row order: a row inserted into MainMenu shifts the later indexes, but each is
    // computed anew on compiling, so code that names its items needs no change. An index saved
    // outside the program would not follow.
    std::size_t index_;
};

/** A radio item and the number it chooses. */
struct TMenuChoice {
    // The unit is that of the array it stands in: 125 is a percentage in ScaleItems, 4 is a number
    // of refreshes per frame in SpeedItems.
    int Value;
    // A name literal converts to this implicitly. TMenuItem has no default constructor, so a
    // choice without an item does not compile, and neither does an array with fewer entries than
    // its stated size. The compiler checks that the item exists, not that it suits Value: pairing
    // 125 with "NScale150" would still build.
    TMenuItem Item;
};

/** "Масштаб": the window's scale in percent. */
inline constexpr std::array<TMenuChoice, 4> ScaleItems{
    {{100, "NScale100"}, {125, "NScale125"}, {150, "NScale150"}, {200, "NScale200"}}};

/** A radio item and the wall's end it chooses. */
struct TWallEndChoice {
    // A plain number does not convert to the enumeration implicitly, so a percentage or a speed
    // cannot slip in here.
    TWallEnd End;
    // As in TMenuChoice, only the name is checked; the pairing with End is kept by hand in
    // WallEndItems.
    TMenuItem Item;
};

/** "Отражение от стенки": what a wave does at the wall. */
inline constexpr std::array<TWallEndChoice, 3> WallEndItems{
    {{TWallEnd::Fixed, "NWallFixed"},
     {TWallEnd::Free, "NWallFree"},
     {TWallEnd::Absorbing, "NWallAbsorbing"}}};

/** "Скорость": an animation frame every so many refreshes of the screen. */
inline constexpr std::array<TMenuChoice, 4> SpeedItems{
    {{1, "NSpeed1"}, {2, "NSpeed2"}, {4, "NSpeed4"}, {10, "NSpeed10"}}};

}  // namespace volnaris
