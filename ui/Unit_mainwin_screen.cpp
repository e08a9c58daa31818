// The screen line on the field and its graph in the tool window "Экран".
#include <QAction>

#include "ClientArea.h"
#include "Unit_mainwin.h"
#include "tools/ScreenLineTool.h"
#include "views/ScreenGraph.h"

namespace volnaris {

void TMainForm::NScreenLineClick(bool on) {
    ScreenLine->SetOn(on);
}

void TMainForm::ScreenLineChanged() {
    Client->update(FieldRect());
    if (!ScreenLine->Segment()) {
        if (Graph != nullptr) {
            Graph->hide();
        }
        return;
    }
    // A line placed from outside the menu (a scene) turns the item on with it.
    if (QAction* item = Action("NScreenLine"); !item->isChecked()) {
        item->setChecked(true);
    }
    // Not for the single point a press starts with: a click must not flash the window.
    const TSegment line = *ScreenLine->Segment();
    const bool point = line.X1 == line.X2 && line.Y1 == line.Y2;
    if (!point && (Graph == nullptr || !Graph->isVisible())) {
        OpenScreenGraph();
    }
    UpdateScreenGraph();
}

void TMainForm::OpenScreenGraph() {
    const bool first = Graph == nullptr;
    if (first) {
        Graph = new TScreenGraph(this);
        // Closing the graph puts the screen away: the item's check always tells whether it is on.
        Graph->OnClosed = [this] { Action("NScreenLine")->setChecked(false); };
    }
    Graph->show();
    if (first) {
        PlaceToolWindow(*Graph, TScreenGraph::Smallest, QStringLiteral("screen"));
    }
}

void TMainForm::UpdateScreenGraph() {
    if (Graph == nullptr || !Graph->isVisible() || !ScreenLine->Segment()) {
        return;
    }
    Graph->Follow(*state_, *ScreenLine->Segment(), FrameBehind);
}

}  // namespace volnaris
