#pragma once

#include <string>

namespace volnaris {

/** The step of a save that failed. */
enum class WriteStep {
    Name,           ///< the name itself cannot be written to (a folder, a file not to be written)
    CreateFile,     ///< creating a file in the target's folder (the folder is missing or closed)
    Write,          ///< writing the bytes
    Flush,          ///< flushing them to disk
    Close,          ///< closing the file
    Replace,        ///< renaming it over the target
    CreateFolder,   ///< creating the hidden folder of a file set
    MoveIntoPlace,  ///< moving a staged file of a set to its name
    Lock,           ///< another run kept the target's folder locked while saving there
    Backup,         ///< setting aside the file being replaced until the whole set is in place
    FreeSpace,      ///< the files would not fit on the disk: see detail for the numbers
    Content,        ///< the content could not be made or does not fit the format: see detail
};

/**
 * Outcome of a save. A failure carries the file the user asked for, the step that failed, the
 * system's errno (0 when the system did not fail) and, where needed, a phrase with details.
 * The boundaries turn it into their own language: message() for the command line; the window
 * has its own Russian text.
 */
struct [[nodiscard]] WriteResult {
    bool ok = true;
    std::string path;
    WriteStep step = WriteStep::Content;
    int errorNumber = 0;
    std::string detail;

    /** A failure of the system's at `step`. */
    static WriteResult systemFailure(std::string path, WriteStep step, int errorNumber,
                                     std::string detail = {});
    /** A failure that is not the system's, described by `detail`. */
    static WriteResult contentFailure(std::string path, std::string detail);

    /** The same failure about another file: the name the user gave for a staged one. */
    WriteResult about(std::string otherPath) const;

    /**
     * One English line: Cannot save "<path>": <step>: <the system's reason>. Control
     * characters in the path and the detail are shown escaped.
     */
    std::string message() const;
};

}  // namespace volnaris
