// The main menu and the save dialog, from the layout data.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <string_view>

#include "LayoutText.h"
#include "Unit_mainwin.h"
#include "platform/SaveDialog.h"

namespace volnaris {

void TMainForm::CreateMenu() {
    std::map<std::string_view, QMenu*> menus;
    std::map<std::string_view, QAction*> actions;
    std::map<std::string_view, QActionGroup*> radioGroups;
    for (const TMenuLayout& item : MenuLayouts()) {
        const QString caption = Text(item.Caption);
        QMenu* parent = item.Parent.empty() ? nullptr : menus.at(item.Parent);
        QAction* action = nullptr;
        switch (item.Kind) {
            case TMenuKind::Submenu: {
                QMenu* menu =
                    parent == nullptr ? menuBar()->addMenu(caption) : parent->addMenu(caption);
                menu->setObjectName(Text(item.Name));
                menus[item.Name] = menu;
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
        actions[item.Name] = action;
    }
    N1 = menus.at("N1");
    N2 = menus.at("N2");
    N7 = menus.at("N7");
    N3 = menus.at("N3");
    NSave = actions.at("NSave");
    N5 = actions.at("N5");
    NExit = actions.at("NExit");
    NNo = actions.at("NNo");
    NAnim = actions.at("NAnim");
    NHelp = actions.at("NHelp");
    NTeacher = actions.at("NTeacher");
    RadioGroup = radioGroups.at("N7");
    N8 = menus.at("N8");
    NViewDisplacement = actions.at("NViewDisplacement");
    NViewAmplitude = actions.at("NViewAmplitude");
    ViewGroup = radioGroups.at("N8");
    NShowSources = actions.at("NShowSources");
    N9 = actions.at("N9");
    NExplorer = actions.at("NExplorer");

    const TSaveDialogLayout& dialog = SaveDialogLayout();
    Dlg->Title = Text(dialog.Title);
    for (const std::string_view filter : dialog.Filters) {
        Dlg->Filters.append(Text(filter));
    }
}

}  // namespace volnaris
