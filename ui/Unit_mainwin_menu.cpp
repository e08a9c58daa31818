// The main menu from the layout data, and its commands wired to the handlers.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <string>
#include <string_view>

#include "LayoutText.h"
#include "Unit_mainwin.h"

namespace volnaris {

void TMainForm::CreateMenu() {
    std::map<std::string_view, QMenu*> menus;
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
    }
}

QAction* TMainForm::Action(std::string_view name) const {
    return menuBar()->findChild<QAction*>(Text(name));
}

void TMainForm::ConnectMenu() {
    const auto on = [this](std::string_view name, auto handler) {
        connect(Action(name), &QAction::triggered, this, handler);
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
    on("NTheoryLines", [this](bool checked) { NTheoryLinesClick(checked); });
    on("NRuler", [this](bool checked) { NRulerClick(checked); });
    for (const int percent : {100, 125, 150, 200}) {
        const std::string name = "NScale" + std::to_string(percent);
        on(name, [this, percent] { NScaleClick(percent); });
        if (percent == services_.ScalePercent()) {
            Action(name)->setChecked(true);
        }
    }
    QMenu* scales = menuBar()->findChild<QMenu*>(QStringLiteral("NScale"));
    scales->setToolTipsVisible(true);
    connect(scales, &QMenu::aboutToShow, this, [this] { OfferScalesThatFit(); });
    on("NZoom1", [this] { NZoomClick(1); });
    on("NZoom2", [this] { NZoomClick(2); });
    on("NZoom3", [this] { NZoomClick(3); });
    on("NExplorer", [this] { NExplorerClick(); });
    on("NExperimentNote", [this] { NExperimentNoteClick(); });
    // Toggled, not triggered: closing the graph and opening a scene set the check too.
    connect(Action("NScreenLine"), &QAction::toggled, this,
            [this](bool checked) { NScreenLineClick(checked); });
    on("NHelp", [this] { NHelpClick(); });
    on("NTeacher", [this] { NTeacherClick(); });
}

}  // namespace volnaris
