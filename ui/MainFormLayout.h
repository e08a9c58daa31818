#pragma once

#include <span>
#include <string_view>

namespace volnaris {

/** Left, top, width, height in pixels at 96 dpi, relative to the parent. */
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

/** One control of the main window as designed: where it is and what it says. */
struct TControlLayout {
    std::string_view Name;
    std::string_view Parent;  ///< "" for the window's client area
    TBounds Bounds;
    std::string_view Caption{};  ///< UTF-8; also the initial text of an edit
    std::string_view Hint{};     ///< UTF-8 tool-tip, "" for none
    int TabOrder = -1;           ///< position among the parent's focusable children
    bool Enabled = true;
    int Min = 0;  ///< up-downs, track bar, progress bars
    int Max = 0;
    int Position = 0;
    int MaxLength = 0;  ///< edits; 0 for no limit
    bool DigitsOnly = false;
    std::string_view Buddy{};  ///< the edit an up-down drives
    int FontHeight = 0;        ///< pixels at 96 dpi; 0 for the window's font
    bool WordWrap = false;     ///< a label of fixed size whose text wraps; others fit their text
    int ItemHeight = 0;        ///< list boxes: the height of every line
    int TickInterval = 0;      ///< track bars: positions between tick marks
    int PageStep = 0;          ///< track bars: positions moved by Page Up/Down and a click beside
    std::string_view Glyph{};  ///< buttons with a glyph: its picture's name
    int GlyphSize = 0;         ///< buttons with a glyph: its side in pixels at 96 dpi
};

enum class TMenuKind { Item, Separator, Submenu, Radio, Check };

/** One item of the main menu. */
struct TMenuLayout {
    std::string_view Name;
    std::string_view Parent;  ///< "" for the menu bar
    TMenuKind Kind = TMenuKind::Item;
    std::string_view Caption{};
    std::string_view Shortcut{};  ///< in QKeySequence's portable text
    bool Checked = false;
};

/** The window as a whole. */
struct TFormLayout {
    std::string_view Caption;            ///< also the caption of the window's messages
    std::string_view ErrorCaption;       ///< messages about the help file
    std::string_view AddRefusedCaption;  ///< the message of a sixth source
    int ClientWidth;                     ///< at start and at least
    int ClientHeight;                    ///< at start and at least
    int FontHeight;                      ///< pixels at 96 dpi
    int HintHidePause;                   ///< milliseconds a tool-tip stays
    int TimerInterval;                   ///< milliseconds asked of the animation timer
};

/** The save dialog: its title and its file-type filters, the first one chosen at start. */
struct TSaveDialogLayout {
    std::string_view Title;
    std::span<const std::string_view> Filters;  ///< Qt name filters: "Description (*.ext)"
};

/** The main window's own settings. */
const TFormLayout& FormLayout();

/** Every control of the main window in creation order: the field and the marker first. */
std::span<const TControlLayout> ControlLayouts();

/** The control named `name`; an unknown name is a programming error (aborts). */
const TControlLayout& ControlLayout(std::string_view name);

/** The save dialog's settings. */
const TSaveDialogLayout& SaveDialogLayout();

/** The dialogs that open and save scene files; the same kind of settings. */
const TSaveDialogLayout& OpenSceneDialogLayout();
const TSaveDialogLayout& SaveSceneDialogLayout();

// The main menu is MainMenu in MenuLayout.h, where the compiler can check the names used.

}  // namespace volnaris
