#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace volnaris::platform {

/** The scale the whole window is drawn at, in percent: 100 at first start. */
using TScalePercentFn = std::function<int()>;
/** Keeps the scale chosen for the next start. */
using TStoreScaleFn = std::function<void(int percent)>;
/** Asks whether to start again now at `percent`; true for yes. */
using TAskRestartFn = std::function<bool(QWidget* owner, const QString& caption, int percent)>;
/** Starts the program again with the scene file `scene` open; true when it started. */
using TRestartFn = std::function<bool(const QString& scene)>;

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
bool RestartWithScene(const QString& scene);

}  // namespace volnaris::platform
