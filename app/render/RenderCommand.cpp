#include "RenderCommand.h"

#include <vector>

#include "AmplitudeGridFile.h"
#include "AmplitudeMap.h"
#include "AnimationCommand.h"
#include "FieldRenderer.h"
#include "FrameBenchmark.h"
#include "PngWriter.h"
#include "PointProbe.h"
#include "Scene.h"
#include "VisibleField.h"

namespace volnaris {
namespace {

constexpr const char* Version = "volnaris-render 1.0.0";

int reportWrite(const WriteResult& result, std::ostream& err) {
    if (result.ok) {
        return ExitOk;
    }
    err << "volnaris-render: " << result.message() << '\n';
    return ExitWriteFailed;
}

/** Writes what -o asks for: the frame, or the steady amplitude map of the same sources. */
WriteResult savePicture(const RenderOptions& options, const TSimulationState& state) {
    if (options.view == TFieldView::Amplitude) {
        GrayImage map(state.FieldWidth, state.FieldHeight);
        RenderAmplitudeMap(state, map);
        return savePng(options.pngPath, GrayView::of(map));
    }
    return savePng(options.pngPath, VisibleField(state));
}

}  // namespace

int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err,
              bool errIsTerminal) {
    if (options.help) {
        out << renderUsage();
        return ExitOk;
    }
    if (options.version) {
        out << Version << '\n';
        return ExitOk;
    }
    std::unique_ptr<TSimulationState> state = MakeSimulation(options.scene);
    if (options.benchmarkFrames > 0) {
        out << formatBenchmark(
                   runFrameBenchmark(*state, options.benchmarkFrames, options.reference))
            << '\n';
        return ExitOk;
    }
    if (options.framesGiven || !options.gifPath.empty()) {
        // With more than one frame --grid and --probe are refused, so what follows reads the
        // only frame.
        const WriteResult written = writeAnimation(options, *state, err, errIsTerminal);
        if (int status = reportWrite(written, err); status != ExitOk) {
            return status;
        }
    } else {
        RenderField(*state);
        if (!options.pngPath.empty()) {
            if (int status = reportWrite(savePicture(options, *state), err); status != ExitOk) {
                return status;
            }
        }
    }
    if (!options.gridPath.empty()) {
        if (int status = reportWrite(saveAmplitudeGrid(options.gridPath, *state), err);
            status != ExitOk) {
            return status;
        }
    }
    out << "max_amplitude " << state->MaxAmplitude << '\n';
    for (const TProbePoint& probe : options.probes) {
        const TProbeValues values = ProbeValues(*state, probe);
        out << "probe " << probe.X << ' ' << probe.Y << ' ' << values.All << ' ' << values.Sel
            << '\n';
    }
    return ExitOk;
}

int renderMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               bool errIsTerminal) {
    const ParseOutcome parsed = parseRenderOptions(args);
    if (!parsed.options) {
        err << parsed.error << '\n';
        return ExitBadInput;
    }
    return runRender(*parsed.options, out, err, errIsTerminal);
}

}  // namespace volnaris
