#include "AnimationCommand.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FieldRenderer.h"
#include "FrameTiming.h"
#include "GifWriter.h"
#include "PhaseClock.h"
#include "PngSequenceWriter.h"
#include "Progress.h"
#include "VisibleField.h"

namespace volnaris {

namespace {

/** Renders and hands over one frame at a time, so memory does not grow with the count. */
WriteResult renderFrames(int count, TSimulationState& state, GifWriter& gif,
                         std::optional<PngSequenceWriter>& pngs, ProgressLine& progress) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            AdvancePhase(state);
        }
        RenderField(state);
        const GrayView frame = VisibleField(state);
        if (gif.isOpen()) {
            if (WriteResult added = gif.addFrame(frame); !added.ok) {
                return added;
            }
        }
        if (pngs) {
            if (WriteResult added = pngs->add(i, frame); !added.ok) {
                return added;
            }
        }
        progress.frameDone();
    }
    return {};
}

}  // namespace

WriteResult writeAnimation(const RenderOptions& options, TSimulationState& state, std::ostream& err,
                           bool showProgress) {
    const int count = options.frameCount;
    GifWriter gif;
    if (!options.gifPath.empty()) {
        const int delay = frameDelayHundredths(options.fps.value_or(DefaultFps));
        if (WriteResult opened =
                gif.open(options.gifPath, state.FieldWidth, state.FieldHeight, delay);
            !opened.ok) {
            return opened;
        }
    }
    std::optional<PngSequenceWriter> pngs;
    if (options.pngFrames) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(options.pngFrames->nameFor(i));
        }
        pngs.emplace(options.pngFrames->text(), std::move(names));
        if (WriteResult opened = pngs->open(); !opened.ok) {
            return opened;
        }
    }
    {
        // Its own scope: the line must be ended before any message is printed.
        ProgressLine progress(err, count, showProgress && count > 1 && !options.quiet);
        if (WriteResult rendered = renderFrames(count, state, gif, pngs, progress); !rendered.ok) {
            return rendered;
        }
    }
    // The GIF is put in place only when the PNGs can follow it.
    if (pngs) {
        if (WriteResult checked = pngs->checkTargets(); !checked.ok) {
            return checked;
        }
    }
    if (gif.isOpen()) {
        if (WriteResult committed = gif.commit(); !committed.ok) {
            return committed;
        }
    }
    return pngs ? pngs->commit() : WriteResult{};
}

}  // namespace volnaris
