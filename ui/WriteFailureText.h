#pragma once

#include <QString>

#include "WriteResult.h"

namespace volnaris {

/** A failed save as the window tells it: Не удалось сохранить файл "<path>": <причина>. */
QString WriteFailureText(const WriteResult& failure);

}  // namespace volnaris
