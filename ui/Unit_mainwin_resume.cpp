// The window's state as a restart for a new scale hands it to the next run: the whole screen or
// maximised, the menu's views, and the tool windows open.
#include <QAction>
#include <QTimer>
#include <array>
#include <set>
#include <sstream>
#include <string_view>

#include "Unit_mainwin.h"
#include "explorer/PointExplorer.h"
#include "panels/AnimationPanel.h"
#include "views/ExperimentNote.h"
#include "views/TimeWindow.h"

namespace volnaris {
namespace {

/** The menu's check and radio items that make up the window's look, restored in this order. */
constexpr std::array<TMenuItem, 16> RestoredItems{"NViewDisplacement",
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
                                                  "NZoom3",
                                                  "NWallFixed",
                                                  "NWallFree",
                                                  "NWallAbsorbing"};

const std::string Maximized = "maximized";
const std::string FullScreen = "fullscreen";
const std::string NoteOpen = "experiment";
const std::string ExplorerOpen = "explorer";
const std::string TimeOpen = "time";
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
    for (const TMenuItem item : RestoredItems) {
        if (Action(item)->isChecked()) {
            add(item.Layout().Name);
        }
    }
    if (note_ != nullptr && note_->isVisible()) {
        add(NoteOpen);
    }
    if (explorer_ != nullptr && explorer_->isVisible()) {
        add(ExplorerOpen);
    }
    if (time_ != nullptr && time_->isVisible()) {
        add(TimeOpen);
    }
    if (window_.Animating) {
        add(Animating);
    }
    return text;
}

void TMainForm::Resume(const std::string& sceneText, const std::string& windowText) {
    const bool resized = windowText.find(FullScreen) != std::string::npos ||
                         windowText.find(Maximized) != std::string::npos;
    const auto open = [this, sceneText, windowText] {
        OpenSceneText(sceneText);
        RestoreWindowState(windowText);
    };
    if (!resized) {
        QTimer::singleShot(0, this, open);
        return;
    }
    // A window manager gives a maximised window its size a moment after it shows: the scene is
    // centred in the field the window ends up with, or after a second when no size comes.
    if (windowText.find(FullScreen) != std::string::npos) {
        Action("NFullScreen")->trigger();
    } else {
        showMaximized();
    }
    auto* wait = new QTimer(this);
    wait->setInterval(20);
    connect(wait, &QTimer::timeout, this, [this, wait, open, start = size(), tries = 0]() mutable {
        if (size() != start || ++tries == 50) {
            wait->stop();
            wait->deleteLater();
            open();
        }
    });
    wait->start();
}

void TMainForm::RestoreWindowState(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.insert(word);
    }
    // The size first: a zoom keeps the scene in view of the field the window ends up with.
    if (words.contains(FullScreen)) {
        if (!isFullScreen()) {
            Action("NFullScreen")->trigger();
        }
    } else if (words.contains(Maximized)) {
        showMaximized();
    }
    for (const TMenuItem restored : RestoredItems) {
        QAction* item = Action(restored);
        const bool wanted = words.contains(std::string(restored.Layout().Name));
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
    if (words.contains(TimeOpen)) {
        NTimeWindowClick();
    }
    if (words.contains(Animating) && state_->SourceCount != 0) {
        animation_->SetAnimating(true);
    }
}

}  // namespace volnaris
