#pragma once

#include <QString>

#include "SceneError.h"

namespace volnaris {

/**
 * A refused scene file as the window tells it: Не удалось открыть сцену "<файл>", строка L,
 * столбец C: <путь к ключу>: <что не так>; <что допустимо>.
 */
QString SceneErrorText(const SceneError& error);

}  // namespace volnaris
