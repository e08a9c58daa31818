/*
 * Turns a failed save into one sentence for the user: the error number chooses the reason, or,
 * when it is 0, the failure's own detail text serves.
 */
#include "WriteFailureText.h"

#include <cerrno>
#include <cstring>

#include "EscapedText.h"

namespace volnaris {
namespace {

QString Reason(const WriteResult& failure) {
    switch (failure.errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("папка не существует");
        case EISDIR:
            return QStringLiteral("это имя папки");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет прав на запись");
        case EROFS:
            return QStringLiteral("диск защищён от записи");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("на диске нет места");
        case 0:
            // Not the system's failure: the picture itself could not be made.
            return EscapedText(failure.detail);
        default:
            return QString::fromLocal8Bit(std::strerror(failure.errorNumber));
    }
}

}  // namespace

QString WriteFailureText(const WriteResult& failure) {
    // Both texts go into one arg call, so a "%2" inside the path stays as it is and is not taken
    // for the reason's place.
    return QStringLiteral("Не удалось сохранить файл \"%1\": %2.")
        .arg(EscapedText(failure.path), Reason(failure));
}

}  // namespace volnaris
