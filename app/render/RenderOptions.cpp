/*
 * Turns the command line into a RenderOptions or a single error message. ParseRenderOptions looks
 * each argument up in OptionTable and lets the rule's handler check the value and store it.
 * Handlers judge a value on its own, because options may come in any order; whatever depends on
 * several options waits until the loop has ended. Then the scene steps, CrossCheck, ResolveFrames
 * and the search for name clashes run in that order, and the first message that is not empty ends
 * the parse. RenderOptions is filled step by step but handed out only when every step has passed.
 */
#include "RenderOptions.h"

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "FrameTiming.h"
#include "IntegerList.h"
#include "OutputPlan.h"
#include "PhaseClock.h"
#include "SceneArguments.h"
#include "SceneOptions.h"
#include "TryStrToInt.h"

namespace volnaris {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Gives refused values one common wording, so callers supply only the part after "expected": for
// --view with the value up it reads --view: "up" is not allowed; expected displacement or
// amplitude.
std::string Rejection(const std::string& option, const std::string& value,
                      const std::string& allowed) {
    return "volnaris-render: " + option + ": " + Quoted(value) + " is not allowed; expected " +
           allowed;
}

using Handler = std::function<std::string(const std::string& option, const std::string& value,
                                          RenderOptions& o)>;

// How the parser treats one option. The handler returns an empty string when it has stored the
// value, and otherwise the complete message for the user; the same convention holds for the checks
// further down.
struct OptionRule {
    bool takesValue;
    // When false, a second appearance is refused before the handler runs, so a handler of such an
    // option need not deal with an earlier value.
    bool repeatable;
    Handler handle;
};

/** A handler for a scene argument read as the window's benchmark reads it too. */
Handler SceneOption(std::string (*read)(const std::string&, TScene&)) {
    return [read](const std::string& option, const std::string& value,
                  RenderOptions& o) -> std::string {
        // The reader returns a description of what it would have accepted, not a finished message;
        // empty means that the value was taken. Rejection adds the option name and the value.
        if (std::string allowed = read(value, o.scene); !allowed.empty()) {
            return Rejection(option, value, allowed);
        }
        return {};
    };
}

/** A handler for an option holding one integer within range. */
Handler IntegerOption(TRange range, std::string allowed,
                      std::function<void(RenderOptions&, std::int32_t)> store) {
    // Everything is captured by value: the handler is kept in the static option table and runs
    // long after the arguments of IntegerOption are gone.
    return [range, allowed, store](const std::string& option, const std::string& value,
                                   RenderOptions& o) -> std::string {
        std::int32_t v = 0;
        if (!TryStrToInt(value, v) || !range.Contains(v)) {
            return Rejection(option, value, allowed + " in " + RangeText(range));
        }
        store(o, v);
        return {};
    };
}

// One handler serves every file name option by way of a pointer to the member it fills. An empty
// name is refused because the later checks read an empty path as "option not given"; accepting one
// would make the option vanish without a word.
Handler PathOption(std::string RenderOptions::*field) {
    return [field](const std::string& option, const std::string& value,
                   RenderOptions& o) -> std::string {
        if (value.empty()) {
            return Rejection(option, value, "a file name");
        }
        o.*field = value;
        return {};
    };
}

std::string ReadProbe(const std::string& option, const std::string& value, RenderOptions& o) {
    std::vector<std::int32_t> v;
    if (!ReadIntegerList(value, ',', 2, v)) {
        return Rejection(option, value, "X,Y as two decimal integers");
    }
    // Appends, since --probe may be repeated; PrintResults later prints the probes in this order.
    o.probes.push_back({v[0], v[1]});
    return {};
}

std::string ReadSection(const std::string& option, const std::string& value, RenderOptions& o) {
    std::vector<std::int32_t> v;
    if (!ReadIntegerList(value, ',', 4, v)) {
        return Rejection(option, value, "X1,Y1,X2,Y2 as four decimal integers");
    }
    // Only the form is checked here. Whether the ends lie on the field is left to CheckSegment,
    // because --size may still follow; the text is kept so that its message can quote what the
    // user typed.
    o.section = TSegment{v[0], v[1], v[2], v[3]};
    o.sectionText = value;
    return {};
}

std::string ReadRuler(const std::string& option, const std::string& value, RenderOptions& o) {
    std::vector<std::int32_t> v;
    if (!ReadIntegerList(value, ',', 4, v)) {
        return Rejection(option, value, "X1,Y1,X2,Y2 as four decimal integers");
    }
    // Stored like the section, with its text, and checked against the field once all options are
    // read.
    o.ruler = TSegment{v[0], v[1], v[2], v[3]};
    o.rulerText = value;
    return {};
}

// Walks through the comma separated names and sets one flag for each in a local list, which
// reaches the options only when the whole value is good. The map ties each name to the flag it
// sets, so a new mark needs an entry here and its name in the message below.
std::string ReadMarks(const std::string& option, const std::string& value, RenderOptions& o) {
    MarkList marks;
    const std::map<std::string, bool MarkList::*> names = {{"sources", &MarkList::sources},
                                                           {"lines", &MarkList::lines},
                                                           {"section", &MarkList::section},
                                                           {"ruler", &MarkList::ruler}};
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        // At the last name comma is npos, and the count npos - start is still large enough for
        // substr to run to the end of the text.
        const std::string name = value.substr(start, comma - start);
        const auto found = names.find(name);
        // A flag already set means that the name came twice. Empty names are not in the map, so an
        // empty value, "lines," and "lines,,ruler" are refused here as well.
        if (found == names.end() || marks.*(found->second)) {
            return Rejection(option, value,
                             "a list of marks separated by commas, each once: sources, lines, "
                             "section, ruler");
        }
        marks.*(found->second) = true;
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    o.marks = marks;
    return {};
}

std::string ReadListen(const std::string& option, const std::string& value, RenderOptions& o) {
    TProbePoint point;
    if (std::string allowed = ReadPointArgument(value, point); !allowed.empty()) {
        return Rejection(option, value, allowed);
    }
    o.listen = point;
    return {};
}

/** Seconds as digits with at most three decimals: a whole number of milliseconds. */
std::string ReadSeconds(const std::string& option, const std::string& value, RenderOptions& o) {
    const std::string allowed = "seconds as a decimal number with at most three decimals, 0.1..60";
    const std::size_t point = value.find('.');
    const std::string whole = value.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : value.substr(point + 1);
    const auto digits = [](const std::string& text) {
        return text.find_first_not_of("0123456789") == std::string::npos;
    };
    // Digits are needed on both sides of a point, so ".5" and "5." are refused, and so are signs
    // and blanks. At most two digits before the point also keep std::stoi from running out of
    // range.
    if (whole.empty() || whole.size() > 2 || !digits(whole) ||
        (point != std::string::npos && (fraction.empty() || fraction.size() > 3)) ||
        !digits(fraction)) {
        return Rejection(option, value, allowed);
    }
    int milliseconds = std::stoi(whole) * 1000;
    // The weight of the next decimal in milliseconds: 100, then 10, then 1. "2.25" gives 2000 + 2
    // * 100 + 5 * 10 = 2250. Counting in integers keeps the value exact, with no rounding of a
    // binary fraction.
    int scale = 100;
    for (const char digit : fraction) {
        milliseconds += (digit - '0') * scale;
        scale /= 10;
    }
    // The form alone still lets through values such as 0 or 99, so the limits are applied to the
    // finished sum.
    if (!SoundMillisecondsRange.Contains(milliseconds)) {
        return Rejection(option, value, allowed);
    }
    o.soundMilliseconds = milliseconds;
    o.secondsGiven = true;
    return {};
}

std::string ReadFrames(const std::string& option, const std::string& value, RenderOptions& o) {
    std::int32_t v = 0;
    if (value == "period") {
        // Only noted here: the length of a period depends on the sources, and more of them may
        // follow on the command line. ResolveFrames works it out.
        o.wholePeriod = true;
    } else if (TryStrToInt(value, v) && FrameCountRange.Contains(v)) {
        o.frameCount = v;
    } else {
        return Rejection(option, value,
                         "a frame count in " + RangeText(FrameCountRange) + " or the word period");
    }
    // Kept apart from the count because --frames 1 also counts as given: it needs an output for
    // its frames and has the name of -o read as a pattern.
    o.framesGiven = true;
    return {};
}

std::string ReadView(const std::string& option, const std::string& value, RenderOptions& o) {
    if (value == "displacement") {
        o.view = TFieldView::Displacement;
    } else if (value == "amplitude") {
        o.view = TFieldView::Amplitude;
    } else {
        return Rejection(option, value, "displacement or amplitude");
    }
    return {};
}

// For options without a value. The handler ignores its value argument, which the parser leaves
// empty for them.
Handler FlagOption(bool RenderOptions::*field) {
    return [field](const std::string&, const std::string&, RenderOptions& o) -> std::string {
        o.*field = true;
        return {};
    };
}

const std::map<std::string, OptionRule>& OptionTable() {
    // Built on the first call and shared by all later ones. The names are full option names
    // without "=value"; -h is missing because the parser turns it into --help before the lookup.
    static const std::map<std::string, OptionRule> table = {
        {"--source", {true, true, SceneOption(ReadSourceArgument)}},
        {"--wall", {true, false, SceneOption(ReadWallArgument)}},
        {"--size", {true, false, SceneOption(ReadSizeArgument)}},
        {"--damping", {true, false, SceneOption(ReadDampingArgument)}},
        {"--frame",
         {true, false,
          IntegerOption({-1000000000, 1000000000}, "an integer",
                        [](RenderOptions& o, std::int32_t v) { o.scene.Frame = v; })}},
        {"--scene", {true, false, PathOption(&RenderOptions::scenePath)}},
        {"--save-scene", {true, false, PathOption(&RenderOptions::saveScenePath)}},
        {"-o", {true, false, PathOption(&RenderOptions::pngPath)}},
        {"--grid", {true, false, PathOption(&RenderOptions::gridPath)}},
        {"--view", {true, false, ReadView}},
        {"--probe", {true, true, ReadProbe}},
        {"--section", {true, false, ReadSection}},
        {"--section-csv", {true, false, PathOption(&RenderOptions::sectionCsvPath)}},
        {"--marks", {true, false, ReadMarks}},
        {"--ruler", {true, false, ReadRuler}},
        {"--select",
         {true, false,
          IntegerOption({1, MaxSources}, "a source number",
                        [](RenderOptions& o, std::int32_t v) { o.scene.Selected = v; })}},
        {"--benchmark",
         {true, false,
          IntegerOption(FrameCountRange, "a frame count",
                        [](RenderOptions& o, std::int32_t v) { o.benchmarkFrames = v; })}},
        {"--frames", {true, false, ReadFrames}},
        {"--animate", {true, false, PathOption(&RenderOptions::gifPath)}},
        {"--fps",
         {true, false,
          IntegerOption({1, 100}, "an integer",
                        [](RenderOptions& o, std::int32_t v) { o.fps = v; })}},
        {"--listen", {true, false, ReadListen}},
        {"--seconds", {true, false, ReadSeconds}},
        {"--wav", {true, false, PathOption(&RenderOptions::wavPath)}},
        {"--quiet", {false, false, FlagOption(&RenderOptions::quiet)}},
        {"--reference", {false, false, FlagOption(&RenderOptions::reference)}},
        {"--help", {false, false, FlagOption(&RenderOptions::help)}},
        {"--version", {false, false, FlagOption(&RenderOptions::version)}},
    };
    return table;
}

/** A segment's ends are two different pixels of the field (known by now). */
std::string CheckSegment(const RenderOptions& o, const std::string& option, const TSegment& s,
                         const std::string& text) {
    const int w = o.scene.FieldWidth;
    const int h = o.scene.FieldHeight;
    const auto inField = [&](std::int32_t x, std::int32_t y) {
        return x >= 0 && y >= 0 && x < w && y < h;
    };
    // Pixels count from 0, so on a field 640 wide X ends at 639. A segment whose two ends are the
    // same pixel is refused too, even when it lies on the field.
    if (!inField(s.X1, s.Y1) || !inField(s.X2, s.Y2) || (s.X1 == s.X2 && s.Y1 == s.Y2)) {
        return Rejection(option, text,
                         "X1,Y1,X2,Y2: two different pixels of the " + std::to_string(w) + "x" +
                             std::to_string(h) + " field, X in 0.." + std::to_string(w - 1) +
                             " and Y in 0.." + std::to_string(h - 1));
    }
    return {};
}

/** The screen line goes with its file or its mark, and its ends lie on the field. */
std::string CheckSection(const RenderOptions& o) {
    const bool marked = o.marks && o.marks->section;
    // The line may serve the CSV file, the section mark or both; it is refused only when neither
    // uses it.
    if (o.section && o.sectionCsvPath.empty() && !marked) {
        return "volnaris-render: --section places the screen line whose samples --section-csv "
               "FILE writes; give --section-csv too";
    }
    // From here on there is no line, so it is an error if the mark or the CSV file asks for one.
    // Without either, the section is simply not in use and nothing is left to check.
    if (!o.section) {
        if (marked) {
            return "volnaris-render: --marks section draws the screen line; place it with "
                   "--section X1,Y1,X2,Y2";
        }
        return o.sectionCsvPath.empty() ? std::string()
                                        : "volnaris-render: --section-csv needs the screen line: "
                                          "--section X1,Y1,X2,Y2";
    }
    return CheckSegment(o, "--section", *o.section, o.sectionText);
}

/** The marks go over the single picture of -o; the ruler is placed when it is drawn. */
std::string CheckMarks(const RenderOptions& o) {
    const bool marked = o.marks && o.marks->ruler;
    // Together with the next check this makes --ruler and the ruler mark come as a pair: each is
    // refused without the other.
    if (o.ruler && !marked) {
        return "volnaris-render: --ruler places the ruler that --marks ruler draws; give "
               "--marks with ruler too";
    }
    if (marked && !o.ruler) {
        return "volnaris-render: --marks ruler draws the ruler; place it with --ruler "
               "X1,Y1,X2,Y2";
    }
    if (o.marks && o.pngPath.empty()) {
        return "volnaris-render: --marks draws over the picture that -o FILE writes; give -o too";
    }
    // framesGiven is tested rather than the count, so even --frames 1 is refused together with
    // marks.
    if (o.marks && (o.framesGiven || !o.gifPath.empty())) {
        return "volnaris-render: --marks draws over a single picture; leave out --frames and "
               "--animate";
    }
    return o.ruler ? CheckSegment(o, "--ruler", *o.ruler, o.rulerText) : std::string();
}

/** Checks that only make sense once every option has been read. */
std::string CrossCheck(const RenderOptions& o) {
    const std::optional<int>& select = o.scene.Selected;
    // The option table already limits the number to 1..MaxSources; the true upper limit is the
    // number of sources, which is known only now. With two sources, --select 3 passes the table
    // and fails here. Without any source, every selection fails.
    if (select && *select > static_cast<int>(o.scene.Sources.size())) {
        return Rejection("--select", std::to_string(*select),
                         "a source number in 1.." + std::to_string(o.scene.Sources.size()) +
                             " (the number of sources)");
    }
    // A benchmark run returns from RunRender before any output is written, so a file asked for
    // along with it would never appear. The two checks after this one do the same for the CSV and
    // sound files.
    if (o.benchmarkFrames > 0 && (!o.pngPath.empty() || !o.gridPath.empty() || !o.gifPath.empty() ||
                                  !o.saveScenePath.empty())) {
        return "volnaris-render: --benchmark writes no file; leave out -o, --grid, --animate and "
               "--save-scene";
    }
    if (o.benchmarkFrames > 0 && !o.sectionCsvPath.empty()) {
        return "volnaris-render: --benchmark writes no file; leave out --section-csv";
    }
    if (o.benchmarkFrames > 0 && !o.wavPath.empty()) {
        return "volnaris-render: --benchmark writes no file; leave out --wav";
    }
    if (o.wavPath.empty() && (o.listen || o.secondsGiven)) {
        return "volnaris-render: --listen and --seconds describe the sound that --wav FILE.wav "
               "writes; give --wav too";
    }
    // With the check above, a sound file and a listening point now come only together;
    // WriteOutputs relies on this when it reads options.listen without testing it. --seconds stays
    // optional.
    if (!o.wavPath.empty() && !o.listen) {
        return "volnaris-render: --wav writes the sound at a point; say where with --listen X,Y";
    }
    if (o.benchmarkFrames > 0 && o.framesGiven) {
        return "volnaris-render: --benchmark renders frames of its own; leave out --frames";
    }
    // The option selects how the benchmark renders and is passed to nothing else in RunRender, so
    // on its own it would have no effect.
    if (o.reference && o.benchmarkFrames == 0) {
        return "volnaris-render: --reference is only allowed with --benchmark";
    }
    if (o.view == TFieldView::Amplitude && (o.framesGiven || !o.gifPath.empty())) {
        return "volnaris-render: --view amplitude has no time, every frame would be the same "
               "picture; leave out --frames and --animate";
    }
    if (o.view == TFieldView::Amplitude && o.benchmarkFrames > 0) {
        return "volnaris-render: --benchmark times the frames of the moving wave; leave out "
               "--view amplitude";
    }
    // Also brings the bounds check of the segment, which needs the final field size.
    if (std::string error = CheckSection(o); !error.empty()) {
        return error;
    }
    if (std::string error = CheckMarks(o); !error.empty()) {
        return error;
    }
    if (o.fps && o.gifPath.empty()) {
        return "volnaris-render: --fps sets the frame delay of a GIF; it needs --animate FILE.gif";
    }
    return {};
}

/** Settles how many frames go where; everything is known by now, nothing is written yet. */
std::string ResolveFrames(RenderOptions& o) {
    if (!o.framesGiven) {
        // A GIF together with -o but without --frames: the picture's name is taken as it stands,
        // so a percent sign in it is not read as a frame counter. frameCount is left as it was.
        if (!o.gifPath.empty() && !o.pngPath.empty()) {
            o.pngFrames = FrameNamePattern::literal(o.pngPath);
        }
        return {};
    }
    if (o.wholePeriod) {
        const std::int64_t period = FramePeriod(o.scene.Sources);
        // Compared while still 64 bits wide. Periods of several sources can combine to a very
        // large number, and the narrowing to int below is sound only after this limit has been
        // passed.
        if (period > MaxPeriodFrames) {
            return Rejection("--frames", "period",
                             "a whole period of at most " + std::to_string(MaxPeriodFrames) +
                                 " frames; these sources repeat only after " +
                                 std::to_string(period) + " frames");
        }
        o.frameCount = static_cast<int>(period);
    }
    // Built after the period has been resolved, so the messages below name the real number of
    // frames even when the user wrote "period".
    const std::string frames = std::to_string(o.frameCount) + " frames";
    if (o.gifPath.empty() && o.pngPath.empty()) {
        return "volnaris-render: --frames needs somewhere to write them: --animate FILE.gif "
               "and/or -o NAME%04d.png";
    }
    if (!o.pngPath.empty()) {
        std::string problem;
        // With --frames the name is a pattern. When it cannot be read, the result is empty and
        // problem holds the reason, which ends the message.
        o.pngFrames = FrameNamePattern::parse(o.pngPath, problem);
        if (!o.pngFrames) {
            return Rejection("-o", o.pngPath,
                             "one frame counter, %d or %0Nd with N in 1..9, and %% for a "
                             "percent sign, but " +
                                 problem);
        }
        // Without a counter all frames would go to one name. A single frame has nothing to tell
        // apart, so a plain name is fine for it.
        if (!o.pngFrames->hasCounter() && o.frameCount > 1) {
            return Rejection("-o", o.pngPath,
                             "a frame counter such as %04d in the name to number " + frames);
        }
    }
    // This check and the two after it look at the resolved count, not at framesGiven: --frames 1,
    // or a period of one frame, may still go with --grid, --section-csv and --probe. WriteOutputs
    // depends on this, as it reads these results from the one state left after the frames.
    if (o.frameCount > 1 && !o.gridPath.empty()) {
        return "volnaris-render: --grid writes a single frame; it cannot go with --frames giving " +
               frames;
    }
    if (o.frameCount > 1 && !o.sectionCsvPath.empty()) {
        return "volnaris-render: --section-csv writes a single frame; it cannot go with --frames "
               "giving " +
               frames;
    }
    if (o.frameCount > 1 && !o.probes.empty()) {
        return "volnaris-render: --probe reads a single frame; it cannot go with --frames giving " +
               frames;
    }
    return {};
}

}  // namespace

