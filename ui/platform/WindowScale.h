#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace volnaris::platform {

/** The scale the whole window is drawn at, in percent: 100 at first start. */
using TScalePercentFn = std::function<int()>;
/** Keeps the scale chosen for the next start. */
using TStoreScaleFn = std::function<void(int percent)>;
/** Asks whether to start again now at `percent`; true for yes. */
using TAskRestartFn = std::function<bool(QWidget* owner, const QString& caption, int percent)>;
/**
 * Starts the program again with scene `sceneText` (a scene file's text) open and the window as
 * `windowText` describes it; true when it started.
 */
using TRestartFn = std::function<bool(const std::string& sceneText, const std::string& windowText)>;

/** The scale stored by the last choice, or 100 when there is none or it is not one offered. */
int StoredScalePercent();
void StoreScalePercent(int percent);

/**
 * Before the application object exists: Qt draws everything at the stored scale, unless the
 * user has set Qt's own scale factor.
 */
void ApplyStoredScale();

/** The scale this run draws at. */
int RunningScalePercent();

bool AskRestartForScale(QWidget* owner, const QString& caption, int percent);
/**
 * Starts this program again, handing it `sceneText` to open and `windowText` for its window;
 * nothing is left on disk.
 */
bool RestartWithScene(const std::string& sceneText, const std::string& windowText);

/**
 * The scene a restart handed this run, taken out of the environment so that programs started
 * from here do not see it; nothing when there is none.
 */
std::optional<std::string> TakeRestartScene();
/** The same for the window's state the restart handed over. */
std::optional<std::string> TakeRestartWindow();

}  // namespace volnaris::platform
