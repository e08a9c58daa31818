#pragma once

#include <ostream>

#include "RenderOptions.h"

namespace volnaris {

/** Exit statuses of volnaris-render. */
enum RenderExit : int { ExitOk = 0, ExitWriteFailed = 1, ExitBadInput = 2 };

/**
 * Runs volnaris-render with parsed options; results go to out, messages to err. A progress
 * line is drawn on err only when errIsTerminal says that a person is watching it.
 */
int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err,
              bool errIsTerminal = false);

/** Parses the command line and runs it. */
int renderMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               bool errIsTerminal = false);

}  // namespace volnaris
