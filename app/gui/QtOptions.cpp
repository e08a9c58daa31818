#include "QtOptions.h"

#include <array>
#include <string_view>

#include "PrintableText.h"

namespace volnaris {
namespace {

// The options of QGuiApplication, QApplication and the X11 platform that take the next argument.
constexpr std::array<std::string_view, 17> ValuedQtOptions = {
    "-platform",        "-platformpluginpath",
    "-platformtheme",   "-plugin",
    "-qwindowgeometry", "-geometry",
    "-qwindowtitle",    "-title",
    "-qwindowicon",     "-icon",
    "-session",         "-style",
    "-stylesheet",      "-qmljsdebugger",
    "-display",         "-name",
    "-visual"};

bool TakesAValue(std::string_view arg) {
    // Qt reads "--style" as "-style".
    if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-') {
        arg.remove_prefix(1);
    }
    for (const std::string_view option : ValuedQtOptions) {
        if (arg == option) {
            return true;
        }
    }
    return false;
}

// An option, not a value: a geometry such as -0-0 or a negative number is a value.
bool LooksLikeAnOption(const std::string& arg) {
    return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

}  // namespace

std::string CheckQtOptions(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!TakesAValue(args[i])) {
            continue;
        }
        const std::string said =
            "volnaris: " + Printable(args[i]) + " (an option of Qt) needs a value";
        if (i + 1 == args.size()) {
            return said + "; see volnaris --help";
        }
        if (LooksLikeAnOption(args[i + 1])) {
            return said + ", not the option \"" + Printable(args[i + 1]) +
                   "\" after it; see volnaris --help";
        }
        ++i;
    }
    return {};
}

}  // namespace volnaris
