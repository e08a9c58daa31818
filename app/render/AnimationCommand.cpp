/*
 * Renders an animation frame by frame into staged output files. WriteAnimation opens the GIF when
 * the plan has one, then RenderFrames advances the shared state, renders it and passes the same
 * frame to the GIF and to a numbered PNG, as the plan asks. The first failure ends the run and is
 * returned as it is; the GIF is committed only after the last frame has succeeded.
 */
#include "AnimationCommand.h"

#include "FieldRenderer.h"
#include "FrameTiming.h"
#include "GifWriter.h"
#include "PhaseClock.h"
#include "PngWriter.h"
#include "Progress.h"
#include "VisibleField.h"

namespace volnaris {

namespace {

WriteResult StagePng(OutputSet& outputs, std::size_t index, const GrayView& frame) {
    const PngEncoding png = EncodePng(frame);
    if (!png.ok) {
        return WriteResult::contentFailure(outputs.name(index), png.error);
    }
    return WriteStagedFile(outputs.stagedPath(index), outputs.name(index), png.bytes);
}

/** Renders and hands over one frame at a time, so memory does not grow with the count. */
WriteResult RenderFrames(int count, const OutputPlan& plan, OutputSet& outputs,
                         TSimulationState& state, GifWriter& gif, ProgressLine& progress,
                         const std::function<bool()>& cancelled) {
    for (int i = 0; i < count; ++i) {
        // The callback may be empty, which means the run cannot be cancelled. It is asked before
        // each frame, so a frame already begun is finished first.
        if (cancelled && cancelled()) {
            return WriteResult::contentFailure({}, "the run was interrupted");
        }
        // The first frame shows the phase the state came with; three frames advance it twice.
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
        if (plan.firstFrame) {
            // The numbered PNGs hold consecutive places in the outputs: with the first at index 1,
            // frame i = 2 goes to index 3.
            const std::size_t index = *plan.firstFrame + static_cast<std::size_t>(i);
            if (WriteResult staged = StagePng(outputs, index, frame); !staged.ok) {
                return staged;
            }
        }
        progress.frameDone();
    }
    return {};
}

}  // namespace

WriteResult WriteAnimation(const RenderOptions& options, const OutputPlan& plan, OutputSet& outputs,
                           TSimulationState& state, std::ostream& err, bool showProgress,
                           const std::function<bool()>& cancelled) {
    const int count = options.frameCount;
    GifWriter gif;
    if (plan.gif) {
        const int delay = FrameDelayHundredths(options.fps.value_or(DefaultFps));
        if (WriteResult opened =
                gif.openStaged(outputs.stagedPath(*plan.gif), outputs.name(*plan.gif),
                               state.FieldWidth, state.FieldHeight, delay);
            !opened.ok) {
            return opened;
        }
    }
    {
        // Its own scope: the line must be ended before any message is printed.
        ProgressLine progress(err, count, showProgress && count > 1 && !options.quiet);
        if (WriteResult rendered =
                RenderFrames(count, plan, outputs, state, gif, progress, cancelled);
            !rendered.ok) {
            return rendered;
        }
    }
    // Without a GIF there is nothing left to finish, and the default result stands for success.
    return gif.isOpen() ? gif.commit() : WriteResult{};
}

}  // namespace volnaris