// Reads the arguments from left to right, then checks them as a whole. The result holds either the
// options or a message, never both, and callers tell the cases apart by whether options is set.
ParseOutcome ParseRenderOptions(const std::vector<std::string>& args) {
    RenderOptions o;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Mapped before the lookup, so -h and --help share one rule and also count as the same
        // option when both are given.
        std::string name = args[i] == "-h" ? "--help" : args[i];
        std::optional<std::string> inlineValue;
        // Only names that begin with "--" may carry their value after "=", so "-o=a.png" is looked
        // up whole and reported as unknown. The first "=" splits: "--scene=a=b" gives the name
        // --scene and the value "a=b".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const auto found = OptionTable().find(name);
        if (found == OptionTable().end()) {
            return {std::nullopt, "volnaris-render: unknown option " + Quoted(args[i]) +
                                      "; see volnaris-render --help"};
        }
        const OptionRule& rule = found->second;
        // Repeatable options end the test before the insert, so seen never holds --source or
        // --probe. LoadSceneOption gets this set below and cannot learn from it that one of those
        // was given.
        if (!rule.repeatable && !seen.insert(name).second) {
            return {std::nullopt,
                    "volnaris-render: " + name + " is given twice; it is allowed once"};
        }
        std::string value;
        if (rule.takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, which lets "--frame -5" pass
                // a negative number. Moving i forward keeps the value from being read as an option
                // in the next round.
                value = args[++i];
            } else {
                return {std::nullopt, "volnaris-render: " + name + " needs a value; see --help"};
            }
        } else if (inlineValue) {
            // Tests whether "=" was present, not whether text follows it, so "--quiet=" is refused
            // too.
            return {std::nullopt, "volnaris-render: " + name + " takes no value"};
        }
        if (std::string error = rule.handle(name, value, o); !error.empty()) {
            return {std::nullopt, error};
        }
    }
    // Has to come before CrossCheck and ResolveFrames, which read the sources, the selection and
    // the field size from o.scene and need them settled.
    if (std::string error = LoadSceneOption(o, seen); !error.empty()) {
        return {std::nullopt, error};
    }
    if (std::string error = CheckSaveSceneOption(o); !error.empty()) {
        return {std::nullopt, error};
    }
    if (std::string error = CrossCheck(o); !error.empty()) {
        return {std::nullopt, error};
    }
    // Fills in frameCount and pngFrames, so it must run before PlanOutputs is given the options.
    if (std::string error = ResolveFrames(o); !error.empty()) {
        return {std::nullopt, error};
    }
    // Two outputs under one name would silently overwrite each other.
    if (std::string error = FindNameClash(PlanOutputs(o)); !error.empty()) {
        return {std::nullopt, error};
    }
    return {o, {}};
}

}  // namespace volnaris
