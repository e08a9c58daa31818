#include "RenderOptions.h"

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "FrameTiming.h"
#include "TryStrToInt.h"

namespace volnaris {
namespace {

struct Range {
    std::int32_t min;
    std::int32_t max;
    bool contains(std::int32_t v) const { return v >= min && v <= max; }
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string rejection(const std::string& option, const std::string& value,
                      const std::string& allowed) {
    return "volnaris-render: " + option + ": " + quoted(value) + " is not allowed; expected " +
           allowed;
}

/** Splits on sep and reads every part strictly; fails unless there are exactly count parts. */
bool readIntegers(const std::string& text, char sep, std::size_t count,
                  std::vector<std::int32_t>& values) {
    values.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(sep, start);
        const std::string part =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::int32_t v = 0;
        if (!TryStrToInt(part, v)) {
            return false;
        }
        values.push_back(v);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return values.size() == count;
}

using Handler = std::function<std::string(const std::string& option, const std::string& value,
                                          RenderOptions& o)>;

struct OptionRule {
    bool takesValue;
    bool repeatable;
    Handler handle;
};

std::string readSource(const std::string& option, const std::string& value, RenderOptions& o) {
    static const char* const allowed =
        "X,Y,LEN,AMP,PHI with X and Y in -9999..9999, LEN in 4..30, AMP in 1..10, PHI in 0..360";
    std::vector<std::int32_t> v;
    if (!readIntegers(value, ',', 5, v) || !Range{-9999, 9999}.contains(v[0]) ||
        !Range{-9999, 9999}.contains(v[1]) || !Range{4, 30}.contains(v[2]) ||
        !Range{1, 10}.contains(v[3]) || !Range{0, 360}.contains(v[4])) {
        return rejection(option, value, allowed);
    }
    if (o.sources.size() == static_cast<std::size_t>(MaxSources)) {
        return rejection(option, value, "at most 5 sources; this would be the sixth");
    }
    o.sources.push_back(MakeSource(v[0], v[1], v[2], v[3], v[4]));
    return {};
}

std::string readSize(const std::string& option, const std::string& value, RenderOptions& o) {
    std::vector<std::int32_t> v;
    if (!readIntegers(value, 'x', 2, v) || !Range{1, MaxFieldWidth}.contains(v[0]) ||
        !Range{1, MaxFieldHeight}.contains(v[1]) ||
        value.find_first_of("+-") != std::string::npos) {
        return rejection(option, value, "WxH with W in 1..2048 and H in 1..1024");
    }
    o.width = v[0];
    o.height = v[1];
    return {};
}

/** A handler for an option holding one integer within range. */
Handler integerOption(Range range, std::string allowed,
                      std::function<void(RenderOptions&, std::int32_t)> store) {
    return [range, allowed, store](const std::string& option, const std::string& value,
                                   RenderOptions& o) -> std::string {
        std::int32_t v = 0;
        if (!TryStrToInt(value, v) || !range.contains(v)) {
            return rejection(option, value, allowed);
        }
        store(o, v);
        return {};
    };
}

Handler pathOption(std::string RenderOptions::*field) {
    return [field](const std::string& option, const std::string& value,
                   RenderOptions& o) -> std::string {
        if (value.empty()) {
            return rejection(option, value, "a file name");
        }
        o.*field = value;
        return {};
    };
}

std::string readProbe(const std::string& option, const std::string& value, RenderOptions& o) {
    std::vector<std::int32_t> v;
    if (!readIntegers(value, ',', 2, v)) {
        return rejection(option, value, "X,Y as two decimal integers");
    }
    o.probes.push_back({v[0], v[1]});
    return {};
}

std::string readFrames(const std::string& option, const std::string& value, RenderOptions& o) {
    std::int32_t v = 0;
    if (value == "period") {
        o.wholePeriod = true;
    } else if (TryStrToInt(value, v) && Range{1, 100000}.contains(v)) {
        o.frameCount = v;
    } else {
        return rejection(option, value, "a frame count in 1..100000 or the word period");
    }
    o.framesGiven = true;
    return {};
}

Handler flagOption(bool RenderOptions::*field) {
    return [field](const std::string&, const std::string&, RenderOptions& o) -> std::string {
        o.*field = true;
        return {};
    };
}

const std::map<std::string, OptionRule>& optionTable() {
    static const std::map<std::string, OptionRule> table = {
        {"--source", {true, true, readSource}},
        {"--size", {true, false, readSize}},
        {"--damping",
         {true, false,
          integerOption({0, 20}, "an integer in 0..20",
                        [](RenderOptions& o, std::int32_t v) { o.dampingPosition = v; })}},
        {"--frame",
         {true, false,
          integerOption({-1000000000, 1000000000}, "an integer in -1000000000..1000000000",
                        [](RenderOptions& o, std::int32_t v) { o.frame = v; })}},
        {"-o", {true, false, pathOption(&RenderOptions::pngPath)}},
        {"--grid", {true, false, pathOption(&RenderOptions::gridPath)}},
        {"--probe", {true, true, readProbe}},
        {"--select",
         {true, false,
          integerOption({1, MaxSources}, "a source number in 1..5",
                        [](RenderOptions& o, std::int32_t v) { o.select = v; })}},
        {"--benchmark",
         {true, false,
          integerOption({1, 100000}, "a frame count in 1..100000",
                        [](RenderOptions& o, std::int32_t v) { o.benchmarkFrames = v; })}},
        {"--frames", {true, false, readFrames}},
        {"--animate", {true, false, pathOption(&RenderOptions::gifPath)}},
        {"--fps",
         {true, false,
          integerOption({1, 100}, "an integer in 1..100",
                        [](RenderOptions& o, std::int32_t v) { o.fps = v; })}},
        {"--quiet", {false, false, flagOption(&RenderOptions::quiet)}},
        {"--reference", {false, false, flagOption(&RenderOptions::reference)}},
        {"--help", {false, false, flagOption(&RenderOptions::help)}},
        {"--version", {false, false, flagOption(&RenderOptions::version)}},
    };
    return table;
}

/** Checks that only make sense once every option has been read. */
std::string crossCheck(const RenderOptions& o) {
    if (o.select && *o.select > static_cast<int>(o.sources.size())) {
        return rejection("--select", std::to_string(*o.select),
                         "a source number in 1.." + std::to_string(o.sources.size()) +
                             " (the number of --source options)");
    }
    if (o.benchmarkFrames > 0 &&
        (!o.pngPath.empty() || !o.gridPath.empty() || !o.gifPath.empty())) {
        return "volnaris-render: --benchmark writes no file; leave out -o, --grid and --animate";
    }
    if (o.benchmarkFrames > 0 && o.framesGiven) {
        return "volnaris-render: --benchmark renders frames of its own; leave out --frames";
    }
    if (o.reference && o.benchmarkFrames == 0) {
        return "volnaris-render: --reference is only allowed with --benchmark";
    }
    if (o.fps && o.gifPath.empty()) {
        return "volnaris-render: --fps sets the frame delay of a GIF; it needs --animate FILE.gif";
    }
    return {};
}

/** Settles how many frames go where; everything is known by now, nothing is written yet. */
std::string resolveFrames(RenderOptions& o) {
    if (!o.framesGiven) {
        if (!o.gifPath.empty() && !o.pngPath.empty()) {
            o.pngFrames = FrameNamePattern::literal(o.pngPath);
        }
        return {};
    }
    if (o.wholePeriod) {
        const std::int64_t period = framePeriod(o.sources);
        if (period > MaxPeriodFrames) {
            return rejection("--frames", "period",
                             "a whole period of at most " + std::to_string(MaxPeriodFrames) +
                                 " frames; these sources repeat only after " +
                                 std::to_string(period) + " frames");
        }
        o.frameCount = static_cast<int>(period);
    }
    const std::string frames = std::to_string(o.frameCount) + " frames";
    if (o.gifPath.empty() && o.pngPath.empty()) {
        return "volnaris-render: --frames needs somewhere to write them: --animate FILE.gif "
               "and/or -o NAME%04d.png";
    }
    if (!o.pngPath.empty()) {
        std::string problem;
        o.pngFrames = FrameNamePattern::parse(o.pngPath, problem);
        if (!o.pngFrames) {
            return rejection("-o", o.pngPath,
                             "one frame counter, %d or %0Nd with N in 1..9, and %% for a "
                             "percent sign, but " +
                                 problem);
        }
        if (!o.pngFrames->hasCounter() && o.frameCount > 1) {
            return rejection("-o", o.pngPath,
                             "a frame counter such as %04d in the name to number " + frames);
        }
    }
    if (o.frameCount > 1 && !o.gridPath.empty()) {
        return "volnaris-render: --grid writes a single frame; it cannot go with --frames giving " +
               frames;
    }
    if (o.frameCount > 1 && !o.probes.empty()) {
        return "volnaris-render: --probe reads a single frame; it cannot go with --frames giving " +
               frames;
    }
    return {};
}

}  // namespace

ParseOutcome parseRenderOptions(const std::vector<std::string>& args) {
    RenderOptions o;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i] == "-h" ? "--help" : args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const auto found = optionTable().find(name);
        if (found == optionTable().end()) {
            return {std::nullopt, "volnaris-render: unknown option " + quoted(args[i]) +
                                      "; see volnaris-render --help"};
        }
        const OptionRule& rule = found->second;
        if (!rule.repeatable && !seen.insert(name).second) {
            return {std::nullopt,
                    "volnaris-render: " + name + " is given twice; it is allowed once"};
        }
        std::string value;
        if (rule.takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return {std::nullopt, "volnaris-render: " + name + " needs a value; see --help"};
            }
        } else if (inlineValue) {
            return {std::nullopt, "volnaris-render: " + name + " takes no value"};
        }
        if (std::string error = rule.handle(name, value, o); !error.empty()) {
            return {std::nullopt, error};
        }
    }
    if (std::string error = crossCheck(o); !error.empty()) {
        return {std::nullopt, error};
    }
    if (std::string error = resolveFrames(o); !error.empty()) {
        return {std::nullopt, error};
    }
    return {o, {}};
}

}  // namespace volnaris
