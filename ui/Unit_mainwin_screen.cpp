// The screen line on the field and its graph in the tool window "Экран".
#include "ClientArea.h"
#include "Unit_mainwin.h"
#include "tools/ScreenLineTool.h"
#include "views/ScreenGraph.h"

namespace volnaris {

void TMainForm::ScreenLineChanged() {
    Client->update(FieldRect());
    if (!ScreenLine->Segment()) {
        if (Graph != nullptr) {
            Graph->hide();
        }
        return;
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
        // Closing the graph puts the screen line away, and its item with it.
        Graph->OnClosed = [this] { ScreenLine->SetOn(false); };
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
