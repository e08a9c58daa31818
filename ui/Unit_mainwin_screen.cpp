// The tool window "Экран": the graph of the screen line, which follows the line and each frame.
#include "ClientArea.h"
#include "Unit_mainwin.h"
#include "tools/ScreenLineTool.h"
#include "views/ScreenGraph.h"

namespace volnaris {

void TMainForm::ScreenLineChanged() {
    client_->update(FieldRect());
    if (!screenLine_->Segment()) {
        if (graph_ != nullptr) {
            graph_->hide();
        }
        return;
    }
    // A line shrunk to one pixel opens no window of its own.
    const TSegment line = *screenLine_->Segment();
    const bool point = line.X1 == line.X2 && line.Y1 == line.Y2;
    if (!point && (graph_ == nullptr || !graph_->isVisible())) {
        OpenScreenGraph();
    }
    UpdateScreenGraph();
}

void TMainForm::OpenScreenGraph() {
    const bool first = graph_ == nullptr;
    if (first) {
        graph_ = new TScreenGraph(this);
        // Closing the graph puts the screen line away, and its item with it.
        graph_->OnClosed = [this] { screenLine_->SetOn(false); };
    }
    graph_->show();
    if (first) {
        PlaceToolWindow(*graph_, TScreenGraph::Smallest, QStringLiteral("screen"));
    }
}

void TMainForm::UpdateScreenGraph() {
    if (graph_ == nullptr || !graph_->isVisible() || !screenLine_->Segment()) {
        return;
    }
    graph_->Follow(*state_, *screenLine_->Segment(), frameBehind_);
}

}  // namespace volnaris
