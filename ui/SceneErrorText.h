#pragma once

#include <QString>

#include "SceneError.h"

namespace volnaris {

/**
 * A refused scene file as the window tells it: Не удалось открыть сцену "<файл>", строка L,
 * столбец C: <путь к ключу>: <что не так>; <что допустимо>. The name is escaped as
 * volnaris-render escapes it.
 */
QString SceneErrorText(const SceneError& error);

/**
 * The same for the scene handed over by the run that restarted for a new scale, which no file
 * holds: Не удалось открыть сцену (сцена, переданная при перезапуске), строка L, …
 */
QString RestartSceneErrorText(const SceneError& error);

}  // namespace volnaris
