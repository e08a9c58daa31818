#pragma once

#include <chrono>
#include <ostream>

#include "OutputSet.h"
#include "OutputSpace.h"
#include "RenderOptions.h"

namespace volnaris {

/** Exit statuses of volnaris-render; a run stopped by a signal ends with 128 + its number. */
enum RenderExit : int { ExitOk = 0, ExitWriteFailed = 1, ExitBadInput = 2 };

/** What a run asks of the system beyond its files, replaceable in tests. */
struct RenderSystem {
    FreeSpaceProbe freeSpace = SystemFreeSpace;
    FileCalls fileCalls;
    /// How long to wait for another run that is saving into the same folder.
    std::chrono::milliseconds lockWait = std::chrono::seconds(60);
};

/**
 * Runs volnaris-render with parsed options; results go to out, messages to err. A progress
 * line is drawn on err only when errIsTerminal says that a person is watching it.
 */
int RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err,
              bool errIsTerminal = false, const RenderSystem& system = {});

/** Parses the command line and runs it. */
int RenderMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               bool errIsTerminal = false, const RenderSystem& system = {});

}  // namespace volnaris
