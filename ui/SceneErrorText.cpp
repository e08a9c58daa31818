/*
 * Turns a refused scene's SceneError into one Russian sentence for the window. Both public
 * functions supply only the opening words and whether the scene came from a file. Told then
 * appends the position and the key path when they are known, and ends with the text Problem picks
 * for the error. Problem calls on ReadFailure, Keys and Allowed for the details some problems
 * carry.
 */
#include "SceneErrorText.h"

#include <cerrno>
#include <cstring>

#include "EscapedText.h"
#include "LayoutText.h"
#include "SceneFormat.h"
#include "SceneJson.h"

namespace volnaris {
namespace {

QString ReadFailure(int errorNumber) {
    switch (errorNumber) {
        // ENOTDIR means a folder on the path is not a folder, so there is no such file either.
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("файл не найден");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет прав на чтение");
        default:
            // strerror answers in the locale's encoding, hence fromLocal8Bit.
            return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

QString Keys(const std::vector<std::string>& keys) {
    return Text(JoinKeys(keys));
}

QString Allowed(const SceneExpectation& e) {
    // The kind decides how the range is read: Integer uses both ends, SourceNumber only Max, Text
    // takes Max as a length, and the other kinds ignore it. An Integer with the range 1 to 300
    // gives "целое число от 1 до 300".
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
    // Reached only by a kind without a case above: a new enumerator needs its own, or the message
    // ends with nothing after "допустимо:".
    return {};
}

// `file`: the scene is a file's; otherwise a text handed over, which no file holds.
QString Problem(const SceneError& e, bool file) {
    // Each problem reads only its own fields: errorNumber for CannotRead, allowedKeys for the
    // unknown and missing keys, found and expected for WrongValue, found for TooManySources.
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
            // Both wordings must keep the same placeholder, as one arg call fills whichever is
            // chosen.
            return (file ? QStringLiteral("файл больше %1 байт, а сцена — небольшой текст JSON")
                         : QStringLiteral("текст больше %1 байт, а сцена — небольшой текст JSON"))
                .arg(MaxSceneFileBytes);
        case SceneProblem::Empty:
            return (file ? QStringLiteral("файл пуст, а сцена — объект JSON с \"format\": \"%1\"")
                         : QStringLiteral("текст пуст, а сцена — объект JSON с \"format\": \"%1\""))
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
            // With no sources Max is 0, and Allowed would offer the senseless "от 1 до 0".
            if (e.expected.kind == SceneValueKind::SourceNumber && e.expected.range.Max == 0) {
                return QStringLiteral(
                           "значение %1 недопустимо: в сцене нет источников, "
                           "выбирать нечего")
                    .arg(Text(e.found));
            }
            // Both texts go in with one arg call: a "%2" inside the found value is then left as it
            // is, not taken for the second placeholder.
            return QStringLiteral("значение %1 недопустимо; допустимо: %2")
                .arg(Text(e.found), Allowed(e.expected));
        case SceneProblem::TooManySources:
            return QStringLiteral("%1 источников, а допустимо не больше %2")
                .arg(Text(e.found))
                .arg(MaxSources);
    }
    return {};
}

QString Told(const SceneError& error, QString place, bool file) {
    // A line of 0 means no position to tell, and the column is left out with it.
    if (error.line > 0) {
        place += QStringLiteral(", строка %1, столбец %2").arg(error.line).arg(error.column);
    }
    if (!error.keyPath.empty()) {
        place += QStringLiteral(": ") + Text(error.keyPath);
    }
    return place + QStringLiteral(": ") + Problem(error, file) + QLatin1Char('.');
}

}  // namespace

QString SceneErrorText(const SceneError& error) {
    return Told(error,
                QStringLiteral("Не удалось открыть сцену \"%1\"").arg(EscapedText(error.file)),
                true);
}

QString RestartSceneErrorText(const SceneError& error) {
    return Told(error,
                QStringLiteral("Не удалось открыть сцену (сцена, переданная при перезапуске)"),
                false);
}

}  // namespace volnaris
