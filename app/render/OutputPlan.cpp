/*
 * Lists the files a run will write, and finds labels and name clashes in that list. PlanOutputs
 * appends the files in a fixed order and records the index of each kind, so the other functions
 * need only the plan. The clash check compares names as text and never looks at the disk.
 */
#include "OutputPlan.h"

#include <map>

#include "PrintableText.h"

namespace volnaris {

namespace {

/** The name without "." parts and repeated slashes; ".." is left, as a link may stand before it. */
std::string PlainName(const std::string& name) {
    std::string plain = name.starts_with('/') ? "/" : "";
    std::size_t start = 0;
    // The "<=" lets a last part that is empty pass through as well; start then goes beyond the
    // size and ends the loop. For "./out//a.png" the parts are ".", "out", "" and "a.png", which
    // give "out/a.png".
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (!plain.empty() && !plain.ends_with('/')) {
                plain += '/';
            }
            plain += part;
        }
        start = end + 1;
    }
    return plain;
}

}  // namespace

OutputPlan PlanOutputs(const RenderOptions& options) {
    OutputPlan plan;
    if (options.help || options.version || options.benchmarkFrames > 0) {
        return plan;
    }
    plan.frameCount = options.frameCount;
    plan.colourPng = options.marks.has_value();
    if (!options.gifPath.empty()) {
        // The index is taken before the push, when the size is still the place the new file will
        // get. Each block below keeps this order; swapping the two lines would point one past the
        // file.
        plan.gif = plan.files.size();
        plan.files.push_back({"--animate", options.gifPath});
    }
    if (options.pngFrames) {
        plan.firstFrame = plan.files.size();
        const bool sequence = options.pngFrames->hasCounter();
        for (int i = 0; i < options.frameCount; ++i) {
            // A name without a counter gets frame -1, so messages call it plain "-o" rather than
            // "frame 0 of -o". Frames are pushed one after another, which is what makes firstFrame
            // + i valid.
            plan.files.push_back({"-o", options.pngFrames->nameFor(i), sequence ? i : -1});
        }
    } else if (!options.pngPath.empty()) {
        plan.png = plan.files.size();
        plan.files.push_back({"-o", options.pngPath});
    }
    if (!options.gridPath.empty()) {
        plan.grid = plan.files.size();
        plan.files.push_back({"--grid", options.gridPath});
    }
    if (!options.sectionCsvPath.empty()) {
        plan.section = plan.files.size();
        plan.files.push_back({"--section-csv", options.sectionCsvPath});
    }
    if (!options.wavPath.empty()) {
        plan.wav = plan.files.size();
        plan.soundSamples = SoundSampleCount(options.soundMilliseconds);
        plan.files.push_back({"--wav", options.wavPath});
    }
    if (!options.saveScenePath.empty()) {
        plan.sceneFile = plan.files.size();
        plan.files.push_back({"--save-scene", options.saveScenePath});
    }
    return plan;
}

std::string OutputLabel(const OutputPlan& plan, std::size_t index) {
    const OutputPlan::File& file = plan.files.at(index);
    if (file.frame < 0) {
        return file.option;
    }
    return "frame " + std::to_string(file.frame) + " of " + file.option;
}

std::string FindNameClash(const OutputPlan& plan) {
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        // try_emplace leaves an existing entry alone, so on a clash at->second is still the
        // earlier file's index and the message names the two in plan order. "a.png" and "./a.png"
        // share the key "a.png".
        const auto [at, added] = seen.try_emplace(PlainName(plan.files[i].name), i);
        if (!added) {
            return "volnaris-render: " + OutputLabel(plan, at->second) + " and " +
                   OutputLabel(plan, i) + " both name \"" + Printable(plan.files[i].name) +
                   "\"; each output needs a file of its own";
        }
    }
    return {};
}

}  // namespace volnaris
