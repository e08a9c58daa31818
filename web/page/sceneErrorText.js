// @ts-check
// A refused scene as the window words it: Не удалось открыть сцену "<файл>", строка L,
// столбец C: <путь к ключу>: <что не так>; <что допустимо>.
'use strict';

/**
 * @typedef {{file: string, problem: number, keyPath: string, line: number, column: number,
 *   found: string, expectedKind: number, expectedMin: number, expectedMax: number,
 *   allowedKeys: string[]}} SceneError
 */

const SceneProblem = {
    CannotRead: 0, Folder: 1, NotAFile: 2, TooLarge: 3, Empty: 4, Syntax: 5, TooDeep: 6,
    DuplicateKey: 7, UnknownKey: 8, MissingKey: 9, WrongValue: 10, TooManySources: 11,
};
const ValueKind = { Object: 0, Array: 1, Integer: 2, SourceNumber: 3, Text: 4, FormatName: 5, Version: 6 };

/** @param {SceneError} e @returns {string} */
function allowedText(e) {
    switch (e.expectedKind) {
        case ValueKind.Object: return 'объект JSON { … }';
        case ValueKind.Array: return 'список JSON [ … ]';
        case ValueKind.Integer: return `целое число от ${e.expectedMin} до ${e.expectedMax}`;
        case ValueKind.SourceNumber: return `номер источника от 1 до ${e.expectedMax}`;
        case ValueKind.Text:
            return `текст не длиннее ${e.expectedMax} символов, без переводов строки и других ` +
                'управляющих символов';
        case ValueKind.FormatName: return '"volnaris-scene"';
        case ValueKind.Version: return '1 или 2 — эти версии читает программа';
    }
    return '';
}

/** @param {SceneError} e @returns {string} */
function problemText(e) {
    switch (e.problem) {
        case SceneProblem.CannotRead: return 'не удалось прочитать: файл не найден';
        case SceneProblem.Folder: return 'это папка, а не файл сцены (*.volnaris)';
        case SceneProblem.NotAFile:
            return 'это не обычный файл (канал, устройство или сокет), а файл сцены (*.volnaris)';
        case SceneProblem.TooLarge: return 'файл больше 65536 байт, а сцена — небольшой текст JSON';
        case SceneProblem.Empty: return 'файл пуст, а сцена — объект JSON с "format": "volnaris-scene"';
        case SceneProblem.Syntax: return 'ошибка в записи JSON';
        case SceneProblem.TooDeep: return 'вложенность глубже 16 уровней, а сцене хватает трёх';
        case SceneProblem.DuplicateKey: return 'ключ повторяется, а каждый ключ допустим один раз';
        case SceneProblem.UnknownKey: return `неизвестный ключ; здесь допустимы: ${e.allowedKeys.join(', ')}`;
        case SceneProblem.MissingKey: return `ключа нет; здесь обязательны: ${e.allowedKeys.join(', ')}`;
        case SceneProblem.WrongValue:
            if (e.expectedKind === ValueKind.SourceNumber && e.expectedMax === 0) {
                return `значение ${e.found} недопустимо: в сцене нет источников, выбирать нечего`;
            }
            return `значение ${e.found} недопустимо; допустимо: ${allowedText(e)}`;
        case SceneProblem.TooManySources: return `${e.found} источников, а допустимо не больше 5`;
    }
    return '';
}

/** @param {SceneError} e @returns {string} */
function sceneErrorText(e) {
    let place = `Не удалось открыть сцену "${e.file}"`;
    if (e.line > 0) place += `, строка ${e.line}, столбец ${e.column}`;
    if (e.keyPath !== '') place += `: ${e.keyPath}`;
    return `${place}: ${problemText(e)}.`;
}
