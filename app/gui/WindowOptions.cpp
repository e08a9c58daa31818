/*
 * Turns the window's command line into options or a one-line refusal. ParseWindowArgs runs Parse,
 * which walks the arguments from left to right and passes each option that takes a value to
 * readOption, which uses the shared scene readers. The first argument refused ends the walk. Which
 * options may stand together is decided only after the walk, so their order on the command line
 * does not matter.
 */
#include "WindowOptions.h"

#include "IntegerList.h"
#include "PrintableText.h"
#include "SceneArguments.h"

namespace volnaris {
namespace {

std::string rejection(const std::string& option, const std::string& value,
                      const std::string& allowed) {
    return "volnaris: " + option + ": \"" + value + "\" is not allowed; expected " + allowed;
}

/** What is allowed when `value` cannot be taken for `option`, else "". */
std::string readOption(const std::string& option, const std::string& value, WindowOptions& o) {
    if (option == "--size") {
        return ReadSizeArgument(value, o.scene);
    }
    if (option == "--source") {
        return ReadSourceArgument(value, o.scene);
    }
    if (option == "--damping") {
        return ReadDampingArgument(value, o.scene);
    }
    if (option == "--wall") {
        // The reader would overwrite the first wall, so a second one is stopped here. A repeated
        // --size or --damping does replace the earlier value, while --source adds to the scene.
        if (o.scene.Wall) {
            return "one wall; this would be the second";
        }
        return ReadWallArgument(value, o.scene);
    }
    // Only --benchmark gets this far, because Parse lets no other name through. An option added to
    // the known names there needs its own branch above, or its value would be read as a frame
    // count.
    const TRange frames{1, 100000};
    std::vector<std::int32_t> v;
    // The lower bound of 1 keeps 0 free to mean that no benchmark was asked for, which Parse
    // relies on.
    if (!ReadIntegerList(value, ',', 1, v) || !frames.Contains(v[0])) {
        return "a frame count in " + RangeText(frames);
    }
    o.benchmarkFrames = v[0];
    return {};
}

WindowParse Parse(const std::vector<std::string>& args) {
    WindowOptions o;
    bool sceneGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The reference is bound to this element, so it still names the option after i has moved
        // on to the value.
        const std::string& name = args[i];
        if (name == "--explorer" || name == "--sound" || name == "--screen") {
            (name == "--explorer" ? o.explorer : name == "--sound" ? o.sound : o.screen) = true;
            sceneGiven = true;
            continue;
        }
        // An argument without a leading dash is the scene file. An empty one is let past here and
        // ends as an unknown argument below.
        if (!name.empty() && name[0] != '-') {
            if (!o.sceneFile.empty()) {
                return {std::nullopt,
                        "volnaris: one scene file at a time; \"" + name + "\" is a second one"};
            }
            o.sceneFile = name;
            continue;
        }
        std::string value;
        const bool known = name == "--benchmark" || name == "--size" || name == "--source" ||
                           name == "--damping" || name == "--wall";
        if (!known) {
            return {std::nullopt,
                    "volnaris: unknown argument \"" + name + "\"; see volnaris --help"};
        }
        if (i + 1 == args.size()) {
            return {std::nullopt, "volnaris: " + name + " needs a value; see volnaris --help"};
        }
        // The next argument is taken as the value whatever it looks like: in "--size --sound" the
        // text "--sound" goes to the size reader, which refuses it. Moving i keeps the value from
        // being read as an argument of its own.
        value = args[++i];
        // --benchmark alone sets up no scene, so it does not count; the other options with a value
        // do, as the flags above.
        sceneGiven = sceneGiven || name != "--benchmark";
        if (std::string allowed = readOption(name, value, o); !allowed.empty()) {
            return {std::nullopt, rejection(name, value, allowed)};
        }
    }
    // Has to wait for the end of the loop: "--sound --benchmark 10" is valid although the frame
    // count comes second.
    if (sceneGiven && o.benchmarkFrames == 0) {
        return {std::nullopt,
                "volnaris: --size, --source, --wall, --damping, --explorer, --sound and --screen "
                "set up --benchmark N"};
    }
    if (!o.sceneFile.empty() && o.benchmarkFrames > 0) {
        return {std::nullopt,
                "volnaris: a scene file opens in the window; it does not go with "
                "--benchmark N"};
    }
    return {o, {}};
}

}  // namespace

WindowParse ParseWindowArgs(const std::vector<std::string>& args) {
    WindowParse parsed = Parse(args);
    // The message quotes the arguments: their control characters must not reach the terminal.
    parsed.error = Printable(parsed.error);
    return parsed;
}

std::string WindowUsage() {
    return R"(Usage: volnaris [FILE.volnaris]  the window, opening the scene file when one is given
       volnaris --benchmark N [--size WxH] [--source X,Y,LEN,AMP,PHI]...
                 [--wall X1,Y1,X2,Y2,fixed|free|absorbing] [--damping P]
                 [--explorer] [--sound] [--screen]
Opens Volnaris's window. With --benchmark it opens the window with the field at WxH, adds the
sources, draws the wall with "Стенка", draws N animation frames back to back through the
window's frame loop, painting each on the screen, prints one line

  window-benchmark frames N field WxH render-ms R paint-ms P frame-ms F fps S

(medians; paint is from the end of the render until the frame and the probe bars have been
handed to the window system) and exits. The options mean what they mean in volnaris-render;
--explorer opens "Исследование точки" first, following the middle of the field, so that its
updates count in every frame; --sound turns "Слушать точку" on first, playing the middle of the
field (it fails when there is no audio output device); --screen draws a screen line across the
middle of the field, from its left edge to its right, so that the graph "Экран" follows every
frame.

Qt's own options, such as -style Fusion or -platform offscreen, may stand anywhere, each with
its value right after it; a value that is missing or is an option is refused.
)";
}

}  // namespace volnaris
