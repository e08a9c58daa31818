#include "RenderCommand.h"

#include <cerrno>
#include <functional>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "AmplitudeGridFile.h"
#include "AmplitudeMap.h"
#include "AnimationCommand.h"
#include "FieldRenderer.h"
#include "FolderTools.h"
#include "FrameBenchmark.h"
#include "GuiForMarks.h"
#include "Interruption.h"
#include "MarkedOutput.h"
#include "OutputPlan.h"
#include "PhaseStepping.h"
#include "PngWriter.h"
#include "PointProbe.h"
#include "PrintableText.h"
#include "Scene.h"
#include "SceneWriter.h"
#include "SectionCsv.h"
#include "TemporaryNames.h"
#include "VisibleField.h"
#include "WavWriter.h"
#include "sound/ToneGenerator.h"

namespace volnaris {
namespace {

constexpr const char* Version = "volnaris-render 1.0.0";

/** One line on err; control characters are shown escaped, whichever value brought them. */
void Say(std::ostream& err, const std::string& line) {
    err << Printable(line) << '\n';
}

int ReportWrite(const WriteResult& result, std::ostream& err) {
    if (result.ok) {
        return ExitOk;
    }
    Say(err, "volnaris-render: " + result.message());
    return ExitWriteFailed;
}

constexpr const char* NothingChanged = "; no file was changed";

int ReportInterruption(int signal, std::ostream& err,
                       const std::string& consequence = NothingChanged) {
    Say(err, std::string("volnaris-render: interrupted by ") + SignalName(signal) + consequence);
    return 128 + signal;
}

/** Hands the results over; false, with a message, when standard output would not take them. */
bool DeliverResults(std::ostream& out, std::ostream& err,
                    const std::function<std::string()>& consequence = {}) {
    out.flush();
    if (out) {
        return true;
    }
    const int error = errno;
    Say(err, std::string("volnaris-render: cannot write the results to standard output") +
                 (error != 0 ? ": " + std::generic_category().message(error) : std::string()) +
                 (consequence ? consequence() : std::string()));
    return false;
}

/** Takes back the files of a run whose results were lost; what became of them, for a message. */
std::string TakeBack(OutputSet& outputs) {
    const WriteResult restored = outputs.rollback();
    return restored.ok ? NothingChanged : "; " + restored.detail;
}

void PrintResults(const RenderOptions& options, const TSimulationState& state, std::ostream& out) {
    out << "max_amplitude " << state.MaxAmplitude << '\n';
    for (const TProbePoint& probe : options.probes) {
        const TProbeValues values = ProbeValues(state, probe);
        out << "probe " << probe.X << ' ' << probe.Y << ' ' << values.All << ' ' << values.Sel
            << '\n';
    }
}

std::string CountText(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

/** One line on what was done to a run that was killed while moving its files into place. */
std::string FinishedRunText(const FinishedRun& run) {
    if (!run.problem.empty()) {
        return "volnaris-render: the journal \"" + run.staging + "/" + JournalEntryName() +
               "\" of a run killed while moving its files was not followed: " + run.problem +
               "; no file was changed, and what that run left is in \"" + run.staging + "\"";
    }
    std::string done;
    if (run.putBack > 0) {
        done = CountText(run.putBack, "earlier file", "earlier files") + " put back";
    }
    if (run.removed > 0) {
        done += (done.empty() ? "" : ", ") + CountText(run.removed, "new file", "new files") +
                " removed";
    }
    std::string kept;
    if (run.keptAside > 0) {
        kept =
            CountText(run.keptAside, "earlier file", "earlier files") + " kept in \"" +
            run.staging + "\" (" +
            (run.keptAside == 1 ? "its name holds a newer file" : "their names hold newer files") +
            ")";
    }
    if (!run.changed.empty()) {
        std::string names;
        for (const std::string& name : run.changed) {
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        }
        kept +=
            (kept.empty() ? "" : "; ") +
            (run.changed.size() == 1 ? names + " kept: it was changed after that run was killed"
                                     : CountText(run.changed.size(), "new file", "new files") +
                                           " kept, changed after that run was killed: " + names);
    }
    std::string text = "volnaris-render: an earlier run was killed while moving its files into \"" +
                       FolderOf(run.staging) + "\"; ";
    if (kept.empty()) {
        return text + "made whole: " + done;
    }
    return text + done + (done.empty() ? "" : "; ") + kept;
}

/** Everything a run checks about its files before it renders anything; a status or nothing. */
std::optional<int> CheckOutputs(const OutputPlan& plan, OutputSet& outputs, TSimulationState& start,
                                const RenderSystem& system, std::ostream& err) {
    if (WriteResult checked = outputs.check(); !checked.ok) {
        return ReportWrite(checked, err);
    }
    if (const auto same = outputs.findSameFile()) {
        const auto [a, b] = *same;
        Say(err, "volnaris-render: " + OutputLabel(plan, a) + " \"" + outputs.name(a) + "\" and " +
                     OutputLabel(plan, b) + " \"" + outputs.name(b) +
                     "\" lead to the same file; each output needs a file of its own");
        return ExitBadInput;
    }
    // Only when the largest possible files would not fit is a frame encoded to measure them.
    if (FindSpaceShortage(outputs, UpperSizes(plan, start.FieldWidth, start.FieldHeight),
                          system.freeSpace)) {
        RenderField(start);
        if (const auto shortage =
                FindSpaceShortage(outputs, MeasuredSizes(plan, start), system.freeSpace)) {
            Say(err, "volnaris-render: the files would need about " +
                         FormatBytes(shortage->needed) + " in \"" + shortage->folder +
                         "\", but only " + FormatBytes(shortage->available) +
                         " is free there; write fewer or smaller frames");
            return ExitBadInput;
        }
    }
    // Each line is out before the journal it tells of goes: a run killed in between is told
    // about again, never not at all.
    const auto report = [&err](const FinishedRun& run) {
        if (run.worthTelling()) {
            Say(err, FinishedRunText(run));
            err.flush();
        }
    };
    if (WriteResult opened = outputs.open(report); !opened.ok) {
        return ReportWrite(opened, err);
    }
    return std::nullopt;
}

/** What -o holds: the frame, or the steady amplitude map of the same sources. */
PngEncoding EncodePicture(const RenderOptions& options, const TSimulationState& state) {
    const auto encode = [&](const GrayView& picture) {
        return options.marks ? EncodeMarkedPicture(options, state, picture) : EncodePng(picture);
    };
    if (options.view == TFieldView::Amplitude) {
        GrayImage map(state.FieldWidth, state.FieldHeight);
        RenderAmplitudeMap(state, map);
        return encode(GrayView::of(map));
    }
    return encode(VisibleField(state));
}

/** Renders the frame or frames and writes every file into its staged place. */
WriteResult WriteOutputs(const RenderOptions& options, const OutputPlan& plan, OutputSet& outputs,
                         TSimulationState& state, std::ostream& err, bool errIsTerminal,
                         const std::function<bool()>& cancelled) {
    if (options.framesGiven || plan.gif) {
        // With more than one frame --grid, --section-csv and --probe are refused, so what follows
        // reads the only frame.
        if (WriteResult written =
                WriteAnimation(options, plan, outputs, state, err, errIsTerminal, cancelled);
            !written.ok) {
            return written;
        }
    } else {
        RenderField(state);
    }
    if (plan.png) {
        const PngEncoding png = EncodePicture(options, state);
        if (!png.ok) {
            return WriteResult::contentFailure(outputs.name(*plan.png), png.error);
        }
        if (WriteResult staged =
                WriteStagedFile(outputs.stagedPath(*plan.png), outputs.name(*plan.png), png.bytes);
            !staged.ok) {
            return staged;
        }
    }
    if (plan.grid) {
        if (WriteResult staged =
                WriteStagedFile(outputs.stagedPath(*plan.grid), outputs.name(*plan.grid),
                                AmplitudeGridBytes(state));
            !staged.ok) {
            return staged;
        }
    }
    if (plan.section) {
        const std::string csv = SectionCsv(SampleLine(state, *options.section));
        if (WriteResult staged = WriteStagedFile(
                outputs.stagedPath(*plan.section), outputs.name(*plan.section),
                std::span(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()));
            !staged.ok) {
            return staged;
        }
    }
    if (plan.wav) {
        const std::vector<std::int16_t> samples =
            PointSoundSamples(SoundSceneOf(state, *options.listen), plan.soundSamples);
        const std::vector<std::uint8_t> wav = encodeWav(samples, SoundSampleRate);
        if (WriteResult staged =
                WriteStagedFile(outputs.stagedPath(*plan.wav), outputs.name(*plan.wav), wav);
            !staged.ok) {
            return staged;
        }
    }
    if (plan.sceneFile) {
        const std::string text = SceneText(options.scene);
        return WriteStagedFile(
            outputs.stagedPath(*plan.sceneFile), outputs.name(*plan.sceneFile),
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    return {};
}

}  // namespace

int RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err,
              bool errIsTerminal, const RenderSystem& system) {
    if (options.help || options.version) {
        errno = 0;
        out << (options.help ? RenderUsage() : std::string(Version) + '\n');
        return DeliverResults(out, err) ? ExitOk : ExitWriteFailed;
    }
    // From here until the files are in place, a signal makes the run take back what it did.
    std::optional<InterruptionGuard> interruption(std::in_place);
    const auto cancelled = [&interruption] { return interruption && interruption->caught() != 0; };
    const OutputPlan plan = PlanOutputs(options);
    std::optional<GuiForMarks> gui;
    if (options.marks) {
        gui.emplace();
    }
    OutputSet outputs(system.fileCalls);
    for (const OutputPlan::File& file : plan.files) {
        outputs.add(file.name, file.frame >= 0 ? options.pngPath : std::string());
    }
    TScene start = options.scene;
    start.Frame = 0;
    std::unique_ptr<TSimulationState> state = MakeSimulation(start);
    if (!plan.files.empty()) {
        if (const std::optional<int> refused = CheckOutputs(plan, outputs, *state, system, err)) {
            return *refused;
        }
    }
    SteppingOptions stepping;
    stepping.progressOut = errIsTerminal && !options.quiet ? &err : nullptr;
    stepping.cancelled = cancelled;
    if (!StepToFrame(*state, options.scene.Frame, stepping)) {
        return ReportInterruption(interruption->caught(), err);
    }
    if (options.benchmarkFrames > 0) {
        interruption.reset();  // nothing to take back: a signal may end it at once
        errno = 0;
        out << FormatBenchmark(
                   RunFrameBenchmark(*state, options.benchmarkFrames, options.reference))
            << '\n';
        return DeliverResults(out, err) ? ExitOk : ExitWriteFailed;
    }
    if (plan.files.empty()) {
        RenderField(*state);
    } else {
        const WriteResult written =
            WriteOutputs(options, plan, outputs, *state, err, errIsTerminal, cancelled);
        if (cancelled()) {
            return ReportInterruption(interruption->caught(), err);
        }
        if (!written.ok) {
            return ReportWrite(written, err);
        }
        OutputSet::CommitOptions commit;
        commit.lockWait = system.lockWait;
        commit.cancelled = cancelled;
        const WriteResult committed = outputs.commit(commit);
        if (cancelled()) {
            return ReportInterruption(interruption->caught(), err,
                                      committed.ok ? TakeBack(outputs) : NothingChanged);
        }
        if (!committed.ok) {
            return ReportWrite(committed, err);
        }
    }
    // The files are in place for good should the run be killed now, but this run can still
    // take them back, should the results be lost.
    errno = 0;  // a failed write to standard output leaves its reason here
    PrintResults(options, *state, out);
    // Files put in place are taken back when the results are lost; the message says whether
    // that worked.
    const auto takeBackFiles = [&]() -> std::string {
        return plan.files.empty() ? std::string() : TakeBack(outputs);
    };
    if (!DeliverResults(out, err, takeBackFiles)) {
        return ExitWriteFailed;
    }
    // The results are out: a signal now is too late to take back what they report.
    outputs.keep();
    return ExitOk;
}

int RenderMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               bool errIsTerminal, const RenderSystem& system) {
    const ParseOutcome parsed = ParseRenderOptions(args);
    if (!parsed.options) {
        Say(err, parsed.error);
        return ExitBadInput;
    }
    return RunRender(*parsed.options, out, err, errIsTerminal, system);
}

}  // namespace volnaris
