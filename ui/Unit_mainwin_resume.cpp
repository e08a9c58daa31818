// The window's state as a restart for a new scale hands it to the next run: the whole screen or
// maximised, the menu's views, and the tool windows open.
#include <QAction>
#include <array>
#include <set>
#include <sstream>
#include <string_view>

#include "Unit_mainwin.h"
#include "explorer/PointExplorer.h"
#include "panels/AnimationPanel.h"
#include "views/ExperimentNote.h"

namespace volnaris {
namespace {

/** The menu's check and radio items that make up the window's look, restored in this order. */
constexpr std::array<std::string_view, 13> RestoredItems{"NViewDisplacement",
                                                         "NViewAmplitude",
                                                         "NShowSources",
                                                         "NNo",
                                                         "NAnim",
                                                         "NTheoryLines",
                                                         "NSpeed1",
                                                         "NSpeed2",
                                                         "NSpeed4",
                                                         "NSpeed10",
                                                         "NZoom1",
                                                         "NZoom2",
                                                         "NZoom3"};

const std::string Maximized = "maximized";
const std::string FullScreen = "fullscreen";
const std::string NoteOpen = "experiment";
const std::string ExplorerOpen = "explorer";
const std::string Animating = "animating";

}  // namespace

std::string TMainForm::WindowStateText() const {
    std::string text;
    const auto add = [&text](std::string_view word) {
        text += text.empty() ? "" : " ";
        text += word;
    };
    if (isFullScreen()) {
        add(FullScreen);
    } else if (isMaximized()) {
        add(Maximized);
    }
    for (const std::string_view name : RestoredItems) {
        if (Action(name)->isChecked()) {
            add(name);
        }
    }
    if (Note != nullptr && Note->isVisible()) {
        add(NoteOpen);
    }
    if (PointExplorer != nullptr && PointExplorer->isVisible()) {
        add(ExplorerOpen);
    }
    if (window_.Animating) {
        add(Animating);
    }
    return text;
}

void TMainForm::RestoreWindowState(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.insert(word);
    }
    // The size first: a zoom keeps the scene in view of the field the window ends up with.
    if (words.contains(FullScreen)) {
        Action("NFullScreen")->trigger();
    } else if (words.contains(Maximized)) {
        showMaximized();
    }
    for (const std::string_view name : RestoredItems) {
        QAction* item = Action(name);
        const bool wanted = words.contains(std::string(name));
        // A radio item is left by choosing another one of its group.
        if (item->isChecked() != wanted && (wanted || item->actionGroup() == nullptr)) {
            item->trigger();
        }
    }
    if (words.contains(NoteOpen)) {
        NExperimentNoteClick();
    }
    if (words.contains(ExplorerOpen)) {
        NExplorerClick();
    }
    if (words.contains(Animating) && state_->SourceCount != 0) {
        Animation->SetAnimating(true);
    }
}

}  // namespace volnaris
