#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "RenderCommand.h"

namespace volnaris::testing {

/** What one in-process run of volnaris-render returned and printed. */
struct RenderRun {
    int status;
    std::string out;
    std::string err;
};

inline RenderRun render(const std::vector<std::string>& args, bool errIsTerminal = false,
                        const RenderSystem& system = {}) {
    std::ostringstream out, err;
    const int status = RenderMain(args, out, err, errIsTerminal, system);
    return {status, out.str(), err.str()};
}

/** args followed by more. */
inline std::vector<std::string> with(std::vector<std::string> args,
                                     std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

}  // namespace volnaris::testing
