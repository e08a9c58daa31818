#pragma once

#include <QString>

#include "WriteResult.h"

namespace volnaris {

/**
 * A failed save as the window tells it: Не удалось сохранить файл "<path>": <причина>, the path
 * escaped as volnaris-render escapes it.
 */
QString WriteFailureText(const WriteResult& failure);

}  // namespace volnaris
