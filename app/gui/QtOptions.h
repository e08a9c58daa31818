#pragma once

#include <string>
#include <vector>

namespace volnaris {

/**
 * Qt takes its own options (-platform NAME, -style NAME, …, with one dash or two) out of the
 * command line before the program sees it, each with the argument after it, whatever that is:
 * "-style --damping 0" would hide --damping, "-platform --" would stop Qt with a fatal error.
 * Checked before Qt starts, `args` (without the program's name): a one-line message naming a Qt
 * option whose value is missing or is an option itself, or "" when Qt may have them.
 */
std::string CheckQtOptions(const std::vector<std::string>& args);

}  // namespace volnaris
