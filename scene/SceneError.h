#pragma once

#include <string>
#include <vector>

#include "Limits.h"

namespace volnaris {

/** What is wrong with a scene file. */
enum class SceneProblem {
    CannotRead,      ///< the system refused to read it: errorNumber
    Folder,          ///< the name is a folder
    NotAFile,        ///< a pipe, a device or a socket: never opened for reading
    TooLarge,        ///< more than MaxSceneFileBytes
    Empty,           ///< no bytes, or white space only
    Syntax,          ///< not JSON: detail is the parser's phrase, line and column where it stopped
    TooDeep,         ///< nested deeper than MaxJsonDepth, at line and column
    DuplicateKey,    ///< the key at keyPath appears twice in its object
    UnknownKey,      ///< the key at keyPath is not one of allowedKeys
    MissingKey,      ///< the required key at keyPath is not there
    WrongValue,      ///< the value at keyPath (found) is not what `expected` allows
    TooManySources,  ///< found is the number of sources, more than MaxSources
};

/** What a value must be. */
enum class SceneValueKind {
    Object,        ///< a JSON object
    Array,         ///< a JSON array
    Integer,       ///< an integer within range
    SourceNumber,  ///< 1..range.Max, the number of sources (0: no sources, nothing to select)
    Text,          ///< a string of at most range.Max characters, no control characters
    FormatName,    ///< the string SceneFormatName
    Version,       ///< one of SceneFormatVersions
};

struct SceneExpectation {
    SceneValueKind kind = SceneValueKind::Object;
    TRange range{0, 0};
};

/**
 * Why a scene file was refused: the file, the place in it (the key path such as
 * sources[2].wavelength, counted from 1, and for syntax errors the line and column), what was found
 * there and what is allowed. The boundaries word it: message() for the command line, the window in
 * Russian.
 */
struct SceneError {
    std::string file;
    SceneProblem problem = SceneProblem::Syntax;
    std::string keyPath;  ///< "" for the file as a whole
    int line = 0;         ///< 1-based; 0 where the parser gives none
    int column = 0;
    int errorNumber = 0;
    std::string found;  ///< the value as JSON, shortened; the count for TooManySources
    SceneExpectation expected;
    std::vector<std::string> allowedKeys;  ///< for UnknownKey and MissingKey
    std::string detail;                    ///< the parser's own phrase for Syntax

    /** One English line: scene "<file>", line L, column C: <key path>: <what is wrong>; <what is
     * allowed>. */
    std::string message() const;
    /** The same without the file and the line: <key path>: <what is wrong>; <what is allowed>. */
    std::string problemText() const;
};

/** "a, b, c" */
std::string JoinKeys(const std::vector<std::string>& keys);

}  // namespace volnaris
