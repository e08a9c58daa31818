#include "ProbeHistory.h"

#include <algorithm>
#include <cmath>

#include "FieldMath.h"
#include "SourceTable.h"

namespace volnaris {
namespace {

bool ProbeReads(const TSimulationState& state, TProbePoint point) {
    // The probe's own guard: no selection or a point off the field reads zero in every frame.
    return state.SelIndex >= 1 && state.SelIndex <= state.SourceCount && point.X >= 0 &&
           point.Y >= 0 && point.X < state.FieldWidth && point.Y < state.FieldHeight;
}

/** The probe's values at `point` in the frame of `phase`, as the render and the probe get them. */
TProbeValues ValuesAt(const TSimulationState& state, TProbePoint point, long double phase) {
    if (!ProbeReads(state, point)) {
        return {};
    }
    const TWaves waves = WavesOf(UsedSources(state), state.Wall, phase);
    const double sum = waveSum(waves, phase, state.Damping, point.X, point.Y);
    return {gridValue(sum) / state.SourceCount, SelectedReading(state, waves, point, phase)};
}

}  // namespace

TProbeValues UnrenderedProbeValues(const TSimulationState& state, TProbePoint point) {
    return ValuesAt(state, point, state.Phase);
}

std::vector<TProbeValues> ProbeHistory(const TSimulationState& state, TProbePoint point,
                                       int count) {
    std::vector<TProbeValues> history(static_cast<std::size_t>(std::max(count, 0)));
    if (!ProbeReads(state, point)) {
        return history;
    }
    long double phase = state.Phase;
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        *entry = ValuesAt(state, point, phase);
        phase = phase + Pi;  // one frame back, as the step button goes
    }
    return history;
}

bool TProbeTrace::Key::operator==(const Key& other) const {
    return Sources == other.Sources && Wall == other.Wall && SelIndex == other.SelIndex &&
           Damping == other.Damping && FieldWidth == other.FieldWidth &&
           FieldHeight == other.FieldHeight && Point.X == other.Point.X && Point.Y == other.Point.Y;
}

const std::vector<TProbeValues>& TProbeTrace::Update(const TSimulationState& state,
                                                     TProbePoint point) {
    Key key{{state.Sources.begin() + 1, state.Sources.begin() + 1 + state.SourceCount},
            state.Wall,
            state.SelIndex,
            state.Damping,
            state.FieldWidth,
            state.FieldHeight,
            point};
    const bool same = key_ && *key_ == key && !values_.empty();
    if (same && state.Phase == newestPhase_) {
        return values_;
    }
    // The animation and the step forward both take π off the phase: one new frame.
    if (same && state.Phase == newestPhase_ - Pi) {
        values_.erase(values_.begin());
        values_.push_back(ValuesAt(state, point, state.Phase));
    } else {
        values_ = ProbeHistory(state, point, count_);
        key_ = std::move(key);
    }
    newestPhase_ = state.Phase;
    return values_;
}

}  // namespace volnaris
