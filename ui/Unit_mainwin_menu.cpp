// The main menu from the layout data, and its commands wired to the handlers.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <string_view>

#include "LayoutText.h"
#include "Unit_mainwin.h"

namespace volnaris {

// Builds the menus in one pass over MainMenu. Each entry, separators included, adds exactly one
// action to menuItems_, so an action's position there equals its entry's position in the table,
// and Action relies on that.
void TMainForm::CreateMenu() {
    std::map<std::string_view, QMenu*> menus;
    std::map<std::string_view, QActionGroup*> radioGroups;
    for (const TMenuLayout& item : MainMenu) {
        const QString caption = Text(item.Caption);
        // Only a submenu may have no parent, and it then goes on the menu bar. For a name not
        // built yet, at() throws, so in the table a submenu must come before its contents.
        QMenu* parent = item.Parent.empty() ? nullptr : menus.at(item.Parent);
        QAction* action = nullptr;
        switch (item.Kind) {
            case TMenuKind::Submenu: {
                QMenu* menu =
                    parent == nullptr ? menuBar()->addMenu(caption) : parent->addMenu(caption);
                menu->setObjectName(Text(item.Name));
                menus[item.Name] = menu;
                // The submenu is recorded through its own action, from which Menu gets the QMenu
                // back. The continue skips the common ending, which would add a second entry.
                menuItems_.push_back(menu->menuAction());
                continue;
            }
            case TMenuKind::Separator:
                action = parent->addSeparator();
                break;
            case TMenuKind::Radio: {
                action = parent->addAction(caption);
                action->setCheckable(true);
                action->setChecked(item.Checked);
                // The radio items of one submenu form one group.
                QActionGroup*& group = radioGroups[item.Parent];
                // The first radio item of a submenu finds a null here. As group refers to the
                // map's slot itself, the new group is kept, and the second item finds it and
                // joins.
                if (group == nullptr) {
                    group = new QActionGroup(this);
                    group->setExclusive(true);
                }
                group->addAction(action);
                break;
            }
            case TMenuKind::Check:
                action = parent->addAction(caption);
                action->setCheckable(true);
                action->setChecked(item.Checked);
                break;
            case TMenuKind::Item:
                action = parent->addAction(caption);
                break;
        }
        action->setObjectName(Text(item.Name));
        if (!item.Shortcut.empty()) {
            action->setShortcut(QKeySequence(Text(item.Shortcut)));
        }
        menuItems_.push_back(action);
    }
}

// Valid only after CreateMenu has filled menuItems_.
QAction* TMainForm::Action(TMenuItem item) const {
    return menuItems_[item.Index()];
}

// Gives null for an item that is not a submenu.
QMenu* TMainForm::Menu(TMenuItem item) const {
    return Action(item)->menu();
}

void TMainForm::ConnectMenu() {
    // Qt emits triggered when the user picks an item, even a radio item already checked, so
    // handlers may be called with the value in force.
    const auto on = [this](TMenuItem item, auto handler) {
        connect(Action(item), &QAction::triggered, this, handler);
    };
    on("NOpenScene", [this] { NOpenSceneClick(); });
    on("NSaveScene", [this] { NSaveSceneClick(); });
    on("NSave", [this] { NSaveClick(); });
    on("NSaveMarked", [this] { NSaveMarkedClick(); });
    on("NExit", [this] { close(); });
    on("NNo", [this] { NAnimClick(TMarkerMode::Never); });
    on("NAnim", [this] { NAnimClick(TMarkerMode::WhenStill); });
    on("NViewDisplacement", [this] { NViewClick(TFieldView::Displacement); });
    on("NViewAmplitude", [this] { NViewClick(TFieldView::Amplitude); });
    on("NShowSources", [this](bool checked) { NShowSourcesClick(checked); });
    for (const auto& [percent, item] : ScaleItems) {
        on(item, [this, percent] { NScaleClick(percent); });
        // Marks the scale in use. setChecked does not emit triggered, so NScaleClick is not run by
        // this.
        if (percent == services_.ScalePercent()) {
            Action(item)->setChecked(true);
        }
    }
    // Qt menus hide their items' tooltips unless asked. The scales are gone through again at each
    // opening, not just once at the start.
    QMenu* scales = Menu("NScale");
    scales->setToolTipsVisible(true);
    connect(scales, &QMenu::aboutToShow, this, [this] { OfferScalesThatFit(); });
    on("NZoom1", [this] { NZoomClick(1); });
    on("NZoom2", [this] { NZoomClick(2); });
    on("NZoom3", [this] { NZoomClick(3); });
    for (const auto& [end, item] : WallEndItems) {
        on(item, [this, end] { NWallEndClick(end); });
    }
    on("NExplorer", [this] { NExplorerClick(); });
    on("NExperimentNote", [this] { NExperimentNoteClick(); });
    on("NHelp", [this] { NHelpClick(); });
    on("NTeacher", [this] { NTeacherClick(); });
}

}  // namespace volnaris
