#include "SceneErrorText.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#include "LayoutText.h"
#include "SceneFormat.h"
#include "SceneJson.h"

namespace volnaris {
namespace {

QString ReadFailure(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("файл не найден");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет прав на чтение");
        default:
            return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

QString Keys(const std::vector<std::string>& keys) {
    return Text(JoinKeys(keys));
}

QString Allowed(const SceneExpectation& e) {
    switch (e.kind) {
        case SceneValueKind::Object:
            return QStringLiteral("объект JSON { … }");
        case SceneValueKind::Array:
            return QStringLiteral("список JSON [ … ]");
        case SceneValueKind::Integer:
            return QStringLiteral("целое число от %1 до %2").arg(e.range.Min).arg(e.range.Max);
        case SceneValueKind::SourceNumber:
            return QStringLiteral("номер источника от 1 до %1").arg(e.range.Max);
        case SceneValueKind::Text:
            return QStringLiteral(
                       "текст не длиннее %1 символов, без переводов строки и других "
                       "управляющих символов")
                .arg(e.range.Max);
        case SceneValueKind::FormatName:
            return QStringLiteral("\"%1\"").arg(Text(SceneFormatName));
        case SceneValueKind::Version:
            return QStringLiteral("%1 или %2 — эти версии читает программа")
                .arg(SceneFormatVersions.Min)
                .arg(SceneFormatVersions.Max);
    }
    return {};
}

QString Problem(const SceneError& e) {
    switch (e.problem) {
        case SceneProblem::CannotRead:
            return QStringLiteral("не удалось прочитать: %1").arg(ReadFailure(e.errorNumber));
        case SceneProblem::Folder:
            return QStringLiteral("это папка, а не файл сцены (*%1)").arg(Text(SceneFileExtension));
        case SceneProblem::NotAFile:
            return QStringLiteral(
                       "это не обычный файл (канал, устройство или сокет), а файл сцены (*%1)")
                .arg(Text(SceneFileExtension));
        case SceneProblem::TooLarge:
            return QStringLiteral("файл больше %1 байт, а сцена — небольшой текст JSON")
                .arg(MaxSceneFileBytes);
        case SceneProblem::Empty:
            return QStringLiteral("файл пуст, а сцена — объект JSON с \"format\": \"%1\"")
                .arg(Text(SceneFormatName));
        case SceneProblem::Syntax:
            return QStringLiteral("ошибка в записи JSON");
        case SceneProblem::TooDeep:
            return QStringLiteral("вложенность глубже %1 уровней, а сцене хватает трёх")
                .arg(MaxJsonDepth);
        case SceneProblem::DuplicateKey:
            return QStringLiteral("ключ повторяется, а каждый ключ допустим один раз");
        case SceneProblem::UnknownKey:
            return QStringLiteral("неизвестный ключ; здесь допустимы: %1").arg(Keys(e.allowedKeys));
        case SceneProblem::MissingKey:
            return QStringLiteral("ключа нет; здесь обязательны: %1").arg(Keys(e.allowedKeys));
        case SceneProblem::WrongValue:
            if (e.expected.kind == SceneValueKind::SourceNumber && e.expected.range.Max == 0) {
                return QStringLiteral(
                           "значение %1 недопустимо: в сцене нет источников, "
                           "выбирать нечего")
                    .arg(Text(e.found));
            }
            return QStringLiteral("значение %1 недопустимо; допустимо: %2")
                .arg(Text(e.found), Allowed(e.expected));
        case SceneProblem::TooManySources:
            return QStringLiteral("%1 источников, а допустимо не больше %2")
                .arg(Text(e.found))
                .arg(MaxSources);
    }
    return {};
}

}  // namespace

QString SceneErrorText(const SceneError& error) {
    QString place = QStringLiteral("Не удалось открыть сцену \"%1\"")
                        .arg(QFile::decodeName(error.file.c_str()));
    if (error.line > 0) {
        place += QStringLiteral(", строка %1, столбец %2").arg(error.line).arg(error.column);
    }
    if (!error.keyPath.empty()) {
        place += QStringLiteral(": ") + Text(error.keyPath);
    }
    return place + QStringLiteral(": ") + Problem(error) + QLatin1Char('.');
}

}  // namespace volnaris
